// The cairo renderer: pixels of small hand-built trees (shapes, colour transforms, alpha, transforms,
// strokes, gradients, pictures, text, cached bitmaps), screenshots, and two reference images.
#include "Canvas.h"

#include "engine/Bitmap.h"
#include "engine/Container.h"
#include "engine/Clip.h"
#include "engine/Debug.h"
#include "engine/Stage.h"
#include "engine/TextField.h"
#include "platform/cairo/TextLayout.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <cstring>
#include <filesystem>

namespace sc::test {
namespace {

Rgba const white { 255, 255, 255, 255 };
Rgba const red { 255, 0, 0, 255 };
Color const red_color { 1, 0, 0, 1 };

std::shared_ptr<TextField> text_field(std::string text, Rect box, double size, TextAlign align = TextAlign::Center)
{
    auto field = TextField::create();
    field->set_box(box);
    TextStyle style;
    style.size = size;
    style.align = align;
    field->set_style(style);
    field->set_text(std::move(text));
    return field;
}

class RendererTest : public ::testing::Test {
protected:
    Renderer renderer;
    Canvas canvas;
    std::shared_ptr<Container> root { Container::create() };

    void render(Color background = { 1, 1, 1, 1 }) { canvas.render(renderer, *root, background); }
};

TEST_F(RendererTest, FilledRectIsRedInsideAndBackgroundOutside)
{
    root->add_child(filled_rect(100, 100, 200, 100, Paint::solid(red_color)));
    render();
    EXPECT_TRUE(near(canvas.at(101, 101), red, 0));
    EXPECT_TRUE(near(canvas.at(298, 198), red, 0));
    EXPECT_TRUE(near(canvas.at(99, 150), white, 0));
    EXPECT_TRUE(near(canvas.at(301, 150), white, 0));
    EXPECT_TRUE(near(canvas.at(200, 201), white, 0));

    // A transparent background leaves the outside transparent.
    render({ 0, 0, 0, 0 });
    EXPECT_EQ(canvas.at(50, 50).a, 0);
    EXPECT_TRUE(near(canvas.at(200, 150), red, 0));
}

TEST_F(RendererTest, ScaleDrawsTheStageAtDevicePixels)
{
    Canvas big(2.5);
    root->add_child(filled_rect(100, 100, 200, 100, Paint::solid(red_color)));
    big.render(renderer, *root);
    EXPECT_EQ(cairo_image_surface_get_width(big.surface()), 2000);
    EXPECT_TRUE(near(big.at(252, 252), red, 0));
    EXPECT_TRUE(near(big.at(748, 498), red, 0));
    EXPECT_TRUE(near(big.at(245, 300), white, 0));
    EXPECT_TRUE(near(big.at(755, 300), white, 0));
}

TEST_F(RendererTest, InvisibleTransparentAndFlattenedObjectsDrawNothing)
{
    auto hidden = filled_rect(0, 0, 100, 100, Paint::solid(red_color));
    hidden->set_visible(false);
    auto clear = filled_rect(200, 0, 100, 100, Paint::solid(red_color));
    clear->set_alpha(0);
    auto flat = filled_rect(400, 0, 100, 100, Paint::solid(red_color));
    flat->set_scale_y(0);
    auto shown = filled_rect(600, 0, 100, 100, Paint::solid(red_color));
    for (auto const& s : { hidden, clear, flat, shown })
        root->add_child(s);
    render();
    EXPECT_TRUE(near(canvas.at(50, 50), white, 0));
    EXPECT_TRUE(near(canvas.at(250, 50), white, 0));
    EXPECT_TRUE(near(canvas.at(450, 50), white, 0));
    // A singular transform must not break the context for what follows.
    EXPECT_TRUE(near(canvas.at(650, 50), red, 0));
}

TEST_F(RendererTest, TintTurnsArtToTheTintColourKeepingItsAlpha)
{
    // Solid, half-transparent and gradient art under a tinted container (the tint composes downwards).
    auto group = Container::create();
    group->set_color_transform(ColorTransform::tint(0x0000ff));
    group->add_child(filled_rect(0, 0, 100, 100, Paint::solid(red_color)));
    group->add_child(filled_rect(200, 0, 100, 100, Paint::solid({ 0, 1, 0, 0.5 })));
    Paint gradient;
    gradient.kind = Paint::Kind::Linear;
    gradient.from = { 400, 0 };
    gradient.to = { 500, 0 };
    gradient.stops = { { 0, { 1, 1, 0, 1 } }, { 1, { 0, 1, 1, 1 } } };
    group->add_child(filled_rect(400, 0, 100, 100, gradient));
    root->add_child(group);
    render();
    EXPECT_TRUE(near(canvas.at(50, 50), { 0, 0, 255, 255 }, 1));
    EXPECT_TRUE(near(canvas.at(250, 50), { 128, 128, 255, 255 }, 2));
    EXPECT_TRUE(near(canvas.at(410, 50), { 0, 0, 255, 255 }, 1));
    EXPECT_TRUE(near(canvas.at(490, 50), { 0, 0, 255, 255 }, 1));
}

TEST_F(RendererTest, ColourTransformMultipliersScaleChannels)
{
    auto shape = filled_rect(0, 0, 100, 100, Paint::solid({ 1, 1, 1, 1 }));
    ColorTransform t;
    t.red_multiplier = 0.5;
    t.blue_multiplier = 0;
    shape->set_color_transform(t);
    root->add_child(shape);
    render({ 0, 0, 0, 1 });
    EXPECT_TRUE(near(canvas.at(50, 50), { 128, 255, 0, 255 }, 1));
}

TEST_F(RendererTest, HalfAlphaBlendsAndAGroupKeepsOverlapsFromShowingThrough)
{
    auto single = filled_rect(0, 0, 100, 100, Paint::solid(red_color));
    single->set_alpha(0.5);
    root->add_child(single);

    // Two overlapping children of a half-transparent container: the overlap looks like either alone.
    auto pair = Container::create();
    pair->add_child(filled_rect(200, 0, 100, 100, Paint::solid(red_color)));
    pair->add_child(filled_rect(250, 0, 100, 100, Paint::solid(red_color)));
    pair->set_alpha(0.5);
    root->add_child(pair);
    render();
    Rgba half { 255, 128, 128, 255 };
    EXPECT_TRUE(near(canvas.at(50, 50), half, 2));
    EXPECT_TRUE(near(canvas.at(225, 50), half, 2));
    EXPECT_TRUE(near(canvas.at(275, 50), half, 2));
    EXPECT_TRUE(near(canvas.at(325, 50), half, 2));
    EXPECT_TRUE(near(canvas.at(375, 50), white, 0));
    EXPECT_EQ(renderer.last_frame().groups, 1);

    // A container with one child multiplies its alpha into the paint, with no group.
    pair->remove_child(*pair->children().back());
    render();
    EXPECT_TRUE(near(canvas.at(225, 50), half, 2));
    EXPECT_EQ(renderer.last_frame().groups, 0);
}

TEST_F(RendererTest, RotatedAndScaledRectCoversTheTransformedArea)
{
    // A bar 100 long and 20 high, turned 90 degrees: it now runs down from its origin.
    auto bar = filled_rect(0, -10, 100, 20, Paint::solid(red_color));
    auto holder = Container::create();
    holder->set_position({ 400, 200 });
    holder->set_scale(2);
    bar->set_rotation(90);
    holder->add_child(bar);
    root->add_child(holder);
    render();
    EXPECT_TRUE(near(canvas.at(400, 250), red, 0));
    EXPECT_TRUE(near(canvas.at(415, 390), red, 0));
    EXPECT_TRUE(near(canvas.at(400, 405), white, 0));
    EXPECT_TRUE(near(canvas.at(500, 210), white, 0));
    EXPECT_TRUE(near(canvas.at(425, 250), white, 0));
}

TEST_F(RendererTest, StrokeWidthCoversHalfItsWidthEachSide)
{
    auto shape = Shape::create();
    shape->line_style(18, 0x0000ff);
    shape->move_to({ 100, 200 });
    shape->line_to({ 500, 200 });
    // A diagonal line as well: coverage is measured across the line, not along an axis.
    shape->move_to({ 100, 300 });
    shape->line_to({ 400, 400 });
    root->add_child(shape);
    render();
    Rgba blue { 0, 0, 255, 255 };
    EXPECT_TRUE(near(canvas.at(300, 208), blue, 0));
    EXPECT_TRUE(near(canvas.at(300, 192), blue, 0));
    EXPECT_TRUE(near(canvas.at(300, 211), white, 0));
    // Round caps reach 9 past the ends.
    EXPECT_TRUE(near(canvas.at(507, 200), blue, 0));
    EXPECT_TRUE(near(canvas.at(511, 200), white, 0));
    // Across the diagonal: a pixel whose centre lies within 8.2 of the line (its corners within 9) is
    // fully covered, one whose centre lies 9.8 or further away is untouched.
    double nx = -1 / std::sqrt(10.0), ny = 3 / std::sqrt(10.0);
    int checked = 0;
    for (double off = -14; off <= 14; off += 0.5) {
        int x = static_cast<int>(std::floor(250 + off * nx));
        int y = static_cast<int>(std::floor(350 + off * ny));
        // Distance of the pixel centre from the line through (100, 300) and (400, 400).
        double distance = std::abs((x + 0.5 - 250) * nx + (y + 0.5 - 350) * ny);
        if (distance <= 8.2) {
            EXPECT_TRUE(near(canvas.at(x, y), blue, 0)) << x << "," << y;
            ++checked;
        } else if (distance >= 9.8) {
            EXPECT_TRUE(near(canvas.at(x, y), white, 0)) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

TEST_F(RendererTest, StrokedArtUsesCapsJoinsAndPerItemAlpha)
{
    ArtItem open_corner;
    open_corner.path.move_to({ 100, 300 });
    open_corner.path.line_to({ 200, 300 });
    open_corner.path.line_to({ 200, 400 });
    open_corner.stroke = StrokeStyle { Paint::solid({ 0, 0, 0, 1 }), 20, LineCap::Butt, LineJoin::Miter };
    ArtItem faded;
    faded.path.add_rect(400, 100, 100, 100);
    faded.fill = Paint::solid(red_color);
    faded.alpha = 0.5;
    root->add_child(Shape::create(std::make_shared<ArtList const>(ArtList { open_corner, faded })));
    render();
    Rgba black { 0, 0, 0, 255 };
    EXPECT_TRUE(near(canvas.at(208, 292), black, 0)); // the miter's outer corner
    EXPECT_TRUE(near(canvas.at(95, 300), white, 0));  // butt cap: nothing before the start
    EXPECT_TRUE(near(canvas.at(450, 150), { 255, 128, 128, 255 }, 2));
}

TEST_F(RendererTest, EvenOddFillLeavesTheInnerRingOpen)
{
    ArtItem ring;
    ring.path.add_rect(100, 100, 200, 200);
    ring.path.add_rect(150, 150, 100, 100);
    ring.fill = Paint::solid(red_color);
    ArtItem solid = ring;
    solid.fill_rule = FillRule::NonZero;
    ring.fill_rule = FillRule::EvenOdd;
    auto a = Shape::create(std::make_shared<ArtList const>(ArtList { ring }));
    auto b = Shape::create(std::make_shared<ArtList const>(ArtList { solid }));
    b->set_x(300);
    root->add_child(a);
    root->add_child(b);
    render();
    EXPECT_TRUE(near(canvas.at(125, 200), red, 0));
    EXPECT_TRUE(near(canvas.at(200, 200), white, 0));
    EXPECT_TRUE(near(canvas.at(500, 200), red, 0));
}

TEST_F(RendererTest, GradientsRunFromTheirStartToTheirEnd)
{
    Paint linear;
    linear.kind = Paint::Kind::Linear;
    linear.from = { 100, 0 };
    linear.to = { 300, 0 };
    linear.stops = { { 0, red_color }, { 1, { 0, 0, 1, 1 } } };
    Paint radial;
    radial.kind = Paint::Kind::Radial;
    radial.from = { 550, 200 };
    radial.to = { 100, 0 };
    radial.stops = { { 0, { 1, 1, 1, 1 } }, { 1, { 0, 0, 0, 1 } } };
    root->add_child(filled_rect(100, 100, 200, 200, linear));
    root->add_child(filled_rect(450, 100, 200, 200, radial));
    render();
    EXPECT_TRUE(near(canvas.at(101, 200), red, 3));
    EXPECT_TRUE(near(canvas.at(299, 200), { 0, 0, 255, 255 }, 3));
    EXPECT_TRUE(near(canvas.at(200, 200), { 128, 0, 128, 255 }, 3));
    EXPECT_TRUE(near(canvas.at(550, 200), { 255, 255, 255, 255 }, 3));
    EXPECT_TRUE(near(canvas.at(600, 200), { 128, 128, 128, 255 }, 3));
    EXPECT_TRUE(near(canvas.at(645, 295), { 0, 0, 0, 255 }, 3)); // padded past the radius
}

TEST_F(RendererTest, CachedGradientFollowsAChangingTint)
{
    Paint linear;
    linear.kind = Paint::Kind::Linear;
    linear.from = { 0, 0 };
    linear.to = { 100, 0 };
    linear.stops = { { 0, red_color }, { 1, red_color } };
    auto shape = filled_rect(0, 0, 100, 100, linear);
    root->add_child(shape);
    render();
    EXPECT_TRUE(near(canvas.at(50, 50), red, 1));
    shape->set_color_transform(ColorTransform::tint(0x00ff00));
    render();
    EXPECT_TRUE(near(canvas.at(50, 50), { 0, 255, 0, 255 }, 1));
    shape->set_alpha(0.5);
    render();
    EXPECT_TRUE(near(canvas.at(50, 50), { 128, 255, 128, 255 }, 2));
}

TEST_F(RendererTest, BitmapIsDrawnAtItsPixelSizeScaledAndRecoloured)
{
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 2;
    // Premultiplied ARGB: red, green / blue, half-transparent white.
    image->pixels = { 0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0x80808080u };
    auto picture = Bitmap::create(image);
    picture->set_position({ 100, 100 });
    picture->set_scale(50);
    root->add_child(picture);
    auto tinted = Bitmap::create(image);
    tinted->set_position({ 400, 100 });
    tinted->set_scale(50);
    tinted->set_color_transform(ColorTransform::tint(0x000000));
    root->add_child(tinted);
    render({ 0, 0, 0, 1 });
    // Picture pixel centres (scaling blends between them).
    EXPECT_TRUE(near(canvas.at(125, 125), red, 4));
    EXPECT_TRUE(near(canvas.at(175, 125), { 0, 255, 0, 255 }, 4));
    EXPECT_TRUE(near(canvas.at(125, 175), { 0, 0, 255, 255 }, 4));
    EXPECT_TRUE(near(canvas.at(175, 175), { 128, 128, 128, 255 }, 4));
    // Crisp edges: fully coloured up to the border, nothing past it.
    EXPECT_TRUE(near(canvas.at(100, 100), red, 0));
    EXPECT_TRUE(near(canvas.at(199, 101), { 0, 255, 0, 255 }, 0));
    EXPECT_TRUE(near(canvas.at(200, 150), { 0, 0, 0, 255 }, 0));
    EXPECT_TRUE(near(canvas.at(99, 150), { 0, 0, 0, 255 }, 0));
    // Tinted white: every opaque pixel turns black; the half-transparent one stays half (on black).
    render({ 1, 1, 1, 1 });
    EXPECT_TRUE(near(canvas.at(425, 125), { 0, 0, 0, 255 }, 2));
    EXPECT_TRUE(near(canvas.at(475, 175), { 128, 128, 128, 255 }, 4));
}

TEST_F(RendererTest, MalformedBitmapIsSkipped)
{
    auto image = std::make_shared<Image>();
    image->width = 100;
    image->height = 100;
    image->pixels.assign(10, 0xffff0000u);
    root->add_child(Bitmap::create(image));
    root->add_child(filled_rect(200, 0, 50, 50, Paint::solid(red_color)));
    render();
    EXPECT_TRUE(near(canvas.at(5, 0), white, 0));
    EXPECT_TRUE(near(canvas.at(225, 25), red, 0));
}

// Ink inside the field's box and none well outside it.
void expect_ink_in_box(Canvas const& canvas, Rect box)
{
    int inside = canvas.ink_in(static_cast<int>(box.min_x), static_cast<int>(box.min_y), static_cast<int>(box.max_x), static_cast<int>(box.max_y), white);
    int all = canvas.ink_in(0, 0, 800, 480, white);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(all, inside);
}

TEST_F(RendererTest, ArabicIndicAndWesternDigitsPutInkInTheirBox)
{
    for (std::string digits : { "\u0661\u0662\u0663", "123" }) {
        SCOPED_TRACE(digits);
        root = Container::create();
        Rect box = Rect::from_xywh(250, 150, 300, 140);
        root->add_child(text_field(digits, box, 80));
        render();
        expect_ink_in_box(canvas, box);
        Rect measured = renderer.measure_text(static_cast<TextField&>(*root->children()[0]));
        EXPECT_GT(measured.width(), 80);
        EXPECT_LT(measured.width(), 300);
    }
}

TEST_F(RendererTest, TextAlignsLeftCentreAndRightInItsBox)
{
    Rect box = Rect::from_xywh(100, 100, 600, 80);
    for (auto [align, low, high] : { std::tuple { TextAlign::Left, 100, 250 }, { TextAlign::Center, 325, 475 }, { TextAlign::Right, 550, 700 } }) {
        root = Container::create();
        root->add_child(text_field("88", box, 60, align));
        render();
        int all = canvas.ink_in(0, 0, 800, 480, white);
        EXPECT_GT(all, 200);
        EXPECT_EQ(canvas.ink_in(low, 100, high, 180, white), all) << "align " << static_cast<int>(align);
    }
}


TEST_F(RendererTest, OutlinedTextShowsTheOutlineColourAroundTheFill)
{
    auto field = text_field("\u0668", Rect::from_xywh(200, 100, 400, 280), 240);
    TextStyle style = field->style();
    style.color = red_color;
    style.outline = Color { 0, 0, 1, 1 };
    style.outline_width = 6;
    field->set_style(style);
    root->add_child(field);
    render();
    int reds = 0, blues = 0;
    for (int y = 100; y < 380; ++y)
        for (int x = 200; x < 600; ++x) {
            Rgba c = canvas.at(x, y);
            reds += near(c, red, 10);
            blues += near(c, { 0, 0, 255, 255 }, 10);
        }
    EXPECT_GT(reds, 1000);
    EXPECT_GT(blues, 500);
}

// The renderer keeps and repaints text by its ink box: every pixel a text paints lies inside it, and the box follows
// the glyphs rather than the line (a loose box makes every repaint and kept bitmap of the text larger).
TEST(TextInkTest, TheInkBoxHoldsEveryPaintedPixelAndFollowsTheGlyphs)
{
    auto run = [](std::string text, FontWeight weight = FontWeight::Regular, FontSlant slant = FontSlant::Upright) {
        TextRun r;
        r.text = std::move(text);
        r.weight = weight;
        r.slant = slant;
        return r;
    };
    struct Case {
        char const* name;
        std::vector<TextRun> runs;
        double size;
        double outline;
        double rotation;
    };
    std::vector<Case> const cases {
        { "question mark with an outline", { run("?") }, 74, 6, 6 },
        { "ascenders and descenders", { run("Qgjy!") }, 60, 0, 0 },
        { "Arabic with marks", { run("\u0628\u0650\u0633\u0652\u0645\u0650") }, 70, 3, -12 },
        { "bold and italic runs on two lines", { run("W", FontWeight::Bold), run("f\n", FontWeight::Regular, FontSlant::Italic), run("\u0661\u0662") }, 50, 4, 0 },
    };
    double const scale = 3.2;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer renderer;
        Canvas canvas(scale);
        auto root = Container::create();
        auto field = text_field("", Rect::from_xywh(-150, -100, 300, 200), c.size);
        TextStyle style = field->style();
        if (c.outline > 0) {
            style.outline = Color { 0, 0, 1, 1 };
            style.outline_width = c.outline;
        }
        field->set_style(style);
        field->set_runs(c.runs);
        field->set_position({ 400, 240 });
        field->set_rotation(c.rotation);
        root->add_child(field);
        canvas.render(renderer, *root);
        Rect ink = Matrix::scale(scale, scale).apply(field->local_matrix().apply(renderer.ink_bounds(*field)));
        int x0 = static_cast<int>(std::floor(ink.min_x)) - 1, y0 = static_cast<int>(std::floor(ink.min_y)) - 1;
        int x1 = static_cast<int>(std::ceil(ink.max_x)) + 1, y1 = static_cast<int>(std::ceil(ink.max_y)) + 1;
        int all = canvas.ink_in(0, 0, 2560, 1536, white, 0);
        EXPECT_GT(all, 500);
        EXPECT_EQ(canvas.ink_in(x0, y0, x1, y1, white, 0), all);
        // Tight: the painted pixels' own box, with a few pixels' margin, covers most of the ink box.
        int px0 = 2560, py0 = 1536, px1 = 0, py1 = 0;
        for (int y = 0; y < 1536; ++y)
            for (int x = 0; x < 2560; ++x)
                if (!near(canvas.at(x, y), white, 0)) {
                    px0 = std::min(px0, x), py0 = std::min(py0, y);
                    px1 = std::max(px1, x + 1), py1 = std::max(py1, y + 1);
                }
        double painted = double(px1 - px0 + 20) * (py1 - py0 + 20);
        EXPECT_LT(double(x1 - x0) * (y1 - y0), 1.5 * painted);
    }
}

TEST_F(RendererTest, TextColourTakesTheTint)
{
    auto field = text_field("88", Rect::from_xywh(200, 100, 400, 280), 200);
    field->set_color_transform(ColorTransform::tint(0x00ff00));
    root->add_child(field);
    render({ 0, 0, 0, 1 });
    int greens = 0, others = 0;
    for (int y = 100; y < 380; ++y)
        for (int x = 200; x < 600; ++x) {
            Rgba c = canvas.at(x, y);
            greens += near(c, { 0, 255, 0, 255 }, 8);
            others += c.r > 8 || c.b > 8;
        }
    EXPECT_GT(greens, 2000);
    EXPECT_EQ(others, 0);
}

TEST_F(RendererTest, TextLayoutIsKeptUntilTheFieldChanges)
{
    auto field = text_field("12", Rect::from_xywh(0, 0, 200, 100), 40);
    root->add_child(field);
    render();
    EXPECT_EQ(renderer.last_frame().text_layouts, 1);
    field->set_x(100);
    render();
    EXPECT_EQ(renderer.last_frame().text_layouts, 0);
    field->set_text("13");
    render();
    EXPECT_EQ(renderer.last_frame().text_layouts, 1);
}

TEST_F(RendererTest, CachedBitmapLooksLikeDirectDrawingAndIsRemadeOnlyWhenTheArtChanges)
{
    auto art = Container::create();
    art->set_position({ 300, 200 });
    art->add_child(filled_rect(-50, -50, 100, 100, Paint::solid(red_color), 20));
    auto lines = Shape::create();
    lines->line_style(10, 0x0000ff);
    lines->move_to({ -60, 0 });
    lines->line_to({ 60, 0 });
    art->add_child(lines);
    root->add_child(art);
    Renderer fresh;
    Canvas direct;
    direct.render(fresh, *root);

    art->set_cache_as_bitmap(true);
    render();
    EXPECT_EQ(renderer.last_frame().cached_rendered, 1);
    for (auto [x, y] : { std::pair { 300, 200 }, { 300, 230 }, { 250, 250 }, { 355, 200 }, { 300, 160 } })
        EXPECT_TRUE(near(canvas.at(x, y), direct.at(x, y), 2)) << x << "," << y;

    // Moving and fading cost no new rendering.
    art->set_x(310);
    art->set_alpha(0.5);
    render();
    EXPECT_EQ(renderer.last_frame().cached_rendered, 0);
    EXPECT_EQ(renderer.last_frame().cached_painted, 1);
    EXPECT_TRUE(near(canvas.at(310, 230), { 255, 128, 128, 255 }, 3));

    // A change inside (a new line drawn, a child moved) makes it again.
    lines->line_to({ 60, 40 });
    render();
    EXPECT_EQ(renderer.last_frame().cached_rendered, 1);
    EXPECT_TRUE(near(canvas.at(370, 220), { 128, 128, 255, 255 }, 3));
    art->children()[0]->set_y(10);
    render();
    EXPECT_EQ(renderer.last_frame().cached_rendered, 1);
    render();
    EXPECT_EQ(renderer.last_frame().cached_rendered, 0);
}

TEST_F(RendererTest, StillLeafArtIsKeptAsABitmapThatLooksTheSame)
{
    ArtItem button;
    button.path.add_rect(-40, -30, 80, 60, 15);
    button.fill = Paint::solid(red_color);
    button.stroke = StrokeStyle { Paint::solid({ 0, 0, 1, 1 }), 6, LineCap::Round, LineJoin::Round };
    auto shape = Shape::create(std::make_shared<ArtList const>(ArtList { button }));
    shape->set_position({ 200.3, 150.6 });
    shape->set_rotation(10);
    root->add_child(shape);

    Canvas first;
    first.render(renderer, *root);
    EXPECT_EQ(renderer.last_frame().cached_painted, 0);
    render(); // the second frame with the same look keeps it
    EXPECT_EQ(renderer.last_frame().cached_rendered, 1);
    EXPECT_EQ(renderer.last_frame().cached_painted, 1);
    render(); // nothing changed: the frame comes from the underlay, painted with the bitmap
    EXPECT_EQ(renderer.last_frame().cached_rendered, 0);
    EXPECT_EQ(renderer.last_frame().underlaid, 1);
    int differing = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 150; x < 250; ++x)
            differing += !near(canvas.at(x, y), first.at(x, y), 1);
    EXPECT_EQ(differing, 0);

    // A whole-pixel move paints the same bitmap further on; a fraction of a pixel draws afresh.
    shape->set_x(210.3);
    render();
    EXPECT_EQ(renderer.last_frame().cached_painted, 1);
    EXPECT_EQ(renderer.last_frame().cached_rendered, 0);
    differing = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 150; x < 250; ++x)
            differing += !near(canvas.at(x + 10, y), first.at(x, y), 1);
    EXPECT_EQ(differing, 0);
    shape->set_x(210.8);
    render();
    EXPECT_EQ(renderer.last_frame().cached_painted, 0);
    // A new tint is a new look.
    shape->set_color_transform(ColorTransform::tint(0x00ff00));
    render();
    EXPECT_EQ(renderer.last_frame().cached_painted, 0);
    EXPECT_TRUE(near(canvas.at(211, 151), { 0, 255, 0, 255 }, 0));

    // Half-transparent art keeps the look of direct drawing (the fill shows under the stroke).
    shape->set_color_transform({});
    shape->set_alpha(0.5);
    first.render(renderer, *root);
    render();
    EXPECT_EQ(renderer.last_frame().cached_painted, 1);
    differing = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 150; x < 280; ++x)
            differing += !near(canvas.at(x, y), first.at(x, y), 1);
    EXPECT_EQ(differing, 0);
}

TEST(FontsTest, StandardFontsCoverLatinAndArabicIndicDigits)
{
    auto const& fonts = Fonts::standard();
    EXPECT_TRUE(fonts->problems().empty());
    auto const* latin = fonts->face(FontScript::Latin, FontWeight::Bold, FontSlant::Upright);
    auto const* arabic = fonts->face(FontScript::Arabic, FontWeight::Bold, FontSlant::Italic);
    ASSERT_TRUE(latin && arabic);
    EXPECT_TRUE(latin->covers('7'));
    EXPECT_FALSE(latin->covers(0x0667));
    EXPECT_TRUE(arabic->covers(0x0667));
    EXPECT_TRUE(arabic->covers(0x0639));
}

// The glyphs of a one-line layout from left to right, each with the face it uses.
std::vector<std::pair<FontFace const*, unsigned long>> glyphs_left_to_right(TextLayout const& layout)
{
    std::vector<std::tuple<double, FontFace const*, unsigned long>> placed;
    for (auto const& run : layout.runs)
        for (auto const& g : run.glyphs)
            placed.emplace_back(g.x, run.face, g.index);
    std::sort(placed.begin(), placed.end(), [](auto const& a, auto const& b) { return std::get<0>(a) < std::get<0>(b); });
    std::vector<std::pair<FontFace const*, unsigned long>> out;
    for (auto const& [x, face, index] : placed)
        out.emplace_back(face, index);
    return out;
}

unsigned long glyph_of(FontFace const* face, uint32_t codepoint)
{
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(face->hb_font(), codepoint, &glyph);
    return glyph;
}

TEST(TextLayoutTest, ScriptsGetTheirFacesAndArabicRunsRightToLeftAroundDigits)
{
    auto const& fonts = *Fonts::standard();
    auto const* latin = fonts.face(FontScript::Latin, FontWeight::Regular, FontSlant::Upright);
    auto const* arabic = fonts.face(FontScript::Arabic, FontWeight::Regular, FontSlant::Upright);
    ASSERT_TRUE(latin && arabic);

    // Digits in logical order, whichever script: the first digit is leftmost.
    auto western = layout_text(*text_field("12", Rect::from_xywh(0, 0, 300, 100), 40), fonts);
    EXPECT_EQ(glyphs_left_to_right(western), (std::vector<std::pair<FontFace const*, unsigned long>> { { latin, glyph_of(latin, '1') }, { latin, glyph_of(latin, '2') } }));
    auto eastern = layout_text(*text_field("\u0661\u0662", Rect::from_xywh(0, 0, 300, 100), 40), fonts);
    EXPECT_EQ(glyphs_left_to_right(eastern), (std::vector<std::pair<FontFace const*, unsigned long>> { { arabic, glyph_of(arabic, 0x0661) }, { arabic, glyph_of(arabic, 0x0662) } }));

    // "I am 5 years old" in Arabic: the first word is rightmost, the digit between the words.
    auto sentence = layout_text(*text_field("\u0639\u0645\u0631\u064a \u0665 \u0633\u0646\u0648\u0627\u062a", Rect::from_xywh(0, 0, 600, 100), 40), fonts);
    auto glyphs = glyphs_left_to_right(sentence);
    auto five = std::find(glyphs.begin(), glyphs.end(), std::pair { arabic, glyph_of(arabic, 0x0665) });
    ASSERT_NE(five, glyphs.end());
    size_t before = static_cast<size_t>(five - glyphs.begin());
    EXPECT_GE(before, 4u);                   // the five letters of the last word (some joined) are left of it
    EXPECT_GE(glyphs.size() - before - 1, 3u); // and the first word right of it
    for (auto const& run : sentence.runs)
        EXPECT_EQ(run.face, arabic);

    // Latin words with an Arabic-Indic digit: one run per face, left to right.
    auto mixed = layout_text(*text_field("Count \u0667 stars", Rect::from_xywh(0, 0, 600, 100), 40), fonts);
    auto m = glyphs_left_to_right(mixed);
    ASSERT_EQ(m.size(), 13u);
    EXPECT_EQ(m[0], (std::pair { latin, glyph_of(latin, 'C') }));
    EXPECT_EQ(m[6], (std::pair { arabic, glyph_of(arabic, 0x0667) }));
    EXPECT_EQ(m[12], (std::pair { latin, glyph_of(latin, 's') }));
}

// A right-to-left field (a text of the Arabic catalogue) lays every line out from the right: its start alignment
// puts the line at the box's right edge, and a line that begins with a Latin word still runs from the right.
TEST(TextLayoutTest, RightToLeftFieldsStartAtTheRightAndRunFromIt)
{
    auto const& fonts = *Fonts::standard();
    auto const* latin = fonts.face(FontScript::Latin, FontWeight::Regular, FontSlant::Upright);
    Rect box = Rect::from_xywh(100, 100, 600, 80);
    for (auto [direction, align, at_left] : { std::tuple { TextDirection::RightToLeft, TextAlign::Left, false },
             { TextDirection::RightToLeft, TextAlign::Right, true }, { TextDirection::LeftToRight, TextAlign::Left, true },
             { TextDirection::Auto, TextAlign::Left, true } }) {
        auto field = text_field("\u0646\u0639\u0645", box, 40, align); // "yes"
        field->set_direction(direction);
        Rect laid = layout_text(*field, fonts).logical;
        EXPECT_NEAR(at_left ? laid.min_x : laid.max_x, at_left ? box.min_x : box.max_x, 0.5) << static_cast<int>(direction);
    }
    // "OK نعم": read by its first letter it runs left to right, "OK" leftmost; in a right-to-left field "OK" comes
    // first at the right, the Arabic word left of it.
    auto field = text_field("OK \u0646\u0639\u0645", box, 40);
    auto by_first_letter = glyphs_left_to_right(layout_text(*field, fonts));
    field->set_direction(TextDirection::RightToLeft);
    auto right_to_left = glyphs_left_to_right(layout_text(*field, fonts));
    ASSERT_GE(by_first_letter.size(), 4u);
    ASSERT_EQ(right_to_left.size(), by_first_letter.size());
    EXPECT_EQ(by_first_letter.front(), (std::pair { latin, glyph_of(latin, 'O') }));
    EXPECT_EQ(right_to_left.back(), (std::pair { latin, glyph_of(latin, 'K') }));
    EXPECT_EQ(right_to_left[right_to_left.size() - 2], (std::pair { latin, glyph_of(latin, 'O') }));
}

TEST(TextLayoutTest, LinesBreakOnNewlinesAndWrapInTheBoxWidth)
{
    auto const& fonts = *Fonts::standard();
    auto one = layout_text(*text_field("one two three four", Rect::from_xywh(0, 0, 2000, 100), 30), fonts);
    auto broken = layout_text(*text_field("one\ntwo", Rect::from_xywh(0, 0, 2000, 100), 30), fonts);
    EXPECT_GT(broken.logical.height(), 1.8 * one.logical.height());

    auto field = text_field("one two three four", Rect::from_xywh(0, 0, 150, 100), 30, TextAlign::Left);
    auto unwrapped = layout_text(*field, fonts);
    EXPECT_GT(unwrapped.logical.width(), 150);
    TextStyle style = field->style();
    style.wrap = true;
    field->set_style(style);
    auto wrapped = layout_text(*field, fonts);
    EXPECT_LE(wrapped.logical.width(), 150);
    EXPECT_GT(wrapped.logical.height(), 1.8 * one.logical.height());
    // Lines are centred vertically in the box.
    EXPECT_NEAR((wrapped.logical.min_y + wrapped.logical.max_y) / 2, 50, 0.5);
    // A word wider than the box stands alone on its line rather than being lost.
    auto narrow = layout_text(*text_field("elephant", Rect::from_xywh(0, 0, 20, 100), 30), fonts);
    EXPECT_GT(narrow.logical.width(), 20);
}

TEST(FontsTest, FontFilesAreReadFromTheContentsFontFolder)
{
    Fonts searched(FontLocations { std::string(STARCOUNT_ASSETS) + "/fonts" });
    EXPECT_TRUE(searched.problems().empty());
    for (auto script : { FontScript::Latin, FontScript::Arabic })
        EXPECT_NE(searched.face(script, FontWeight::Bold, FontSlant::Upright), searched.face(script, FontWeight::Regular, FontSlant::Upright));
}

TEST(FontsTest, MissingFontFilesAreReportedAndTextDrawnAsBoxes)
{
    std::vector<std::string> lines;
    set_debug_sink([&](std::string const& line) { lines.push_back(line); });
    auto none = std::make_shared<Fonts>(FontLocations { "/nonexistent-font-folder" });
    set_debug_sink(nullptr);
    EXPECT_FALSE(none->has_any_face());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find("Andika-Regular.ttf not found"), std::string::npos);
    EXPECT_EQ(none->problems(), lines);

