// Frames and ticks of the app's busiest screens at 1920 x 1080: a full repaint, a repaint of the damage only
// (onto the picture before), and one tick, each on the screen as the headless driver reaches it.
#include "app/driver/Driver.h"
#include "platform/cairo/Renderer.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace sc;
using app::Driver;
using app::DriverOptions;

constexpr int width = 1920;
constexpr int height = 1080;
double const scale = 1920.0 / 800.0;
Color const background { 0, 0, 0, 1 };

struct Screen {
    char const* name;
    std::vector<std::string> lines; // from launch to the moment measured
    int window;                     // ticks the screen stays busy from there; then it is reached afresh
};

std::vector<std::string> const to_lesson { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS",
    "tap Arabic_Board/Number_3", "until frame = Scene_1 121 NUMBER_3", "until obj Symbol108_326 ~ .* frame=22", "tap Symbol108_326/G1",
    "tick 30", "tap Symbol108_326/G2", "tick 30", "tap Symbol108_326/G3", "until sounds ~ ta_([2-9]|10)" };

std::vector<Screen> screens()
{
    std::vector<std::string> colouring = to_lesson;
    for (auto const* line : { "tick 60", "tap @Gift", "tap palette_9", "tap Colo_Book/R4" })
        colouring.push_back(line);
    return {
        { "board", { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS" }, 60 },
        { "lesson_gift", to_lesson, 40 },
        { "colouring_sparkles", colouring, 30 },
        { "random_sum_flight", { "tick", "tap button_2", "tick", "tap button_4", "tick", "tap Answer", "tap 400,246" }, 20 },
    };
}

// The app on one screen, with a picture of its last frame and the renderers that drew it.
struct OnScreen {
    Screen screen;
    std::unique_ptr<Driver> driver;
    cairo_surface_t* surface { cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height) };
    cairo_t* cr { cairo_create(surface) };
    int ticks { 0 };

    explicit OnScreen(Screen s)
        : screen(std::move(s))
    {
        reach();
    }
    ~OnScreen()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    void reach()
    {
        DriverOptions options;
        options.ads = false;
        driver = std::make_unique<Driver>(options);
        if (!driver->ok())
            throw std::runtime_error(driver->launch_error());
        for (auto const& line : screen.lines)
            driver->run(line);
        auto& renderer = driver->app().renderer();
        renderer.take_damage(driver->stage());
        renderer.render(driver->stage().root(), cr, scale, background);
        ticks = 0;
    }

    // Past the busy stretch the screen is reached again, outside the timing.
    void keep_busy(benchmark::State& state)
    {
        if (ticks < screen.window)
            return;
        state.PauseTiming();
        reach();
        state.ResumeTiming();
    }
};

// Kept out of line so a profiler can count exactly the ticks measured (callgrind --toggle-collect).
[[gnu::noinline]] void measured_tick(Stage& stage) { stage.tick(); }

// Ten busy stretches of each screen (reaching one takes far longer than the stretch itself), or as many
// iterations as STARCOUNT_BENCH_ITERATIONS says (for a profiler).
void fixed_iterations(benchmark::internal::Benchmark* b, Screen const& s)
{
    char const* n = std::getenv("STARCOUNT_BENCH_ITERATIONS");
    b->Iterations(n ? std::atoll(n) : 10 * s.window);
}

void BM_FullFrame(benchmark::State& state, Screen const& screen)
{
    OnScreen on(screen);
    for (auto _ : state) {
        on.keep_busy(state);
        auto& renderer = on.driver->app().renderer(); // a fresh app after each stretch
        state.PauseTiming();
        measured_tick(on.driver->stage());
        ++on.ticks;
        renderer.take_damage(on.driver->stage());
        state.ResumeTiming();
        renderer.render(on.driver->stage().root(), on.cr, scale, background);
    }
    state.SetLabel("1920x1080");
}

void BM_DamagedFrame(benchmark::State& state, Screen const& screen)
{
    OnScreen on(screen);
    double area = 0;
    for (auto _ : state) {
        on.keep_busy(state);
        auto& renderer = on.driver->app().renderer();
        state.PauseTiming();
        measured_tick(on.driver->stage());
        ++on.ticks;
        state.ResumeTiming();
        Damage damage = renderer.take_damage(on.driver->stage());
        renderer.render(on.driver->stage().root(), on.cr, scale, background, damage);
        for (auto const& r : damage.rects())
            area += r.width() * r.height();
    }
    state.counters["damaged_share"] = area / double(std::max<int64_t>(state.iterations(), 1)) / (800.0 * 480.0);
    state.SetLabel("1920x1080");
}

void BM_Tick(benchmark::State& state, Screen const& screen)
{
    OnScreen on(screen);
    for (auto _ : state) {
        on.keep_busy(state);
        measured_tick(on.driver->stage());
        ++on.ticks;
    }
}

[[maybe_unused]] bool const registered = [] {
    for (auto const& s : screens()) {
        fixed_iterations(benchmark::RegisterBenchmark((std::string("BM_FullFrame/") + s.name).c_str(), BM_FullFrame, s)->Unit(benchmark::kMicrosecond), s);
        fixed_iterations(benchmark::RegisterBenchmark((std::string("BM_DamagedFrame/") + s.name).c_str(), BM_DamagedFrame, s)->Unit(benchmark::kMicrosecond), s);
        fixed_iterations(benchmark::RegisterBenchmark((std::string("BM_Tick/") + s.name).c_str(), BM_Tick, s), s);
    }
    return true;
}();

}
