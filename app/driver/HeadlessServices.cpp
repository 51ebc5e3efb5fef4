// The services every headless host shares.
#include "app/driver/HeadlessServices.h"
#include "platform/SeededRandom.h"

#include <memory>

namespace sc::app {

// Creates the recording and simulated services, notes references to five of them for the driver,
// and then hands ownership of them to Services.
HeadlessBuild start_headless_build(AppOptions const& options, Content const& content)
{
    auto audio = std::make_unique<RecordingAudio>(sound_durations(content));
    auto log = std::make_unique<MemoryLog>();
    auto ads = std::make_unique<SimulatedAds>(options.ads, options.banner);
    auto browser = std::make_unique<RecordingBrowser>();
    auto app_control = std::make_unique<RecordingAppControl>();
    // Must come before the moves below, which leave the local pointers null. Moving a unique_ptr
    // does not move its object, so the references hold as long as Services keeps these objects.
    HeadlessServices headless { *audio, *log, *ads, *browser, *app_control };
    Services services;
    services.audio = std::move(audio);
    services.log = std::move(log);
    services.ads = std::move(ads);
    services.browser = std::move(browser);
    services.app_control = std::move(app_control);
    services.random = std::make_unique<SeededRandom>(options.seed);
    return HeadlessBuild { std::move(services), headless };
}

}