    Renderer renderer(none);
    Canvas canvas;
    auto root = Container::create();
    Rect box = Rect::from_xywh(250, 150, 300, 140);
    root->add_child(text_field("12", box, 80));
    canvas.render(renderer, *root);
    expect_ink_in_box(canvas, box);
}

// Frames drawn over the underlay (the kept picture of the lowest still units) equal frames drawn afresh
// by a renderer without history, exactly, while the top moves and the units below change, go and come.
TEST(UnderlayTest, FramesOverTheUnderlayEqualFramesDrawnAfresh)
{
    Renderer renderer(RendererOptions { nullptr, StillArt::Drawn });
    auto root = Container::create();
    Paint glow;
    glow.kind = Paint::Kind::Radial;
    glow.from = { 400, 240 };
    glow.to = { 420, 0 };
    glow.stops = { { 0, { 1, 0.8, 0.2, 1 } }, { 1, { 0.1, 0.2, 0.6, 1 } } };
    root->add_child(filled_rect(0, 0, 800, 480, glow));
    auto faded = Container::create(); // two overlapping children at half alpha: one alpha group
    faded->add_child(filled_rect(100, 100, 200, 150, Paint::solid({ 0, 1, 0, 1 }), 20));
    faded->add_child(filled_rect(180, 160, 200, 150, Paint::solid({ 1, 0, 0, 1 }), 20));
    faded->set_alpha(0.5);
    root->add_child(faded);
    root->add_child(text_field("12", Rect::from_xywh(450, 80, 200, 120), 90));
    auto top = filled_rect(0, 0, 90, 70, Paint::solid({ 0, 0, 1, 0.7 }), 12);
    root->add_child(top);

    Canvas kept(1.25);
    int most_underlaid = 0;
    for (int frame = 0; frame < 48; ++frame) {
        SCOPED_TRACE(frame);
        top->set_position({ 37.3 + frame * 13.7, 21.1 + frame * 7.9 });
        if (frame == 12) // a unit below changes: the underlay holds less until it stays still again
            faded->set_alpha(0.6);
        if (frame == 20) { // a new text where the old one was
            root->remove_child(*root->children()[2]);
            root->add_child_at(text_field("34", Rect::from_xywh(450, 80, 200, 120), 90), 2);
        }
        if (frame == 30)
            root->children()[0]->set_visible(false);
        kept.render(renderer, *root, { 0, 0, 0, 1 });
        most_underlaid = std::max(most_underlaid, renderer.last_frame().underlaid);
        Renderer fresh(RendererOptions { nullptr, StillArt::Drawn });
        Canvas afresh(1.25);
        afresh.render(fresh, *root, { 0, 0, 0, 1 });
        auto stride = cairo_image_surface_get_stride(kept.surface());
        ASSERT_EQ(std::memcmp(cairo_image_surface_get_data(kept.surface()), cairo_image_surface_get_data(afresh.surface()),
                      size_t(stride) * size_t(cairo_image_surface_get_height(kept.surface()))),
            0);
    }
    EXPECT_EQ(most_underlaid, 3); // all but the moving top
}

