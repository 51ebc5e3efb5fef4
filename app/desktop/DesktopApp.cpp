// The desktop app: an SDL2 window showing the stage scaled to fit (aspect kept, letterboxed), mouse and touch as
// one pointer, back and menu keys, and the simulated advertising service's placeholders. The app itself is wired
// by App, as for every host; this file starts it and opens its window (DesktopWindow).
#include "app/App.h"
#include "app/desktop/DesktopSettings.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/HangUp.h"
#include "app/desktop/LateWakeups.h"
#include "app/native/NativeServices.h"
#include "platform/desktop/CrashTrace.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace sc::app {

namespace {

// SDL falls back to its offscreen or dummy driver when there is no display; unless asked for, that is no window.
bool open_video()
{
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    char const* chosen = std::getenv("SDL_VIDEODRIVER");
    tolerate_late_wakeups();
    bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string driver = video ? SDL_GetCurrentVideoDriver() : "";
    if (!video || ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen))) {
        std::cerr << "starcount: no display to open a window on" << (video ? "" : std::string(" (") + SDL_GetError() + ")")
                  << "; run `starcount --headless` to drive the app without a window." << std::endl;
        return false;
    }
    return true;
}

AppOptions app_options(DesktopSettings const& settings)
{
    AppOptions options;
    options.program = settings.bare ? Program::Bare : Program::App;
    // Adverts only where a service exists: the desktop has none, so nothing of an advert is drawn unless the
    // simulated placeholders are asked for.
    options.ads = settings.ads == "sim" ? AdsMode::Simulated : AdsMode::None;
    options.assets = settings.assets;
    options.data_dir = settings.data_dir;
    options.debug_to_stderr = settings.debug_log;
    options.settings = settings.app;
    // Still art is painted from the bitmaps kept of it, and damaged repaints are clipped to the damaged boxes:
    // a frame costs what changed on it.
    options.still_art = StillArt::Kept;
    options.moving_art = MovingArt::Resampled;
    return options;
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
    take_hang_ups();
    if (!open_video()) {
        SDL_Quit();
        return 1;
    }

    auto launched = App::launch(app_options(settings), native_services);
    if (launched.is_error()) {
        std::cerr << "starcount: the app's content could not be loaded: " << launched.error() << std::endl;
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        auto app = launched.release_value();
        // A crash ends the log with its signal and backtrace (standard error too, where the log is with --debug).
        install_crash_trace(settings.debug_log ? std::filesystem::path() : std::filesystem::path(app->data_dir()) / "debug.log");
        DesktopWindow window(*app, settings, started);
        if (window.open())
            window.run();
        else
            status = 1;
    }
    SDL_Quit();
    return status;
}

}
