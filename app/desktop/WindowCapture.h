// Writing what a window's renderer shows to a PNG file (a developer option, used by the window tests).
#pragma once

#include "engine/Result.h"

#include <string>

struct SDL_Renderer;

namespace sc::app {

// Reads the renderer's output (call it after the frame is drawn and before it is presented) and writes it as an
// RGB PNG. The file appears complete or not at all: it is written beside the target and renamed.
ErrorOr capture_renderer(SDL_Renderer*, std::string const& path);

}
