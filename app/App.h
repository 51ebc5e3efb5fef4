// One wiring for every host (the desktop window, the headless driver, the benchmarks and the tests): it loads
// the content, builds the platform services the host asks for, the stage, the root with its modules and the
// renderer, and launches the app. A host only turns its own input and output into calls on what this gives.
#pragma once

#include "engine/Content.h"
#include "engine/Stage.h"
#include "platform/AdsChoice.h"
#include "platform/Platform.h"
#include "platform/cairo/Renderer.h"
#include "spine/AppRoot.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sc::app {

enum class Program {
    App,  // the app with all its modules
    Bare, // the content on a plain timeline with no app code (content and runtime tests)
};

struct AppOptions {
    Program program { Program::App };
    std::string assets;   // the content folder; empty: found by find_assets_folder
    std::string data_dir; // empty: the desktop's default, or a fresh temporary folder removed at exit (headless)
    uint64_t seed { 1 };  // the random source of the headless mode and of the web page
    AdsMode ads { AdsMode::Simulated };
    BannerDelivery banner { BannerDelivery::Automatic };
    bool debug_to_stderr { false }; // desktop: debug lines on stderr instead of the log file
    Settings settings;              // an empty promo_base means the bundled sample files
    StillArt still_art { StillArt::Kept };
    // Moving kept art painted from its bitmap while it moves (hosts that draw every frame of their own).
    MovingArt moving_art { MovingArt::Drawn };
    // Modules adopted after the app's own, before they are installed (a test's activity).
    std::function<void(AppRoot&)> extra_modules;
};

// The content folder: the one given, else $STARCOUNT_ASSETS, else the installed or build-tree folder.
std::string find_assets_folder(std::string const& given);

// Each sound of the content's library by name, with its length in seconds (for the audio that times sounds).
std::map<std::string, double> sound_durations(Content const&);

// The root playhead on one line, as the driver's `frame` and the web page's state print it: scene name, local
// frame, label of that frame or `-`.
std::string frame_line(Clip const& root);

// The platform services an app runs on, owned together, and the data folder they keep their files in.
struct Services {
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Store> store;
    std::unique_ptr<Http> http;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<Log> log;
    std::unique_ptr<Random> random;
    std::unique_ptr<AppControl> app_control;
    std::string data_dir;
    std::string temp_dir; // a folder of the services' own, removed when the app ends
};

// Builds a host's services, on the loaded content and its folder. `options.settings.promo_base` may be filled in
// (the bundled sample files when it is empty). Each platform family has one for its window or page (app/native,
// app/web), and one for the headless mode (app/driver/HeadlessServices.h).
using ServiceBuilder = std::function<Result<Services>(AppOptions&, Content const&, std::string const& folder)>;

class App {
public:
    // Loads the content, builds the services and launches: when this returns, the start-up frame's action has run.
    static Result<std::unique_ptr<App>> launch(AppOptions, ServiceBuilder const&);
    ~App();

    void tick() { m_stage->tick(); }
    Stage& stage() { return *m_stage; }
    // The root timeline (the app's root, or the bare player's).
    Clip& root_clip() { return *m_stage->root_ref(); }
    // The app's root; null when the program is the bare player.
    AppRoot* root() { return m_root; }
    Content const& content() const { return m_content; }
    Platform& platform() { return *m_platform; }
    Renderer& renderer() { return *m_renderer; }
    AppOptions const& options() const { return m_options; }
    std::string const& data_dir() const { return m_services.data_dir; }
    // The fresh data folder made for this run and removed with the app; empty when the data folder was given.
    std::string const& temporary_folder() const { return m_services.temp_dir; }

private:
    explicit App(AppOptions);

    AppOptions m_options;
    Content m_content;
    Services m_services;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Stage> m_stage;
    std::shared_ptr<Clip> m_root_clip;
    AppRoot* m_root { nullptr };
    std::unique_ptr<Renderer> m_renderer;
    bool m_owns_default_sink { false };
};

}
