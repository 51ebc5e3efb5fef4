// The desktop app's costs: start to the first home frame (in process, and the real window under X), full 1920 x 1080
// window frames of the home screen and of busy screens, damaged frames, the per-tick redraw check (taking the damage), and CPU use of the idle window.
// The window figures need an X display (run bench/bench_desktop.sh, which provides one with Xvfb).
#include "app/desktop/StageView.h"
#include "app/driver/Driver.h"
#include "platform/cairo/Renderer.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace sc;
using Clock = std::chrono::steady_clock;

struct Surface {
    Surface(int w, int h)
        : width(w)
        , height(h)
        , surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h))
        , cr(cairo_create(surface))
    {
    }
    ~Surface()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

void draw(Surface& target, Renderer& renderer, app::Driver& driver)
{
    app::draw_window_frame(target.cr, target.width, target.height, driver.app().stage().size(), renderer, driver.root(),
        driver.app().content().background, nullptr);
    cairo_surface_flush(target.surface);
}

// Screens by the driver lines that reach them from a fresh launch.
struct Screen {
    char const* name;
    std::vector<char const*> lines;
};
Screen const screens[] = {
    { "home", { "tick 10" } },
    { "number board", { "tick", "tap button_1", "tick", "tap button_1", "until frame ~ Scene_1 1 .*", "tick 10" } },
    { "lesson of 3", { "tick", "tap button_1", "tick", "tap button_1", "until frame ~ Scene_1 1 .*", "tap Arabic_Board/Number_3", "until frame = Scene_1 121 NUMBER_3", "tick 20" } },
};

bool reach(benchmark::State& state, app::Driver& driver, Screen const& screen)
{
    if (!driver.ok()) {
        state.SkipWithError(("the app could not start: " + driver.launch_error()).c_str());
        return false;
    }
    for (char const* line : screen.lines) {
        auto result = driver.run_line(line);
        if (result.status != app::LineResult::Status::Ok) {
            state.SkipWithError((std::string(screen.name) + ": '" + line + "' failed: " + result.message).c_str());
            return false;
        }
    }
    return true;
}

// Launch (content loaded, app built), the first tick (the home screen) and its first frame from a fresh renderer.
void BM_LaunchToFirstHomeFrame(benchmark::State& state)
{
    Surface target(1920, 1080);
    for (auto _ : state) {
        app::Driver driver;
        Renderer renderer;
        if (!reach(state, driver, { "home", { "tick" } }))
            return;
        draw(target, renderer, driver);
    }
}
BENCHMARK(BM_LaunchToFirstHomeFrame)->Unit(benchmark::kMillisecond);

