// Test helpers for the renderer.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sc::test {

// Lets renderer tests draw a scene into memory and inspect the pixels. A Canvas owns a cairo image
// of 800 by 480 units times the scale, rounded up to whole pixels; render draws into it, and at
// and ink_in read it back as plain colours. compare_with_reference checks a whole image against a
// stored PNG, using the same pixel reader for both sides.
Canvas::Canvas(double scale)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(800 * scale)), static_cast<int>(std::ceil(480 * scale))))
{
}

Canvas::~Canvas() { cairo_surface_destroy(m_surface); }

void Canvas::render(Renderer& renderer, DisplayObject& root, Color background)
{
    cairo_t* cr = cairo_create(m_surface);
    // The scale is taken back from the rounded width, so it can differ slightly from the one
    // given: 0.333 makes 267 pixels and renders at 0.33375.
    double scale = cairo_image_surface_get_width(m_surface) / 800.0;
    renderer.render(root, cr, scale, background);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, as read does.
    cairo_surface_flush(m_surface);
}

// An ARGB32 pixel is a 32-bit number in the machine's byte order, so it is copied whole and split
// by shifts. The caller must keep x and y inside the surface.
static Rgba read(cairo_surface_t* surface, int x, int y)
{
    unsigned char const* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint32_t p;
    std::memcpy(&p, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
    Rgba c { static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff), static_cast<int>(p >> 24) };
    // Cairo stores colours multiplied by alpha; this undoes it with rounding. At alpha 128 a
    // stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 is left out, as it would divide by
    // zero, and 255 needs no change.
    if (c.a > 0 && c.a < 255) {
        c.r = std::min(255, (c.r * 255 + c.a / 2) / c.a);
        c.g = std::min(255, (c.g * 255 + c.a / 2) / c.a);
        c.b = std::min(255, (c.b * 255 + c.a / 2) / c.a);
    }
    return c;
}

Rgba Canvas::at(int x, int y) const { return read(m_surface, x, y); }

bool near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Counts the pixels that differ from the background by more than threshold in at least one
// channel, alpha included. x1 and y1 are exclusive, and the area is clipped to the surface, so it
// may reach past the edges.
int Canvas::ink_in(int x0, int y0, int x1, int y1, Rgba background, int threshold) const
{
    int width = cairo_image_surface_get_width(m_surface);
    int height = cairo_image_surface_get_height(m_surface);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            if (!near(at(x, y), background, threshold))
                ++count;
    return count;
}

std::shared_ptr<Shape> filled_rect(double x, double y, double w, double h, Paint fill, double corner)
{
    ArtItem item;
    item.path.add_rect(x, y, w, h, corner);
    item.fill = std::move(fill);
    return Shape::create(std::make_shared<ArtList const>(ArtList { item }));
}

// An empty string means a match; otherwise the text says what went wrong and where the images were
// written.
std::string compare_with_reference(cairo_surface_t* actual, std::string const& name, int tolerance, int allowed_outliers)
{
    std::string base = std::string(STARCOUNT_TEST_DATA) + "/render/reference/" + name;
    std::string reference_path = base + ".png";
    // Only the exact value "1" turns this on. The rendering then replaces the reference and counts
    // as a match without being compared.
    if (char const* update = std::getenv("STARCOUNT_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        cairo_surface_write_to_png(actual, reference_path.c_str());
        return {};
    }
    cairo_surface_t* reference = cairo_image_surface_create_from_png(reference_path.c_str());
    // Cairo reports a failed load through the status of a surface object, not a null pointer, so
    // that object still has to be destroyed.
    if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(reference);
        cairo_surface_write_to_png(actual, (base + ".actual.png").c_str());
        return "cannot read " + reference_path + " (the rendering is in " + base + ".actual.png)";
    }
    int width = cairo_image_surface_get_width(actual);
    int height = cairo_image_surface_get_height(actual);
    // The loop below reads both images at the same coordinates, so their sizes must agree first.
    if (cairo_image_surface_get_width(reference) != width || cairo_image_surface_get_height(reference) != height) {
        cairo_surface_destroy(reference);
        cairo_surface_write_to_png(actual, (base + ".actual.png").c_str());
        return "size differs from " + reference_path;
    }
    cairo_surface_t* diff = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* diff_data = cairo_image_surface_get_data(diff);
    int diff_stride = cairo_image_surface_get_stride(diff);
    int outliers = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba a = read(actual, x, y);
            Rgba r = read(reference, x, y);
            // The largest difference of the four channels decides, so one channel beyond the
            // tolerance makes the pixel an outlier.
            int d = std::max({ std::abs(a.r - r.r), std::abs(a.g - r.g), std::abs(a.b - r.b), std::abs(a.a - r.a) });
            worst = std::max(worst, d);
            if (d > tolerance)
                ++outliers;
            // Differences in red on a faint copy of the reference.
            uint32_t faint = 0xff000000u | (static_cast<uint32_t>(r.r / 4 + 160) << 16) | (static_cast<uint32_t>(r.g / 4 + 160) << 8) | static_cast<uint32_t>(r.b / 4 + 160);
            // The faint copy keeps channels between 160 (from 0) and 223 (from 255), light enough
            // for pure red to stand out.
            uint32_t p = d > tolerance ? 0xffff0000u : faint;
            std::memcpy(diff_data + static_cast<size_t>(y) * diff_stride + static_cast<size_t>(x) * 4, &p, 4);
        }
    }
    // The pixels were written behind cairo's back, so it must be told before the image is saved.
    cairo_surface_mark_dirty(diff);
    std::string message;
    // Exactly allowed_outliers still passes; the two images are written only beyond that.
    if (outliers > allowed_outliers) {
        cairo_surface_write_to_png(actual, (base + ".actual.png").c_str());
        cairo_surface_write_to_png(diff, (base + ".diff.png").c_str());
        message = name + ": " + std::to_string(outliers) + " pixels differ by more than " + std::to_string(tolerance)
            + " (worst " + std::to_string(worst) + "); see " + base + ".actual.png and .diff.png";
    }
    cairo_surface_destroy(diff);
    cairo_surface_destroy(reference);
    return message;
}

}
