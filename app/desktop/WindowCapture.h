// Writing what a window shows to a PNG file (a developer option, used by the window tests): when it is written,
// and the writing itself.
#pragma once

#include "engine/Result.h"
#include "platform/Log.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace sc::app {

// Writes the window's picture (the cairo image it was drawn into, after the frame is drawn) as an RGB PNG. The
// file appears complete or not at all: it is written beside the target and renamed.
ErrorOr capture_picture(cairo_surface_t* picture, std::string const& path);

// A capture is asked for on F12 (with a file to write) and once the game clock reaches `after_ticks` (above 0),
// and written with the next frame drawn.
class CaptureSchedule {
public:
    CaptureSchedule(std::string path, int after_ticks)
        : m_path(std::move(path))
        , m_after_ticks(after_ticks)
    {
    }
    bool has_file() const { return !m_path.empty(); }
    void ask() { m_pending = true; }
    // The game clock's tick count now (quiet ticks passed without running count too).
    void note_ticks(uint64_t tick_count);
    bool is_pending() const { return m_pending; }
    // Writes the frame just drawn if a capture is asked for, and says how that went in the log, followed by what
    // `state` says (when given) of the app at that moment.
    void write_if_asked(cairo_surface_t* picture, uint64_t tick_count, Log&, std::function<std::string()> const& state = {});

private:
    std::string m_path;
    int m_after_ticks;
    bool m_pending { false };
    bool m_taken_after_ticks { false };
};

}
