// Renderer speed: a busy screen (sky gradient, 40 rounded buttons, 40 labels) at window and phone sizes,
// with warm caches, from a cold renderer, and painted from a cached bitmap.
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/TextField.h"
#include "platform/cairo/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace sc;

// Times Renderer::render on one fixed scene, built in stage units of 800 by 480 and drawn into an
// in-memory cairo image. Each benchmark builds the scene and a Target once, outside the timing,
// then renders the same unchanged tree on every pass. They differ in what the renderer may keep
// between passes: one Renderer lives through the loop, or a new one is made each time. The
// benchmark argument is the scale in hundredths, which sizes the image, scales the drawing and
// gives the label.
std::shared_ptr<Container> busy_screen()
{
    auto root = Container::create();
    ArtItem sky;
    sky.path.add_rect(0, 0, 800, 480);
    sky.fill.kind = Paint::Kind::Linear;
    sky.fill.from = { 0, 0 };
    sky.fill.to = { 0, 480 };
    sky.fill.stops = { { 0, Color::from_rgb(0x5ab8f5) }, { 1, Color::from_rgb(0xdff3ff) } };
    // The sky goes in first so that the buttons and labels added later lie over it.
    root->add_child(Shape::create(std::make_shared<ArtList const>(ArtList { sky })));

    uint32_t const colours[] = { 0xff7043, 0x66bb6a, 0x42a5f5, 0xffca28, 0xab47bc };
    char const* const words[] = { "\u0661", "\u0662\u0660", "seven", "\u0663 + \u0664", "12", "Play" };
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows: i = 13 falls in column 5, row 1, at x = 505, y = 110. The
        // last button, i = 39, ends at 785 by 456, still inside the sky.
        double x = 20 + (i % 8) * 97;
        double y = 20 + (i / 8) * 90;
        ArtItem button;
        button.path.add_rect(0, 0, 86, 76, 18);
        button.fill = Paint::solid(Color::from_rgb(colours[i % 5]));
        button.stroke = StrokeStyle { Paint::solid({ 1, 1, 1, 1 }), 4, LineCap::Round, LineJoin::Round };
        auto shape = Shape::create(std::make_shared<ArtList const>(ArtList { button }));
        shape->set_position({ x, y });
        root->add_child(shape);

        auto label = TextField::create();
        // The label's box carries the place itself, while the button's path starts at 0, 0 and is
        // moved by set_position.
        label->set_box(Rect::from_xywh(x, y, 86, 76));
        TextStyle style;
        style.size = 28;
        style.color = { 1, 1, 1, 1 };
        style.weight = FontWeight::Bold;
        if (i % 4 == 0) {
            style.outline = Color::from_rgb(0x37474f);
            style.outline_width = 2;
        }
        label->set_style(style);
        label->set_text(words[i % 6]);
        root->add_child(label);
    }
    return root;
}

// The scale in hundredths: 100 is 800 x 480, 240 is 1920 x 1152.
double scale_of(benchmark::State const& state) { return state.range(0) / 100.0; }

void set_size_label(benchmark::State& state)
{
    // The products are cut to int just as in Target, so the label states the image's real size.
    double s = scale_of(state);
    state.SetLabel(std::to_string(static_cast<int>(800 * s)) + "x" + std::to_string(static_cast<int>(480 * s)));
}

struct Target {
    explicit Target(double scale)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(800 * scale), static_cast<int>(480 * scale)))
        , cr(cairo_create(surface))
    {
    }
    ~Target()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Must stay declared before cr, whose initializer draws on this surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

void BM_FullFrame(benchmark::State& state)
{
    auto root = busy_screen();
    Renderer renderer;
    Target target(scale_of(state));
    // An untimed first render fills the renderer's caches, so the loop measures warm frames only.
    renderer.render(*root, target.cr, scale_of(state), { 1, 1, 1, 1 });
    for (auto _ : state) {
        renderer.render(*root, target.cr, scale_of(state), { 1, 1, 1, 1 });
        cairo_surface_flush(target.surface);
    }
    set_size_label(state);
}
BENCHMARK(BM_FullFrame)->Arg(100)->Arg(240)->Unit(benchmark::kMillisecond);

// A renderer seeing the screen for the first time: every label is shaped, every path and pattern made.
void BM_FirstFrame(benchmark::State& state)
{
    auto root = busy_screen();
    Target target(scale_of(state));
    for (auto _ : state) {
        // Made inside the loop, so its construction and destruction are timed too.
        Renderer renderer;
        renderer.render(*root, target.cr, scale_of(state), { 1, 1, 1, 1 });
        cairo_surface_flush(target.surface);
    }
    set_size_label(state);
}
BENCHMARK(BM_FirstFrame)->Arg(100)->Arg(240)->Unit(benchmark::kMillisecond);

// The same screen under a container drawn from a cached bitmap.
void BM_CachedBitmapFrame(benchmark::State& state)
{
    auto root = Container::create();
    auto screen = busy_screen();
    screen->set_cache_as_bitmap(true);
    root->add_child(screen);
    Renderer renderer;
    Target target(scale_of(state));
    renderer.render(*root, target.cr, scale_of(state), { 1, 1, 1, 1 });
    for (auto _ : state) {
        renderer.render(*root, target.cr, scale_of(state), { 1, 1, 1, 1 });
        cairo_surface_flush(target.surface);
    }
    // Checks the last frame rendered: a bitmap made there would mean the loop had not timed
    // painting from the cache, so the run is reported as an error.
    if (renderer.last_frame().cached_rendered != 0)
        state.SkipWithError("the cached bitmap was made again");
    set_size_label(state);
}
BENCHMARK(BM_CachedBitmapFrame)->Arg(100)->Arg(240)->Unit(benchmark::kMillisecond);

}
