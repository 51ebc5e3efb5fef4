// Drawing the window's frames.
#include "app/desktop/WindowFrames.h"
#include "app/App.h"
#include "app/desktop/AdOverlay.h"

namespace sc::app {

// Decides whether a frame is needed and draws it as cheaply as the picture allows. take_changes
// gathers the stage's damage and compares overlay revisions; draw then repaints everything or just
// the damage, presents the changed boxes and resets that state. m_full_frame carries a need for a
// whole frame across calls until a draw succeeds.
WindowFrames::WindowFrames(App& app, WindowPresenter& presenter, AdOverlay const* overlay)
    : m_app(app)
    , m_presenter(presenter)
    , m_overlay(overlay)
{
}

uint64_t WindowFrames::overlay_revision() const { return m_overlay ? m_overlay->revision() : 0; }

bool WindowFrames::take_changes()
{
    // Placeholder changes come without damage boxes, so they cost a whole frame.
    if (overlay_revision() != m_drawn_overlay)
        m_full_frame = true;
    auto& stage = m_app.stage();
    if (stage.has_damage() || m_app.renderer().has_damage_due(stage)) {
        // This replaces the damage held, so draw() has to follow a true result before more is
        // taken.
        m_damage = m_app.renderer().take_damage(stage);
        if (m_damage.everything())
            m_full_frame = true;
    }
    return m_full_frame || !m_damage.is_empty();
}

cairo_surface_t* WindowFrames::draw()
{
    auto size = m_presenter.pixel_size();
    // The presenter raises m_full_frame itself when it hands over a new picture, which holds no
    // earlier frame to repair.
    cairo_surface_t* picture = size.width > 0 && size.height > 0 ? m_presenter.picture(size, m_full_frame) : nullptr;
    if (!picture) {
        m_full_frame = true; // nothing was drawn: the next picture starts afresh
        return nullptr;
    }
    auto const& stage_size = m_app.stage().size();
    m_view = fit(size.width, size.height, stage_size);
    std::vector<PixelBox> boxes;
    {
        CairoContext cr(cairo_create(picture));
        auto& renderer = m_app.renderer();
        auto background = m_app.content().background;
        if (m_full_frame) {
            draw_window_frame(cr.get(), size.width, size.height, stage_size, renderer, m_app.root_clip(), background, m_overlay);
            boxes = { PixelBox { 0, 0, size.width, size.height } };
        } else if (!m_damage.is_empty()) {
            boxes = draw_window_damage(cr.get(), size.width, size.height, stage_size, renderer, m_app.root_clip(), background, m_overlay, m_damage);
        }
    }
    // Finishes cairo's pending drawing before the presenter reads the pixels directly.
    cairo_surface_flush(picture);
    m_damage = {};
    if (!boxes.empty())
        m_presenter.present(boxes);
    m_drawn_overlay = overlay_revision();
    m_full_frame = false;
    return picture;
}

}