// A full 1920 x 1080 window frame (stage at 2.25, letterboxed) with warm caches: what every redraw costs.
void BM_WindowFrame1080(benchmark::State& state)
{
    auto const& screen = screens[state.range(0)];
    app::Driver driver;
    if (!reach(state, driver, screen))
        return;
    Renderer renderer;
    Surface target(1920, 1080);
    draw(target, renderer, driver);
    for (auto _ : state)
        draw(target, renderer, driver);
    state.SetLabel(screen.name);
}
BENCHMARK(BM_WindowFrame1080)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A tick and the frame it damages at 1920 x 1080, repainted onto the previous picture: what the window draws
// while a screen animates.
void BM_DamagedFrame1080(benchmark::State& state)
{
    auto const& screen = screens[state.range(0)];
    app::Driver driver;
    if (!reach(state, driver, screen))
        return;
    Renderer renderer(RendererOptions { nullptr, StillArt::Drawn });
    Surface target(1920, 1080);
    auto& stage = driver.app().stage();
    auto view = app::fit(target.width, target.height, stage.size());
    renderer.take_damage(stage);
    draw(target, renderer, driver);
    for (auto _ : state) {
        state.PauseTiming();
        driver.app().tick();
        state.ResumeTiming();
        Damage damage = renderer.take_damage(stage);
        cairo_save(target.cr);
        cairo_translate(target.cr, view.x, view.y);
        renderer.render(driver.root(), target.cr, view.scale, driver.app().content().background, damage);
        cairo_restore(target.cr);
        cairo_surface_flush(target.surface);
    }
    state.SetLabel(screen.name);
}
BENCHMARK(BM_DamagedFrame1080)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same frame from a renderer that has not seen the screen (what a change of screen costs at most).
void BM_WindowFrame1080Cold(benchmark::State& state)
{
    auto const& screen = screens[state.range(0)];
    app::Driver driver;
    if (!reach(state, driver, screen))
        return;
    Surface target(1920, 1080);
    for (auto _ : state) {
        Renderer renderer;
        draw(target, renderer, driver);
    }
    state.SetLabel(screen.name);
}
BENCHMARK(BM_WindowFrame1080Cold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// What the window does every tick to see whether to redraw: taking the stage's damage after the tick.
void BM_RedrawCheck(benchmark::State& state)
{
    auto const& screen = screens[state.range(0)];
    app::Driver driver;
    if (!reach(state, driver, screen))
        return;
    Renderer renderer;
    auto& stage = driver.app().stage();
    for (auto _ : state) {
        state.PauseTiming();
        driver.app().tick();
        state.ResumeTiming();
        benchmark::DoNotOptimize(renderer.take_damage(stage));
    }
    state.SetLabel(screen.name);
}
BENCHMARK(BM_RedrawCheck)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// --- the real window ------------------------------------------------------------------------------------------------

// The starcount window as a child process with its standard error on a pipe.
class WindowProcess {
public:
    static std::optional<WindowProcess> start(std::string& why)
    {
        if (!std::getenv("DISPLAY")) {
            why = "no X display: run bench/bench_desktop.sh, or set DISPLAY";
            return std::nullopt;
        }
        WindowProcess p;
        char folder[] = "/tmp/bench_desktop.XXXXXX";
        if (!mkdtemp(folder)) {
            why = "no temporary folder";
            return std::nullopt;
        }
        p.m_folder = folder;
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) {
            why = "no pipe";
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        // The mixer runs as with a sound card, writing to nowhere at the device's pace.
        env.emplace_back("SDL_AUDIODRIVER=disk");
        env.emplace_back("SDL_DISKAUDIOFILE=/dev/null");
        env.emplace_back("STARCOUNT_REPORT_FIRST_FRAME=1");
        std::vector<std::string> args = { STARCOUNT_EXE, "--windowed", "--data-dir", p.m_folder + "/data", "--settings", p.m_folder + "/none.json" };
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> out;
            for (auto& s : v)
                out.push_back(s.data());
            out.push_back(nullptr);
            return out;
        };
        auto argv = pointers(args);
        auto envp = pointers(env);
        p.m_started = Clock::now();
        int spawned = posix_spawn(&p.m_pid, STARCOUNT_EXE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_fds[1]);
        p.m_stderr = pipe_fds[0];
        if (spawned != 0) {
            why = std::string("could not start " STARCOUNT_EXE ": ") + std::strerror(spawned);
            p.m_pid = 0;
            return std::nullopt;
        }
        return p;
    }

    WindowProcess(WindowProcess&& other) noexcept { *this = std::move(other); }
    WindowProcess& operator=(WindowProcess&& other) noexcept
    {
        std::swap(m_pid, other.m_pid);
        std::swap(m_stderr, other.m_stderr);
        std::swap(m_folder, other.m_folder);
        m_started = other.m_started;
        return *this;
    }
    ~WindowProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
        if (m_stderr >= 0)
            close(m_stderr);
        if (!m_folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_folder, ec);
        }
    }

    // Waits for the app's first-frame line; returns the time from the spawn to reading it, and the app's own figure.
    std::optional<double> wait_first_frame(double& app_ms, std::string& why)
    {
        std::string text;
        auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            pollfd fd { m_stderr, POLLIN, 0 };
            if (poll(&fd, 1, 100) <= 0)
                continue;
            char buffer[4096];
            ssize_t n = read(m_stderr, buffer, sizeof buffer);
            if (n <= 0) {
                why = "the app ended before its first frame: " + text;
                return std::nullopt;
            }
            text.append(buffer, static_cast<size_t>(n));
            auto at = text.find("first frame shown ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                double elapsed = std::chrono::duration<double>(Clock::now() - m_started).count();
                app_ms = std::strtod(text.c_str() + at + std::strlen("first frame shown "), nullptr);
                return elapsed;
            }
        }
        why = "no first frame within 20 s: " + text;
        return std::nullopt;
    }

    // User plus system CPU time of the whole process (every thread), in seconds.
    double cpu_seconds() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
        std::string line;
        std::getline(in, line);
        // Fields after the command name (which is in parentheses and may hold spaces): utime is the 12th, stime the 13th.
        auto close_paren = line.rfind(')');
        if (close_paren == std::string::npos)
            return -1;
        std::istringstream fields(line.substr(close_paren + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i == 12)
                utime = std::strtod(field.c_str(), nullptr);
            if (i == 13)
                stime = std::strtod(field.c_str(), nullptr);
        }
        return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Keeps reading the app's standard error so it never blocks on a full pipe.
    void drain_for(std::chrono::milliseconds time)
    {
        auto end = Clock::now() + time;
        while (Clock::now() < end) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd fd { m_stderr, POLLIN, 0 };
            if (poll(&fd, 1, static_cast<int>(std::max<long long>(left, 1))) > 0) {
                char buffer[4096];
                if (read(m_stderr, buffer, sizeof buffer) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(left));
            }
        }
    }

private:
    WindowProcess() = default;
    pid_t m_pid { 0 };
    int m_stderr { -1 };
    std::string m_folder;
    Clock::time_point m_started;
};

// From starting the process to the home screen's first frame presented in its window (measured by this program at
// the app's report; `app_ms` is the app's own figure from the start of its main function).
void BM_WindowStartToFirstFrame(benchmark::State& state)
{
    double app_total = 0;
    for (auto _ : state) {
        std::string why;
        auto process = WindowProcess::start(why);
        if (!process) {
            state.SkipWithError(why.c_str());
            return;
        }
        double app_ms = 0;
        auto seconds = process->wait_first_frame(app_ms, why);
        if (!seconds) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(*seconds);
        app_total += app_ms;
    }
    state.counters["app_ms"] = benchmark::Counter(app_total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// CPU use of the window showing the home screen with nobody touching it, over 10 s (after 1 s to settle: the
// banner arrives a few ticks after start).
void BM_WindowIdleCpu(benchmark::State& state)
{
    for (auto _ : state) {
        std::string why;
        auto process = WindowProcess::start(why);
        double app_ms = 0;
        if (!process || !process->wait_first_frame(app_ms, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        process->drain_for(std::chrono::seconds(1));
        double before = process->cpu_seconds();
        auto t0 = Clock::now();
        process->drain_for(std::chrono::seconds(10));
        double used = process->cpu_seconds() - before;
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = benchmark::Counter(100 * used / wall);
        state.counters["cpu_ms"] = benchmark::Counter(1000 * used);
    }
}
BENCHMARK(BM_WindowIdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}
