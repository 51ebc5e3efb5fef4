// The window icon: decodes the built-in PNG with cairo and hands it to SDL.
#include "app/desktop/WindowIcon.h"
#include "platform/cairo/CairoHandles.h"
#include "platform/desktop/SdlHandles.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace sc::app {

// Generated from app/desktop/starcount.png by app/embed_file.cmake.
extern unsigned char const window_icon_png[];
extern size_t const window_icon_png_size;

namespace {

// A read position in the PNG bytes, which it does not own; offset never passes size.
struct PngReader {
    unsigned char const* data;
    size_t size;
    size_t offset { 0 };
};

cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length)
{
    auto& reader = *static_cast<PngReader*>(closure);
    // Comparing with what remains cannot wrap, as offset + length could. A PNG that ends early
    // becomes a read error here.
    if (length > reader.size - reader.offset)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader.data + reader.offset, length);
    reader.offset += length;
    return CAIRO_STATUS_SUCCESS;
}

}

Result<IconPixels> decode_window_icon()
{
    PngReader reader { window_icon_png, window_icon_png_size };
    // The whole stream is read during this call, so a reader on the stack lives long enough. On
    // failure cairo still returns a surface, whose status tells the error.
    CairoSurface decoded(cairo_image_surface_create_from_png_stream(read_png, &reader));
    cairo_surface_t* surface = decoded.get();
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return Error { std::string("the built-in icon cannot be decoded: ") + cairo_status_to_string(cairo_surface_status(surface)) };
    cairo_surface_flush(surface);
    IconPixels icon;
    icon.width = cairo_image_surface_get_width(surface);
    icon.height = cairo_image_surface_get_height(surface);
    // Rows are packed at width * 4 bytes, while cairo's rows are stepped by its own stride, which
    // may be longer.
    icon.rgba.resize(size_t(icon.width) * size_t(icon.height) * 4);
    bool const has_alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    unsigned char const* data = cairo_image_surface_get_data(surface);
    int const stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < icon.height; ++y) {
        auto const* row = reinterpret_cast<uint32_t const*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < icon.width; ++x) {
            // Cairo keeps native-endian 0xAARRGGBB words with the colour multiplied by alpha.
            uint32_t const p = row[x];
            // Without an alpha channel the top byte is undefined, so the pixel counts as opaque.
            uint32_t const a = has_alpha ? p >> 24 : 255;
            // Undoes the multiplication by alpha, with a / 2 added to round to the nearest: colour
            // 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and
            // would divide by zero.
            auto straight = [a](uint32_t c) { return uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a); };
            uint8_t* out = &icon.rgba[(size_t(y) * size_t(icon.width) + size_t(x)) * 4];
            // Stored byte by byte, so the order is R, G, B, A on either endianness, as
            // SDL_PIXELFORMAT_RGBA32 means it.
            out[0] = straight((p >> 16) & 0xff);
            out[1] = straight((p >> 8) & 0xff);
            out[2] = straight(p & 0xff);
            out[3] = uint8_t(a);
        }
    }
    return icon;
}

ErrorOr set_window_icon(SDL_Window* window)
{
    auto icon = decode_window_icon();
    if (icon.is_error())
        return Error { icon.error() };
    // The surface borrows the pixels of icon, which is declared first and so is destroyed after
    // it.
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(icon.value().rgba.data(), icon.value().width,
        icon.value().height, 32, icon.value().width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return Error { std::string("the icon surface cannot be made: ") + SDL_GetError() };
    SDL_SetWindowIcon(window, surface.get());
    return Empty {};
}

}
