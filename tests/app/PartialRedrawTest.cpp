// Repainting only the damage: after every tick of every driver script, the picture kept up to date by damaged
// repaints equals a full repaint of the same tree: pixel for pixel with still art drawn afresh, and nearly so with
// still art kept as bitmaps and the repaints clipped to their boxes; with moving art painted from its resampled
// bitmap too (as the window and the page draw), nearly so everywhere but where the frame just painted such art.
#include "ScriptOptions.h"
#include "app/driver/Driver.h"
#include "platform/cairo/Renderer.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace sc;
using app::Driver;
using app::DriverOptions;
using app::LineResult;

namespace fs = std::filesystem;

int channel_difference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

// A fractional scale, so damaged boxes have to be rounded out to whole device pixels.
constexpr double default_scale = 1.25;
Color const background { 0, 0, 0, 1 };

struct Picture {
    explicit Picture(double scale)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(800 * scale), int(480 * scale)))
        , cr(cairo_create(surface))
    {
    }
    ~Picture()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    unsigned char const* row(int y) const
    {
        cairo_surface_flush(surface);
        return cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    cairo_surface_t* surface;
    cairo_t* cr;
};

// How far the kept picture may be from a full repaint: exactly equal, or off in a few scattered pixels where a
// box's edge cuts a gradient or a scaled picture (pixman steps those along a row from where the row's span starts):
// measured up to 13 levels on 0.01 % of the pixels, allowed 16 on 0.2 % (the share the browser tests allow).
struct Tolerance {
    int max_difference { 0 };
    double max_share_over_2 { 0 };
};

// Keeps one picture up to date with damaged repaints and compares it with a full repaint after every tick.
class Comparison {
public:
    Comparison(Driver& driver, StillArt still_art, MovingArt moving_art, Tolerance tolerance, double scale = default_scale)
        : m_driver(driver)
        , m_partial_renderer(RendererOptions { nullptr, still_art, {}, moving_art })
        , m_tolerance(tolerance)
        , m_scale(scale)
        , m_partial(scale)
        , m_full(scale)
    {
    }

    // Empty when both pictures agree; else what differs (and both pictures are written out).
    std::string check(std::string const& where)
    {
        auto& stage = m_driver.app().stage();
        Damage damage = m_partial_renderer.take_damage(stage);
        m_partial_renderer.render(stage.root(), m_partial.cr, m_scale, background, damage);
        m_full_renderer.render(stage.root(), m_full.cr, m_scale, background);
        m_coarse += m_partial_renderer.last_frame().coarse;
        ++m_frames;
        int differing = 0, over_2 = 0;
        int most = 0;
        Rect box;
        auto const& resampled = m_partial_renderer.resampled_pixels();
        m_resampled += resampled.size();
        auto excused = [&](int x, int y) {
            return std::any_of(resampled.begin(), resampled.end(), [&](PixelBox const& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; });
        };
        for (int y = 0; y < m_full.height(); ++y) {
            auto const* a = reinterpret_cast<uint32_t const*>(m_partial.row(y));
            auto const* b = reinterpret_cast<uint32_t const*>(m_full.row(y));
            if (std::memcmp(a, b, size_t(m_full.width()) * 4) == 0)
                continue;
            for (int x = 0; x < m_full.width(); ++x)
                if (a[x] != b[x] && !excused(x, y)) {
                    ++differing;
                    int d = channel_difference(a[x], b[x]);
                    over_2 += d > 2;
                    most = std::max(most, d);
                    box.include(Point { double(x), double(y) });
                }
        }
        double share = double(over_2) / (double(m_full.width()) * m_full.height());
        if (differing == 0 || (most <= m_tolerance.max_difference && share <= m_tolerance.max_share_over_2))
            return {};
        std::string name = "partial_redraw_" + std::to_string(m_frames);
        cairo_surface_write_to_png(m_partial.surface, (name + "_partial.png").c_str());
        cairo_surface_write_to_png(m_full.surface, (name + "_full.png").c_str());
        std::ostringstream out;
        out << where << ": " << differing << " pixels differ (by up to " << most << " levels, " << over_2 << " by more than 2) within x " << box.min_x << ".." << box.max_x << ", y " << box.min_y << ".."
            << box.max_y << " (pictures " << name << "_*.png); repainted:";
        for (auto const& b : m_partial_renderer.damaged_pixels(damage, m_partial.cr, m_scale))
            out << " " << b.x << "," << b.y << " " << b.width << "x" << b.height;
        return out.str();
    }

    int frames() const { return m_frames; }
    size_t resampled() const { return m_resampled; }
    // Big moving groups made at half resolution.
    int coarse() const { return m_coarse; }
    // Nothing painted resampled waits to be painted exactly.
    bool settled() const { return m_partial_renderer.resampled_pixels().empty(); }

private:
    Driver& m_driver;
    Renderer m_partial_renderer;
    // Still art drawn afresh each time: the picture a frame should show.
    Renderer m_full_renderer { RendererOptions { nullptr, StillArt::Drawn } };
    Tolerance m_tolerance;
    double m_scale;
    Picture m_partial;
    Picture m_full;
    int m_frames { 0 };
    int m_coarse { 0 };
    size_t m_resampled { 0 };
};

