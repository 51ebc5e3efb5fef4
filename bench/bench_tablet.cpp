// Frames of the app's busy screens in a tablet's window (2560 x 1600 device pixels, the stage letterboxed in it),
// drawn as the web page and the desktop window draw them: a whole frame when the screen is reached, then after
// every tick only the damage onto the frame before. Reports the median, 95th percentile and largest frame time
// over each busy stretch. STARCOUNT_BENCH_SIZE=WxH draws another window size.
#include "app/desktop/StageView.h"
#include "app/driver/Driver.h"
#include "platform/cairo/Renderer.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace sc;
using app::Driver;
using app::DriverOptions;

struct Screen {
    char const* name;
    std::vector<std::string> lines; // from launch to the moment measured
    int ticks;                      // ticks measured from there
    // Drawn as the window draws before the measured ticks: a count of ticks, each drawn, or a line for the driver.
    // Empty: the renderer starts at the moment measured (nothing of the screen kept yet).
    std::vector<std::string> drawn {};
};

std::vector<std::string> const to_board { "tick", "tap button_1", "tick", "tap button_1", "until frame = Scene_1 1 THE_Main_NUMBERS" };
std::vector<std::string> const to_praise { "tick", "tap button_2", "tick", "tap button_2", "tick", "tap Answer", "tap 400,246" };

std::vector<Screen> screens()
{
    auto glide = to_praise;
    for (auto const* line : { "until obj button_next ~ visible=true.*", "tick 60", "tap @Gift" })
        glide.push_back(line);
    auto lesson = to_board;
    for (auto const* line : { "tap Arabic_Board/Number_3", "until frame = Scene_1 121 NUMBER_3", "until obj Symbol108_326 ~ .* frame=22",
             "tap Symbol108_326/G1", "tick 30", "tap Symbol108_326/G2", "tick 30", "tap Symbol108_326/G3", "until sounds ~ ta_([2-9]|10)",
             "tick 60", "tap @Gift", "tap palette_9", "tap Colo_Book/R4" })
        lesson.push_back(line);
    auto change = to_board;
    change.push_back("tap Arabic_Board/Number_3");
    // The window has drawn the board since it came in: its art is kept as the change starts.
    std::vector<std::string> board_in(to_board.begin(), to_board.end() - 1);
    return {
        { "praise_stars", to_praise, 60 },
        { "sticker_glide", glide, 60 },
        { "exit_panel", { "tick", "tap button_x" }, 60 },
        { "rocket_flight", { "tick 5", "tap button_1", "tick", "tap button_9", "tick", "tap Answer" }, 60 },
        { "colouring_sparkles", lesson, 30 },
        { "board_to_lesson", change, 40 },
        { "board_to_lesson_drawn", board_in, 40, { "until frame = Scene_1 1 THE_Main_NUMBERS", "60", "tap Arabic_Board/Number_3" } },
    };
}

void window_size(int& width, int& height)
{
    width = 2560;
    height = 1600;
    if (char const* size = std::getenv("STARCOUNT_BENCH_SIZE"))
        std::sscanf(size, "%dx%d", &width, &height);
}

void BM_TabletFrames(benchmark::State& state, Screen const& screen)
{
    int width, height;
    window_size(width, height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    std::vector<double> times;
    double whole = 0; // the largest whole frame drawn before the ticks measured (a screen's first)
    for (auto _ : state) {
        DriverOptions options;
        options.ads = false;
        Driver driver(options);
        if (!driver.ok())
            throw std::runtime_error(driver.launch_error());
        for (auto const& line : screen.lines)
            driver.run(line);
        auto& app = driver.app();
        // As the window and the page draw (still art kept, moving art resampled), or as STARCOUNT_BENCH_ART says:
        // drawn (everything drawn afresh), kept (still art kept, moving art drawn).
        std::string art = std::getenv("STARCOUNT_BENCH_ART") ? std::getenv("STARCOUNT_BENCH_ART") : "";
        Renderer renderer(RendererOptions { nullptr, art == "drawn" ? StillArt::Drawn : StillArt::Kept, {},
            art.empty() ? MovingArt::Resampled : MovingArt::Drawn });
        // STARCOUNT_BENCH_CLOCK=cpu: the thread's CPU time rather than the wall clock, steadier on a busy machine.
        bool cpu_clock = std::getenv("STARCOUNT_BENCH_CLOCK") && std::string(std::getenv("STARCOUNT_BENCH_CLOCK")) == "cpu";
        auto now_ms = [cpu_clock] {
            if (cpu_clock) {
                timespec t {};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
            }
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
        renderer.take_damage(app.stage());
        double first = now_ms();
        app::draw_window_frame(cr, width, height, app.stage().size(), renderer, app.root_clip(), app.content().background, nullptr);
        cairo_surface_flush(surface);
        whole = std::max(whole, now_ms() - first);
        auto draw = [&] {
            Damage damage = renderer.take_damage(app.stage());
            if (damage.everything())
                app::draw_window_frame(cr, width, height, app.stage().size(), renderer, app.root_clip(), app.content().background, nullptr);
            else if (!damage.is_empty())
                app::draw_window_damage(cr, width, height, app.stage().size(), renderer, app.root_clip(), app.content().background, nullptr, damage);
            cairo_surface_flush(surface);
            return damage;
        };
        for (auto const& line : screen.drawn) {
            if (line.starts_with("until ")) {
                // Ticked and drawn until the driver's condition holds.
                for (int guard = 0; guard < 3000 && driver.run_line("expect " + line.substr(6)).status != app::LineResult::Status::Ok; ++guard) {
                    app.tick();
                    double start = now_ms();
                    // The screen's first frame, drawn whole.
                    if (draw().everything())
                        whole = std::max(whole, now_ms() - start);
                }
            } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
                for (int i = 0, n = std::atoi(line.c_str()); i < n; ++i) {
                    app.tick();
                    draw();
                }
            } else {
                driver.run(line);
            }
        }
        for (int i = 0; i < screen.ticks; ++i) {
            app.tick();
            double start = now_ms();
            Damage damage = draw();
            times.push_back(now_ms() - start);
            if (std::getenv("STARCOUNT_BENCH_TRACE")) {
                double area = 0;
                for (auto const& b : renderer.damaged_pixels(damage, cr, app::fit(width, height, app.stage().size()).scale))
                    area += double(b.width) * b.height;
                auto const& counts = renderer.last_frame();
                std::fprintf(stderr, "%s tick %d: %.2f ms, %s%.0f%% of the window, underlaid %d, groups %d, kept painted %d made %d resampled %d\n", screen.name, i, times.back(),
                    damage.everything() ? "everything, " : "", 100 * area / (double(width) * height), counts.underlaid, counts.groups, counts.cached_painted, counts.cached_rendered, counts.resampled);
            }
        }
        double total = 0;
        for (double t : times)
            total += t;
        state.SetIterationTime(total / 1000.0 / std::max<size_t>(times.size(), 1) * screen.ticks);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
        state.counters["max_ms"] = times.back();
    }
    if (whole > 0)
        state.counters["whole_ms"] = whole;
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

[[maybe_unused]] bool const registered = [] {
    for (auto const& s : screens())
        benchmark::RegisterBenchmark((std::string("BM_TabletFrames/") + s.name).c_str(), BM_TabletFrames, s)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}
