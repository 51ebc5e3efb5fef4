// The headless driver: launches the app on a builder's headless services and keeps the debug lines it writes.
#include "app/driver/Driver.h"
#include "app/driver/Paths.h"

#include <utility>

namespace sc::app {

Driver::Driver(DriverOptions options, HeadlessBuilder const& build_services)
    : m_options(std::move(options))
{
    AppOptions app;
    app.program = m_options.bare ? Program::Bare : Program::App;
    app.assets = m_options.assets;
    app.data_dir = m_options.data_dir;
    app.seed = m_options.seed;
    app.ads = m_options.ads ? AdsMode::Simulated : AdsMode::None;
    app.banner = m_options.banner_manual ? BannerDelivery::Manual : BannerDelivery::Automatic;
    app.settings.promo_base = m_options.promo_base;
    app.settings.gate = m_options.gate;
    app.extra_modules = m_options.extra_modules;
    std::optional<HeadlessServices> headless;
    auto launched = App::launch(std::move(app), [&](AppOptions& o, Content const& content, std::string const& folder) -> Result<Services> {
        auto built = TRY(build_services(o, content, folder));
        headless.emplace(built.headless);
        return std::move(built.services);
    });
    if (launched.is_error()) {
        m_launch_error = launched.error();
        return;
    }
    m_app = launched.release_value();
    m_headless.emplace(*headless);
    collect_log();
}

Driver::~Driver() = default;

void Driver::collect_log()
{
    for (auto& line : m_headless->log.take_lines()) {
        if (line.rfind("content: ", 0) == 0)
            m_defects.push_back(line);
        m_pending_log.push_back(std::move(line));
    }
}

std::vector<std::string> Driver::take_log()
{
    collect_log();
    return std::exchange(m_pending_log, {});
}

DisplayObject* Driver::resolve(std::string const& target, std::string& why)
{
    return resolve_path(m_app->root_clip(), m_app->root(), target, why);
}

}
