/* The decoders the web build takes from stb (Debian libstb-dev's headers): Ogg Vorbis sounds and JPEG pictures. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#include <stb_vorbis.h>