// A group too big to draw on its first moving frame, fading, turning and shrinking away in damaged repaints as the
// window and the page draw it: made at half resolution, then painted turned from there. It stays where drawing it
// puts it, at its alpha: flat parts match a full repaint, and only its edges (softer) may differ much.
TEST(MovingGroupTest, ABigGroupTurningAwayLooksLikeDrawingIt)
{
    Stage stage;
    auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    stage.set_root(root);
    auto board = Container::create();
    board->add_child(filled_rect(-300, -180, 600, 360, Paint::solid({ 1, 0.9, 0.3, 1 }), 30));
    board->add_child(filled_rect(-200, -120, 180, 140, Paint::solid({ 0.9, 0.1, 0.1, 1 })));
    for (int i = 0; i < 8; ++i) // thin bars: edges everywhere, where a misplaced picture shows at once
        board->add_child(filled_rect(40 + 28 * i, -150, 6, 300, Paint::solid({ 0.1, 0.2, 0.8, 1 })));
    board->set_position({ 400, 240 });
    root->add_child(board);
    double const scale = 3.2; // a 2560 x 1536 canvas: the board is over two megapixels
    Color const sky { 0.5, 0.8, 1, 1 };
    Renderer renderer(RendererOptions { nullptr, StillArt::Kept, {}, MovingArt::Resampled });
    Canvas kept(scale);
    auto draw = [&] {
        Damage damage = renderer.take_damage(stage);
        cairo_t* cr = cairo_create(kept.surface());
        if (damage.everything())
            renderer.render(stage.root(), cr, scale, sky);
        else
            renderer.render(stage.root(), cr, scale, sky, damage);
        cairo_destroy(cr);
        cairo_surface_flush(kept.surface());
    };
    draw();
    struct Step {
        double alpha, rotation, scale;
    };
    int coarse = 0, resampled = 0;
    for (auto step : { Step { 0.95, -0.5, 0.99 }, Step { 0.8, -3, 0.9 }, Step { 0.6, -7, 0.7 }, Step { 0.4, -11, 0.5 } }) {
        SCOPED_TRACE(step.rotation);
        board->set_alpha(step.alpha);
        board->set_rotation(step.rotation);
        board->set_scale(step.scale);
        stage.tick();
        draw();
        coarse += renderer.last_frame().coarse;
        resampled += renderer.last_frame().resampled;
        Renderer fresh(RendererOptions { nullptr, StillArt::Drawn });
        Canvas drawn(scale);
        drawn.render(fresh, stage.root(), sky);
        // Inside the yellow, the red and between the bars, a few device pixels from any edge.
        Matrix to_device = Matrix::scale(scale, scale) * board->local_matrix();
        for (Point p : { Point { -100, 100 }, Point { 250, 120 }, Point { -110, -50 }, Point { 2 + 40 + 28 * 3 + 11, 0 } }) {
            Point d = to_device.apply(p);
            EXPECT_TRUE(near(kept.at(int(d.x), int(d.y)), drawn.at(int(d.x), int(d.y)), 3)) << p.x << "," << p.y;
        }
        int far_off = 0;
        Rect kept_ink, drawn_ink; // where each picture is not the sky
        Rgba const sky_pixel { 128, 204, 255, 255 };
        for (int y = 0; y < 1536; y += 2)
            for (int x = 0; x < 2560; x += 2) {
                Rgba a = kept.at(x, y), b = drawn.at(x, y);
                far_off += std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) }) > 64;
                if (!near(a, sky_pixel, 8))
                    kept_ink.include(Point { double(x), double(y) });
                if (!near(b, sky_pixel, 8))
                    drawn_ink.include(Point { double(x), double(y) });
            }
        // Nothing cut off at its edges, nothing spilling past them.
        EXPECT_NEAR(kept_ink.min_x, drawn_ink.min_x, 4);
        EXPECT_NEAR(kept_ink.max_x, drawn_ink.max_x, 4);
        EXPECT_NEAR(kept_ink.min_y, drawn_ink.min_y, 4);
        EXPECT_NEAR(kept_ink.max_y, drawn_ink.max_y, 4);
        // Softer edges at half resolution: some 1,500 of these on the first frame; a picture a device pixel off: 3,000 and more.
        EXPECT_LT(far_off, 2000) << "pixels (of every fourth) far from drawing it";
    }
    EXPECT_EQ(coarse, 1);
    EXPECT_EQ(resampled, 4);
}

