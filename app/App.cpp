// Building the app's services, stage, root and renderer for a host, and launching it.
#include "app/App.h"
#include "app/Modules.h"
#include "engine/Debug.h"
#include "platform/SeededRandom.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/DataDirectory.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FileStore.h"
#include "platform/desktop/LoopAppControl.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/StderrLog.h"
#include "platform/desktop/SystemBrowser.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/RecordingAppControl.h"
#include "platform/fake/RecordingBrowser.h"
#include "platform/fake/SilentAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

#ifndef STARCOUNT_BUILD_ASSETS
#    define STARCOUNT_BUILD_ASSETS ""
#endif
#ifndef STARCOUNT_INSTALLED_ASSETS
#    define STARCOUNT_INSTALLED_ASSETS ""
#endif

namespace sc::app {

namespace fs = std::filesystem;

std::string find_assets_folder(std::string const& given)
{
    if (!given.empty())
        return given;
    if (char const* env = std::getenv("STARCOUNT_ASSETS"); env && *env)
        return env;
    // Next to the executable's install prefix, then the source tree it was built from.
    std::error_code ec;
    auto self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = self.parent_path().parent_path() / "share" / "starcount" / "assets";
        if (fs::exists(installed / "manifest.json", ec))
            return installed.string();
    }
    // A binary of the build tree reads the tree's own content, never an older installed copy.
    for (char const* candidate : { STARCOUNT_BUILD_ASSETS, STARCOUNT_INSTALLED_ASSETS })
        if (*candidate && fs::exists(fs::path(candidate) / "manifest.json", ec))
            return candidate;
    return "assets";
}

namespace {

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

std::unique_ptr<Audio> desktop_audio(Content const& content, std::string const& folder, Log& log)
{
    std::map<std::string, fs::path> files;
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.library->sounds()) {
        files[name] = fs::path(folder) / sound.file;
        durations[name] = sound.duration;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.debug(std::string("no sound device: ") + SDL_GetError());
        return std::make_unique<SilentAudio>(durations);
    }
    auto mixer = MixerAudio::create(files);
    if (mixer.is_error()) {
        log.debug("no sound: " + mixer.error());
        return std::make_unique<SilentAudio>(durations);
    }
    for (auto const& e : mixer.value()->load_errors())
        log.debug("sound not loaded: " + e);
    log.debug("sound: " + mixer_format() + " (" + SDL_GetCurrentAudioDriver() + ")");
    return mixer.release_value();
}

}

App::App(AppOptions options)
    : m_options(std::move(options))
{
}

App::~App()
{
    // The root's handlers capture the services: the tree goes first, then the stage, then the services.
    m_root = nullptr;
    m_root_clip.reset();
    m_stage.reset();
    set_debug_sink(nullptr);
    m_audio.reset();
    if (!m_temp_dir.empty()) {
        std::error_code ec;
        fs::remove_all(m_temp_dir, ec);
    }
}

ErrorOr App::build_services(std::string const& folder)
{
    bool desktop = m_options.kind == HostKind::Desktop;
    m_data_dir = m_options.data_dir;
    if (m_data_dir.empty() && desktop) {
        auto d = default_data_directory();
        m_data_dir = d.is_error() ? std::string(".") : d.value().string();
    }
    if (m_data_dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "starcount-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_temp_dir = m_data_dir = made;
    }
    std::error_code ec;
    fs::create_directories(m_data_dir, ec);

    if (!desktop) {
        m_log = std::make_unique<MemoryLog>();
    } else if (!m_options.debug_to_stderr) {
        if (auto file = FileLog::open(fs::path(m_data_dir) / "debug.log"); !file.is_error())
            m_log = file.release_value();
    }
    if (!m_log)
        m_log = std::make_unique<StderrLog>();

    if (desktop) {
        m_audio = desktop_audio(m_content, folder, *m_log);
    } else {
        std::map<std::string, double> durations;
        for (auto const& [name, sound] : m_content.library->sounds())
            durations[name] = sound.duration;
        m_audio = std::make_unique<FakeAudio>(durations);
    }

    m_store = std::make_unique<FileStore>(m_data_dir, m_log.get());
    auto& settings = m_options.settings;
    if (settings.promo_base.empty())
        settings.promo_base = "file://" + fs::absolute(fs::path(folder) / "promo").string();
    bool local = settings.promo_base.rfind("file://", 0) == 0;
    // Headless, local loads complete at a fixed poll whatever the clock does, so a script gives the same answers
    // however its lines arrive.
    auto curl = CurlHttp::create(CurlHttpOptions { .file_urls = !desktop || local ? FileUrls::Allowed : FileUrls::Refused,
        .local_timing = desktop ? LocalTiming::AsTheyFinish : LocalTiming::FixedPolls });
    if (curl.is_error()) {
        m_log->debug("no network: " + curl.error());
        m_http = std::make_unique<FakeHttp>();
    } else {
        m_http = curl.release_value();
    }
    if (desktop)
        m_browser = std::make_unique<SystemBrowser>();
    else
        m_browser = std::make_unique<RecordingBrowser>();
    m_ads = std::make_unique<SimulatedAds>(m_options.ads, m_options.banner);
    if (desktop)
        m_random = std::make_unique<SeededRandom>(std::random_device {}());
    else
        m_random = std::make_unique<SeededRandom>(m_options.seed);
    if (desktop)
        m_app_control = std::make_unique<LoopAppControl>();
    else
        m_app_control = std::make_unique<RecordingAppControl>();
    m_platform = std::make_unique<Platform>(Platform { *m_audio, *m_store, *m_http, *m_browser, *m_ads, *m_log, *m_random, *m_app_control });
    return Empty {};
}

Result<std::unique_ptr<App>> App::launch(AppOptions options)
{
    std::unique_ptr<App> app(new App(std::move(options)));
    auto folder = find_assets_folder(app->m_options.assets);
    auto content = load_content(folder);
    if (content.is_error())
        return Error { content.error() };
    app->m_content = content.release_value();
    if (auto built = app->build_services(folder); built.is_error())
        return Error { built.error() };

    Log* log = &app->m_platform->log;
    set_debug_sink([log](std::string const& line) { log->debug(line); });
    app->m_renderer = std::make_unique<Renderer>(RendererOptions { nullptr, app->m_options.still_art });
    app->m_renderer->set_stage_size(app->m_content.stage.width, app->m_content.stage.height);
    app->m_stage = std::make_unique<Stage>(app->m_content.stage);
    app->m_stage->set_before_tick([p = app->m_platform.get()] { p->poll(); });
    if (app->m_options.program == Program::Bare) {
        app->m_root_clip = make_root(app->m_content);
        app->m_root_clip->set_name("root");
    } else {
        auto root = std::make_shared<AppRoot>(app->m_content, Context { *app->m_stage, *app->m_platform, app->m_options.settings });
        add_modules(*root);
        if (app->m_options.extra_modules)
            app->m_options.extra_modules(*root);
        root->install_modules();
        for (auto const& mismatch : root->action_mismatches())
            content_defect(mismatch);
        app->m_root = root.get();
        app->m_root_clip = root;
    }
    app->m_stage->set_root(app->m_root_clip);
    return app;
}

}
