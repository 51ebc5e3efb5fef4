// Launching the app on a set of services.
#include "app/Host.h"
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

std::string find_assets_folder(std::string const& given)
{
    namespace fs = std::filesystem;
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

Host::Host(Content content, Platform platform)
    : m_content(std::move(content))
    , m_platform(platform)
{
}

Host::~Host()
{
    // The root's handlers capture the services; drop the tree before the stage.
    m_stage.reset();
    m_root.reset();
    set_debug_sink(nullptr);
}

std::unique_ptr<Host> Host::launch(Content content, Platform platform, Settings settings)
{
    std::unique_ptr<Host> host(new Host(std::move(content), platform));
    Log* log = &host->m_platform.log;
    set_debug_sink([log](std::string const& line) { log->debug(line); });
    host->m_stage = std::make_unique<Stage>(host->m_content.stage);
    host->m_stage->set_before_tick([p = &host->m_platform] { p->poll(); });
    host->m_root = std::make_shared<AppRoot>(host->m_content, host->m_platform, std::move(settings));
    for (auto const& mismatch : host->m_root->action_mismatches())
        content_defect(mismatch);
    host->m_stage->set_root(host->m_root);
    return host;
}

}
