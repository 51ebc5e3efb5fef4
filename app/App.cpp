// Launching the app: the content, the services a host builds, the stage, the root with its modules, the renderer.
#include "app/App.h"
#include "app/Modules.h"
#include "engine/Debug.h"

#include <cstdlib>
#include <filesystem>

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

std::map<std::string, double> sound_durations(Content const& content)
{
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.library->sounds())
        durations[name] = sound.duration;
    return durations;
}

std::string frame_line(Clip const& root)
{
    auto const* scene = root.current_scene();
    auto label = root.current_label();
    return (scene ? scene->name : std::string("?")) + " " + std::to_string(root.current_local_frame()) + " " + (label.empty() ? "-" : label);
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
    if (m_owns_default_sink)
        set_debug_sink(nullptr);
    m_platform.reset();
    m_services.audio.reset();
    if (!m_services.temp_dir.empty()) {
        std::error_code ec;
        fs::remove_all(m_services.temp_dir, ec);
    }
}

Result<std::unique_ptr<App>> App::launch(AppOptions options, ServiceBuilder const& build_services)
{
    std::unique_ptr<App> app(new App(std::move(options)));
    auto folder = find_assets_folder(app->m_options.assets);
    auto content = load_content(folder);
    if (content.is_error())
        return Error { content.error() };
    app->m_content = content.release_value();
    auto built = build_services(app->m_options, app->m_content, folder);
    if (built.is_error())
        return Error { built.error() };
    app->m_services = built.release_value();
    auto& sv = app->m_services;
    for (auto [given, name] : { std::pair { sv.audio != nullptr, "audio" }, { sv.store != nullptr, "store" }, { sv.http != nullptr, "network" },
             { sv.browser != nullptr, "browser" }, { sv.ads != nullptr, "advertising service" }, { sv.log != nullptr, "log" },
             { sv.random != nullptr, "random source" }, { sv.app_control != nullptr, "app control" } })
        if (!given)
            return Error { std::string("the host gave the app no ") + name };
    app->m_platform = std::make_unique<Platform>(Platform { *sv.audio, *sv.store, *sv.http, *sv.browser, *sv.ads, *sv.log, *sv.random, *sv.app_control });

    Log* log = &app->m_platform->log;
    DebugSink sink = [log](std::string const& line) { log->debug(line); };
    // Lines that belong to no stage (fonts shared by every app) go to the first app's log.
    if (!has_debug_sink()) {
        set_debug_sink(sink);
        app->m_owns_default_sink = true;
    }
    app->m_renderer = std::make_unique<Renderer>(RendererOptions { nullptr, app->m_options.still_art, (std::filesystem::path(folder) / "fonts").string(), app->m_options.moving_art });
    app->m_renderer->set_stage_size(app->m_content.stage.width, app->m_content.stage.height);
    app->m_stage = std::make_unique<Stage>(app->m_content.stage);
    app->m_stage->set_debug_sink(sink);
    // What the content makes, from the modules' set-up on, is this stage's and writes to this app's log.
    app->m_stage->adopt_library(*app->m_content.library);
    app->m_stage->set_before_tick([p = app->m_platform.get()] { p->poll(); });
    app->m_stage->set_before_tick_due([p = app->m_platform.get()] { return p->poll_due(); });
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
            content_defect(*root, mismatch);
        app->m_root = root.get();
        app->m_root_clip = root;
    }
    app->m_stage->set_root(app->m_root_clip);
    return app;
}

}