TEST(ScreenshotTest, WritesAPngOfTheStageAtTheScale)
{
    Renderer renderer;
    auto root = Container::create();
    root->add_child(filled_rect(0, 0, 400, 240, Paint::solid(red_color)));
    auto path = (std::filesystem::temp_directory_path() / "starcount-render-test.png").string();
    auto result = renderer.write_png(*root, { 1, 1, 1, 1 }, path, 1.5);
    ASSERT_FALSE(result.is_error()) << result.error();
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1200);
    EXPECT_EQ(cairo_image_surface_get_height(png), 720);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);

    auto bad = renderer.write_png(*root, { 1, 1, 1, 1 }, "/nonexistent-folder/shot.png");
    ASSERT_TRUE(bad.is_error());
    EXPECT_NE(bad.error().find("/nonexistent-folder/shot.png"), std::string::npos);
    EXPECT_TRUE(renderer.write_png(*root, { 1, 1, 1, 1 }, path, 0).is_error());
}

// A small scene of buttons, a gradient sky, a rotated tinted star and strokes.
std::shared_ptr<Container> shapes_scene()
{
    auto root = Container::create();
    Paint sky;
    sky.kind = Paint::Kind::Linear;
    sky.from = { 0, 0 };
    sky.to = { 0, 480 };
    sky.stops = { { 0, Color::from_rgb(0x5ab8f5) }, { 1, Color::from_rgb(0xdff3ff) } };
    root->add_child(filled_rect(0, 0, 800, 480, sky));

    ArtItem button;
    button.path.add_ellipse(0, 0, 70, 70);
    button.fill = Paint::solid(Color::from_rgb(0xff7043));
    button.stroke = StrokeStyle { Paint::solid({ 1, 1, 1, 1 }), 10, LineCap::Round, LineJoin::Round };
    auto button_art = std::make_shared<ArtList const>(ArtList { button });
    for (int i = 0; i < 3; ++i) {
        auto b = Shape::create(button_art);
        b->set_position({ 150.0 + 250 * i, 140 });
        b->set_scale(1 - 0.2 * i);
        if (i == 1)
            b->set_color_transform(ColorTransform::tint(0x66bb6a));
        root->add_child(b);
    }

    ArtItem star;
    for (int k = 0; k < 10; ++k) {
        double angle = -M_PI / 2 + k * M_PI / 5;
        double r = k % 2 ? 30 : 70;
        Point p { r * std::cos(angle), r * std::sin(angle) };
        if (k == 0)
            star.path.move_to(p);
        else
            star.path.line_to(p);
    }
    star.path.close();
    star.fill = Paint::solid(Color::from_rgb(0xffd54f));
    star.stroke = StrokeStyle { Paint::solid(Color::from_rgb(0xe65100)), 6, LineCap::Round, LineJoin::Miter };
    auto s = Shape::create(std::make_shared<ArtList const>(ArtList { star }));
    s->set_position({ 400, 350 });
    s->set_rotation(20);
    root->add_child(s);

    auto pen = Shape::create();
    pen->line_style(18, 0x3949ab);
    pen->move_to({ 60, 420 });
    pen->line_to({ 200, 330 });
    pen->line_to({ 260, 440 });
    root->add_child(pen);
    return root;
}

