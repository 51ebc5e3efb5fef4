// The web page's services: WebAudio, localStorage, fetch, links in a new browsing context and the console, or
// for a driven page the virtual clock's audio, a fresh store, a recording browser and the seeded random source.
#include "app/web/WebServices.h"
#include "platform/SeededRandom.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryStore.h"
#include "platform/fake/RecordingAppControl.h"
#include "platform/fake/RecordingBrowser.h"
#include "platform/fake/SilentAudio.h"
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
    bool page = options.kind == HostKind::Desktop;
    if (page)
        out.log = std::make_unique<ConsoleLog>();
    else
        out.log = std::make_unique<MemoryLog>();
    if (page) {
        out.audio = std::make_unique<StartedSounds>(page_audio(content, folder, *out.log));
    } else {
        out.audio = std::make_unique<FakeAudio>(sound_durations(content));
    }
    // A driven page starts with an empty store of its own, as the headless driver does in a fresh folder.
    if (page)
        out.store = std::make_unique<LocalStore>();
    else
        out.store = std::make_unique<MemoryStore>();
    auto& settings = options.settings;
    if (settings.promo_base.empty())
        settings.promo_base = "file://" + folder + "/promo";
    out.http = std::make_unique<FetchHttp>();
    if (page)
        out.browser = std::make_unique<PageBrowser>();
    else
        out.browser = std::make_unique<RecordingBrowser>();
    out.ads = std::make_unique<SimulatedAds>(options.ads, options.banner);
    out.random = std::make_unique<SeededRandom>(options.seed);
    if (page)
        out.app_control = std::make_unique<PageAppControl>();
    else
        out.app_control = std::make_unique<RecordingAppControl>();
    return out;
}

}
