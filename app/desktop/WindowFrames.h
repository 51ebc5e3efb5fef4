// The window's frames: what changed on the stage and the advert placeholders since the last frame, drawn into the
// presenter's picture and shown.
#pragma once

#include "app/desktop/StageView.h"
#include "app/desktop/WindowPresenter.h"
#include "engine/Damage.h"

#include <cstdint>

namespace sc::app {

class App;
class AdOverlay;

class WindowFrames {
public:
    // The overlay may be null.
    WindowFrames(App&, WindowPresenter&, AdOverlay const*);

    // The next frame draws everything (the window was shown, exposed, resized or switched).
    void redraw_all() { m_full_frame = true; }
    // Takes what changed since the last frame; true when that needs a frame. The stage's damage follows only the
    // marked paths of the tree: a change inside hidden objects (a hidden panel's animation) needs none.
    bool take_changes();
    // Draws what changed and shows it: the damaged rectangles alone when the picture still holds the last frame,
    // else the whole frame. Returns the picture drawn into, or null when the window has none now (the next frame
    // then draws everything).
    cairo_surface_t* draw();
    // Where the stage lay in the last frame drawn.
    Viewport const& view() const { return m_view; }

private:
    uint64_t overlay_revision() const;

    App& m_app;
    WindowPresenter& m_presenter;
    AdOverlay const* m_overlay;
    Viewport m_view;
    Damage m_damage;
    uint64_t m_drawn_overlay { ~uint64_t { 0 } };
    bool m_full_frame { true };
};

}