TEST(ReferenceImageTest, ShapesScene)
{
    Renderer renderer;
    Canvas canvas(0.5);
    auto root = shapes_scene();
    canvas.render(renderer, *root);
    auto message = compare_with_reference(canvas.surface(), "shapes", 6, 20);
    EXPECT_TRUE(message.empty()) << message;
}

TEST(ReferenceImageTest, OutlinedNumerals)
{
    Renderer renderer;
    Canvas canvas(0.5);
    auto root = Container::create();
    auto add = [&](std::string text, Rect box, uint32_t fill, uint32_t outline) {
        auto field = text_field(std::move(text), box, 80);
        TextStyle style = field->style();
        style.weight = FontWeight::Bold;
        style.color = Color::from_rgb(fill);
        style.outline = Color::from_rgb(outline);
        style.outline_width = 4;
        field->set_style(style);
        root->add_child(field);
    };
    add("\u0661\u0662\u0663", Rect::from_xywh(40, 140, 340, 200), 0xffd54f, 0x6d4c41);
    add("123", Rect::from_xywh(420, 140, 340, 200), 0x4fc3f7, 0x01579b);
    canvas.render(renderer, *root, Color::from_rgb(0xfff8e1));
    // Glyph edges are where FreeType versions differ: a wider tolerance at the edges.
    auto message = compare_with_reference(canvas.surface(), "numerals", 24, 60);
    EXPECT_TRUE(message.empty()) << message;
}

}
}
