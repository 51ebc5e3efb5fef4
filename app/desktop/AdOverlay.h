// Placeholders for the simulated advertising service on the desktop: a banner at the bottom centre and a
// full-screen panel with a close button (no advertising SDK exists for the desktop).
#pragma once

#include "app/desktop/WindowInput.h"
#include "engine/Geometry.h"
#include "engine/Stage.h"
#include "platform/simulated/SimulatedAds.h"

#include <cairo.h>

namespace sc::app {

class AdOverlay {
public:
    AdOverlay(SimulatedAds& ads, StageSize stage)
        : m_ads(ads)
        , m_stage(stage)
    {
    }
    // Draws in stage coordinates: the banner at the bottom centre, the advert over the whole stage.
    void draw(cairo_t*) const;
    // True when the pointer event belongs to the overlay (a full-screen advert takes every pointer event).
    bool handle_pointer(PointerPhase, Point stage_point);
    // Changes whenever what the overlay shows changes.
    uint64_t revision() const { return (m_ads.banner_visible() ? 1 : 0) + (m_ads.interstitial_showing() ? 2 : 0); }

private:
    Rect close_button() const;

    SimulatedAds& m_ads;
    StageSize m_stage;
};

}
