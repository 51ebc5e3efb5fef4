// A window's picture to PNG, and when.
#include "app/desktop/WindowCapture.h"
#include "platform/cairo/PngFile.h"

namespace sc::app {

// Writes a drawn picture to PNG when a capture is pending. note_ticks raises the pending flag, and
// write_if_asked, called once a frame is drawn, spends it on one attempt and logs the outcome.
ErrorOr capture_picture(cairo_surface_t* picture, std::string const& path)
{
    if (!picture || cairo_image_surface_get_width(picture) <= 0 || cairo_image_surface_get_height(picture) <= 0)
        return Error { "the window shows no picture yet" };
    cairo_surface_flush(picture);
    return write_png_file(picture, path);
}

void CaptureSchedule::note_ticks(uint64_t tick_count)
{
    // The count may jump past the mark: with 100 set, going from 98 to 103 still captures, and
    // only once.
    if (m_after_ticks > 0 && !m_taken_after_ticks && tick_count >= static_cast<uint64_t>(m_after_ticks)) {
        m_taken_after_ticks = true;
        m_pending = true;
    }
}

void CaptureSchedule::write_if_asked(cairo_surface_t* picture, uint64_t tick_count, Log& log, std::function<std::string()> const& state)
{
    if (!m_pending)
        return;
    // Cleared before writing, so a failed write is not tried again on every frame.
    m_pending = false;
    auto written = capture_picture(picture, m_path);
    std::string line = written.is_error() ? "capture: " + written.error() : "capture: wrote " + m_path + " at tick " + std::to_string(tick_count);
    log.debug(state ? line + "; " + state() : line);
}

}