std::vector<std::string> words_of(std::string const& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

DriverOptions options_of(fs::path const& script)
{
    std::string unknown;
    auto options = sc::app::testing::script_options(script, unknown);
    if (!options) {
        ADD_FAILURE() << script << ": option " << unknown << " is not known to this test";
        return {};
    }
    return *options;
}

// Runs a script line by line, one tick at a time, checking the pictures after every tick.
// How many pieces of art the repaints painted resampled goes to `resampled`.
void run_script(fs::path const& script, StillArt still_art, MovingArt moving_art, Tolerance tolerance, size_t* resampled = nullptr)
{
    auto options = options_of(script);
    Driver driver(options);
    ASSERT_TRUE(driver.ok()) << driver.launch_error();
    Comparison comparison(driver, still_art, moving_art, tolerance);
    ASSERT_EQ(comparison.check("launch"), "");
    std::ifstream in(script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string where = script.filename().string() + ":" + std::to_string(number);
        // A comment starts at a '#' that begins a word ("$container/#-1" is a target).
        auto code = line;
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                code = line.substr(0, i);
                break;
            }
        auto words = words_of(code);
        if (words.empty())
            continue;
        if (words[0] == "tick") {
            int n = words.size() > 1 ? std::stoi(words[1]) : 1;
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(driver.run_line("tick").status, LineResult::Status::Ok);
                // A long wait (minutes of play on a still screen) is checked every second in its middle stretch;
                // its first ten seconds and its last five, where things settle and start again, every tick.
                bool middle = i >= 300 && i < n - 150;
                if (!middle || i % 30 == 0) {
                    ASSERT_EQ(comparison.check(where), "");
                }
            }
            continue;
        }
        if (words[0] == "until") {
            // QUERY = VALUE [MAX]: ticked here one at a time, asking the driver's own expect in between.
            auto condition = code.substr(code.find("until") + 5);
            int max_ticks = 300;
            bool plain = std::find(words.begin(), words.end(), "=") != words.end();
            size_t op = std::find_if(words.begin(), words.end(), [](auto const& w) { return w == "=" || w == "~"; }) - words.begin();
            if (plain && words.size() >= op + 3 && words.back().find_first_not_of("0123456789") == std::string::npos) {
                max_ticks = std::stoi(words.back());
                condition = condition.substr(0, condition.rfind(words.back()));
            }
            int ticks = 0;
            while (driver.run_line("expect" + condition).status != LineResult::Status::Ok) {
                ASSERT_LT(ticks++, max_ticks) << where << ": not reached";
                ASSERT_EQ(driver.run_line("tick").status, LineResult::Status::Ok);
                ASSERT_EQ(comparison.check(where), "");
            }
            continue;
        }
        auto result = driver.run_line(code);
        if (result.status == LineResult::Status::Quit)
            break;
        ASSERT_EQ(result.status, LineResult::Status::Ok) << where << ": " << result.message;
        // Taps and keys change the tree between ticks; the window draws them at its next frame.
        ASSERT_EQ(comparison.check(where), "");
    }
    EXPECT_GT(comparison.frames(), 1);
    if (resampled)
        *resampled = comparison.resampled();
}

std::vector<std::string> scripts()
{
    std::vector<std::string> found;
    for (auto const& script : sc::app::testing::driver_scripts())
        found.push_back(fs::relative(script, fs::path(STARCOUNT_TEST_DATA) / "scripts").string());
    return found;
}

class PartialRedraw : public testing::TestWithParam<std::string> { };

TEST_P(PartialRedraw, EqualsAFullRedrawAfterEveryTick)
{
    run_script(fs::path(STARCOUNT_TEST_DATA) / "scripts" / GetParam(), StillArt::Drawn, MovingArt::Drawn, Tolerance {});
}

TEST_P(PartialRedraw, WithKeptArtStaysWithinTheBrowserTolerance)
{
    run_script(fs::path(STARCOUNT_TEST_DATA) / "scripts" / GetParam(), StillArt::Kept, MovingArt::Drawn, Tolerance { 16, 0.002 });
}

// Moving art resampled: only where this frame painted it may the picture differ more; everywhere else, art that
// was resampled before and has stopped since was painted again as drawing it does.
TEST_P(PartialRedraw, WithMovingArtResampledSettlesOnceItStops)
{
    size_t resampled = 0;
    run_script(fs::path(STARCOUNT_TEST_DATA) / "scripts" / GetParam(), StillArt::Kept, MovingArt::Resampled, Tolerance { 16, 0.002 }, &resampled);
    RecordProperty("resampled", std::to_string(resampled));
}

// At a tablet's resolution the board, fading, turning and shrinking away when a number is chosen, is a group too big
// to draw whole on its first moving frame: it is made at half its resolution and painted resampled (turned at half
// resolution, then scaled up). Only its own boxes may differ meanwhile, and once the lesson stands the picture is a
// full one.
TEST(PartialRedrawAtTabletSize, ABigGroupMovingAwaySettlesOnceItIsGone)
{
    DriverOptions options;
    options.ads = false;
    Driver driver(options);
    ASSERT_TRUE(driver.ok()) << driver.launch_error();
    for (auto const* line : { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS", "tick 30" })
        ASSERT_EQ(driver.run_line(line).status, LineResult::Status::Ok) << line;
    Comparison comparison(driver, StillArt::Kept, MovingArt::Resampled, Tolerance { 16, 0.002 }, 3.2);
    ASSERT_EQ(comparison.check("board"), "");
    ASSERT_EQ(driver.run_line("tap Arabic_Board/Number_3").status, LineResult::Status::Ok);
    for (int i = 0; i < 45; ++i) {
        ASSERT_EQ(driver.run_line("tick").status, LineResult::Status::Ok);
        ASSERT_EQ(comparison.check("tick " + std::to_string(i + 1) + " after the tap"), "");
    }
    EXPECT_GT(comparison.coarse(), 0);
    EXPECT_GT(comparison.resampled(), size_t(5));
    EXPECT_TRUE(comparison.settled());
}

INSTANTIATE_TEST_SUITE_P(Scripts, PartialRedraw, testing::ValuesIn(scripts()), [](auto const& info) {
    std::string name = info.param.substr(0, info.param.size() - 3);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

}
