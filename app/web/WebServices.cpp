// The web page's services: WebAudio, localStorage, fetch, links in a new browsing context and the console, or
// for a driven page the virtual clock's audio, a fresh store, a recording browser and the seeded random source.
#include "app/web/WebServices.h"
#include "platform/SeededRandom.h"
#include "platform/headless/MemoryStore.h"
#include "platform/simulated/SilentAudio.h"
#include "platform/simulated/SimulatedAds.h"
#include "platform/web/FetchHttp.h"
#include "platform/web/LocalStore.h"
#include "platform/web/PageServices.h"
#include "platform/web/WebAudio.h"

namespace sc::app {

namespace {

std::unique_ptr<Audio> page_audio(Content const& content, std::string const& folder, Log& log)
{
    std::map<std::string, std::string> files;
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.library->sounds()) {
        files[name] = folder + "/" + sound.file;
        for (auto const& [language, file] : sound.languages)
            files[language_recording(name, language)] = folder + "/" + file;
        durations[name] = sound.duration;
    }
    auto audio = WebAudio::create(files, durations);
    if (audio.is_error()) {
        log.debug("no sound: " + audio.error());
        return std::make_unique<SilentAudio>(durations);
    }
    for (auto const& e : audio.value()->load_errors())
        log.debug("sound not loaded: " + e);
    return audio.release_value();
}

}

std::shared_ptr<SoundChannel> StartedSounds::play(std::string const& name)
{
    auto channel = ForwardingAudio::play(name);
    if (channel->is_playing()) {
        m_started.push_back(name);
        if (m_started.size() > kept)
            m_started.pop_front();
    }
    return channel;
}

Result<Services> web_services(AppOptions& options, Content const& content, std::string const& folder)
{
    Services out;
    out.log = std::make_unique<ConsoleLog>();
    out.audio = std::make_unique<StartedSounds>(page_audio(content, folder, *out.log));
    out.store = std::make_unique<LocalStore>();
    auto& settings = options.settings;
    if (settings.promo_base.empty())
        settings.promo_base = "file://" + folder + "/promo";
    out.http = std::make_unique<FetchHttp>();
    out.browser = std::make_unique<PageBrowser>();
    out.ads = std::make_unique<SimulatedAds>(options.ads, options.banner);
    out.random = std::make_unique<SeededRandom>(options.seed);
    out.app_control = std::make_unique<PageAppControl>();
    return out;
}

Result<HeadlessBuild> web_headless_services(AppOptions& options, Content const& content, std::string const& folder)
{
    auto build = start_headless_build(options, content);
    // A driven page starts with an empty store of its own, as the headless driver does in a fresh folder.
    build.services.store = std::make_unique<MemoryStore>();
    auto& settings = options.settings;
    if (settings.promo_base.empty())
        settings.promo_base = "file://" + folder + "/promo";
    build.services.http = std::make_unique<FetchHttp>();
    return build;
}

}
