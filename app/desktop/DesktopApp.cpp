// The desktop app: an SDL2 window showing the 800 x 480 stage scaled to fit (aspect kept, letterboxed), mouse and
// touch as one pointer, back and menu keys, SDL2_mixer sound, and the simulated advertising service's placeholders.
#include "app/Host.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/DrawnState.h"
#include "app/desktop/StageView.h"
#include "app/desktop/WindowCapture.h"
#include "app/desktop/WindowIcon.h"
#include "engine/Debug.h"
#include "platform/SeededRandom.h"
#include "platform/cairo/Renderer.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/DataDirectory.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FileStore.h"
#include "platform/desktop/LoopAppControl.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/StderrLog.h"
#include "platform/desktop/SystemBrowser.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/SilentAudio.h"
#include "platform/fake/SimulatedAds.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

namespace sc::app {

namespace fs = std::filesystem;

namespace {

std::string key_name(SDL_Keysym const& k)
{
    switch (k.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return "back";
    case SDL_SCANCODE_APPLICATION:
    case SDL_SCANCODE_MENU:
        return "menu";
    default:
        break;
    }
    std::string name = SDL_GetKeyName(k.sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// What the mixer opened, e.g. "44100 Hz, 2 channels, 16-bit signed little-endian".
std::string mixer_format()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return "unknown format";
    std::string kind = SDL_AUDIO_ISFLOAT(format) ? "float" : SDL_AUDIO_ISSIGNED(format) ? "signed" : "unsigned";
    return std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " + std::to_string(SDL_AUDIO_BITSIZE(format))
        + "-bit " + kind + (SDL_AUDIO_ISBIGENDIAN(format) ? " big-endian" : " little-endian");
}

bool env_flag(char const* name)
{
    char const* v = std::getenv(name);
    return v && (std::string(v) == "1" || std::string(v) == "true");
}

}

int run_desktop(int argc, char** argv)
{
    auto const started = std::chrono::steady_clock::now();
    int exit_code = 0;
    auto read = read_desktop_settings(argc, argv, exit_code);
    if (read.is_error())
        return exit_code;
    DesktopSettings settings = read.release_value();

    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // SDL falls back to its offscreen or dummy driver when there is no display; unless asked for, that is no window.
    char const* chosen = std::getenv("SDL_VIDEODRIVER");
    bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string driver = video ? SDL_GetCurrentVideoDriver() : "";
    if (!video || ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen))) {
        std::cerr << "starcount: no display to open a window on" << (video ? "" : std::string(" (") + SDL_GetError() + ")")
                  << "; run `starcount --headless` to drive the app without a window." << std::endl;
        SDL_Quit();
        return 1;
    }

    auto folder = find_assets_folder(settings.assets);
    auto content = load_content(folder);
    if (content.is_error()) {
        std::cerr << "starcount: the app's content could not be loaded: " << content.error() << std::endl;
        SDL_Quit();
        return 1;
    }

    fs::path data_dir = settings.data_dir;
    if (data_dir.empty()) {
        auto d = default_data_directory();
        data_dir = d.is_error() ? fs::path(".") : d.value();
    }
    std::error_code ec;
    fs::create_directories(data_dir, ec);

    std::unique_ptr<Log> log;
    if (!settings.debug_log) {
        if (auto file = FileLog::open(data_dir / "debug.log"); !file.is_error())
            log = file.release_value();
    }
    if (!log)
        log = std::make_unique<StderrLog>();

