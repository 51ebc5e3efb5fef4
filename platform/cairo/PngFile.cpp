// PNG files written beside their place and renamed over it.
#include "platform/cairo/PngFile.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace sc {

// Readers of the path see the earlier file or the complete new one, since the rename replaces it
// in one step. On failure the partial file is removed and the path is left as it was.
ErrorOr write_png_file(cairo_surface_t* picture, std::string const& path)
{
    // With the process id, the atomic counter keeps simultaneous writes to one path in separate
    // partial files.
    static std::atomic<unsigned> written_files { 0 };
    std::string partial = path + ".partial." + std::to_string(getpid()) + "." + std::to_string(written_files++);
    cairo_status_t written = cairo_surface_write_to_png(picture, partial.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        std::remove(partial.c_str());
        return Error { "cannot write " + path + ": " + cairo_status_to_string(written) };
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return Error { "cannot move the picture to " + path };
    }
    return Empty {};
}

}
