// Owned SDL and SDL_mixer handles: each frees itself with SDL's own function when it goes. (SDL.h is left out: on
// some systems it renames main.)
#pragma once

#include "engine/Owned.h"

#include <SDL_mixer.h>
#include <SDL_render.h>
#include <SDL_surface.h>
#include <SDL_video.h>

namespace sc {

using SdlWindow = Owned<SDL_Window, SDL_DestroyWindow>;
using SdlRenderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using SdlTexture = Owned<SDL_Texture, SDL_DestroyTexture>;
using SdlSurface = Owned<SDL_Surface, SDL_FreeSurface>;
using MixChunk = Owned<Mix_Chunk, Mix_FreeChunk>;

}