    std::map<std::string, fs::path> files;
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.value().library->sounds()) {
        files[name] = fs::path(folder) / sound.file;
        durations[name] = sound.duration;
    }
    std::unique_ptr<Audio> audio;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (auto mixer = MixerAudio::create(files); !mixer.is_error()) {
            for (auto const& e : mixer.value()->load_errors())
                log->debug("sound not loaded: " + e);
            log->debug("sound: " + mixer_format() + " (" + SDL_GetCurrentAudioDriver() + ")");
            audio = mixer.release_value();
        } else {
            log->debug("no sound: " + mixer.error());
        }
    } else {
        log->debug(std::string("no sound device: ") + SDL_GetError());
    }
    if (!audio)
        audio = std::make_unique<SilentAudio>(durations);

    FileStore store(data_dir);
    bool bundled = settings.app.promo_base.empty();
    if (bundled)
        settings.app.promo_base = "file://" + fs::absolute(fs::path(folder) / "promo").string();
    std::unique_ptr<Http> http;
    auto curl = CurlHttp::create(CurlHttpOptions { .file_urls = settings.app.promo_base.rfind("file://", 0) == 0 ? FileUrls::Allowed : FileUrls::Refused });
    if (curl.is_error()) {
        log->debug("no network: " + curl.error());
        http = std::make_unique<FakeHttp>();
    } else {
        http = curl.release_value();
    }
    SystemBrowser browser;
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Automatic);
    SeededRandom random(std::random_device {}());
    LoopAppControl app_control;
    Platform platform { *audio, store, *http, browser, ads, *log, random, app_control };

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("starcount", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600, flags);
    SDL_Renderer* sdl_renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!window || !sdl_renderer) {
        std::cerr << "starcount: the window could not be opened: " << SDL_GetError() << std::endl;
        SDL_Quit();
        return 1;
    }
    if (auto icon = set_window_icon(window); icon.is_error()) log->debug("no window icon: " + icon.error());

    Color background = content.value().background;
    auto host = Host::launch(content.release_value(), platform, settings.app);
    Renderer renderer;
    AdOverlay overlay(ads);
    StageSize const stage_size = host->stage().size();

    SDL_Texture* texture = nullptr;
    int tex_w = 0, tex_h = 0;
    // A frame is drawn when what it would show changed: the display tree is walked again only when something
    // in it changed, and a change inside hidden objects (a hidden panel's animation) draws nothing.
    DrawnState drawn_state;
    uint64_t seen_revision = 0;
    uint64_t drawn_overlay = ~uint64_t { 0 };
    bool force_redraw = true;
    bool capture_pending = false;
    uint64_t ticks = 0;
    bool report_first_frame = env_flag("STARCOUNT_REPORT_FIRST_FRAME");
    bool fullscreen = settings.fullscreen;
    Viewport view;
    Uint64 const tick_ms = 1000 / std::max(1, stage_size.fps);
    Uint64 next_tick = SDL_GetTicks64();

    auto pointer_at = [&](double wx, double wy) {
        // Window coordinates to drawable pixels (they differ on high-density screens).
        int ww, wh, pw, ph;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl_renderer, &pw, &ph);
        double sx = ww ? double(pw) / ww : 1, sy = wh ? double(ph) / wh : 1;
        return view.to_stage(wx * sx, wy * sy);
    };
    auto pointer = [&](SDL_EventType type, Point p) {
        if (overlay.handle_pointer(type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : type == SDL_MOUSEBUTTONUP ? PointerPhase::Up : PointerPhase::Move, p))
            return;
        auto& stage = host->stage();
        if (type == SDL_MOUSEBUTTONDOWN)
            stage.pointer_down(p);
        else if (type == SDL_MOUSEBUTTONUP)
            stage.pointer_up(p);
        else
            stage.pointer_move(p);
    };

    while (!app_control.has_quit()) {
        SDL_Event e;
        Uint64 now = SDL_GetTicks64();
        int wait = now >= next_tick ? 0 : static_cast<int>(next_tick - now);
        if (SDL_WaitEventTimeout(&e, wait)) {
            do {
                switch (e.type) {
                case SDL_QUIT:
                    app_control.quit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                        host->stage().pointer_leave();
                    force_redraw = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as finger events; their synthetic mouse copies are ignored.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    pointer(static_cast<SDL_EventType>(e.type), pointer_at(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID)
                        break;
                    pointer(SDL_MOUSEMOTION, pointer_at(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    int ww, wh;
                    SDL_GetWindowSize(window, &ww, &wh);
                    auto p = pointer_at(e.tfinger.x * ww, e.tfinger.y * wh);
                    pointer(e.type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : e.type == SDL_FINGERUP ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, p);
                    break;
                }
                case SDL_KEYDOWN: {
                    if (e.key.repeat)
                        break;
                    if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        break;
                    }
                    if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !settings.capture_file.empty()) {
                        capture_pending = true;
                        break;
                    }
                    auto name = key_name(e.key.keysym);
                    bool consumed = host->stage().key_press(name);
                    if (!consumed && name == "back")
                        app_control.quit();
                    break;
                }
                default:
                    break;
                }
            } while (SDL_PollEvent(&e));
        }
        now = SDL_GetTicks64();
        if (now >= next_tick) {
            host->tick();
            ++ticks;
            if (settings.capture_after_ticks > 0 && ticks == static_cast<uint64_t>(settings.capture_after_ticks))
                capture_pending = true;
            next_tick += tick_ms;
            if (now > next_tick + 10 * tick_ms)
                next_tick = now + tick_ms; // do not race to catch up after a stall
        }

        bool changed = force_redraw || capture_pending || overlay.revision() != drawn_overlay;
        if (display_revision() != seen_revision) {
            seen_revision = display_revision();
            changed = drawn_state.update(host->root()) || changed;
        }
        if (!changed)
            continue;
        int pw, ph;
        SDL_GetRendererOutputSize(sdl_renderer, &pw, &ph);
        if (pw <= 0 || ph <= 0)
            continue;
        if (!texture || pw != tex_w || ph != tex_h) {
            if (texture)
                SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(sdl_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
            tex_w = pw;
            tex_h = ph;
        }
        view = fit(pw, ph, stage_size);
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            continue;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, pw, ph, pitch);
        cairo_t* cr = cairo_create(surface);
        draw_window_frame(cr, pw, ph, stage_size, renderer, host->root(), background, &overlay);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        SDL_UnlockTexture(texture);
        SDL_RenderCopy(sdl_renderer, texture, nullptr, nullptr);
        if (capture_pending) {
            capture_pending = false;
            auto written = capture_renderer(sdl_renderer, settings.capture_file);
            log->debug(written.is_error() ? "capture: " + written.error() : "capture: wrote " + settings.capture_file + " at tick " + std::to_string(ticks));
        }
        SDL_RenderPresent(sdl_renderer);
        drawn_overlay = overlay.revision();
        force_redraw = false;
        if (report_first_frame && ticks > 0) {
            report_first_frame = false;
            std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
            std::fprintf(stderr, "starcount: first frame shown %.1f ms after start\n", elapsed.count());
            std::fflush(stderr);
        }
    }

    host.reset();
    if (texture)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl_renderer);
    SDL_DestroyWindow(window);
    audio.reset();
    SDL_Quit();
    return 0;
}

}
