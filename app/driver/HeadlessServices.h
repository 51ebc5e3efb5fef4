// The headless mode's services. The driver reads and scripts five of them by their own types, so a host's headless
// builder gives it those types by reference: it cannot give it a service of another kind, nor none.
#pragma once

#include "app/App.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/RecordingAppControl.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingBrowser.h"
#include "platform/simulated/SimulatedAds.h"

#include <functional>
#include <string>

namespace sc::app {

// The headless services the driver reads, owned by the app's Services.
struct HeadlessServices {
    RecordingAudio& audio;
    MemoryLog& log;
    SimulatedAds& ads;
    RecordingBrowser& browser;
    RecordingAppControl& app_control;
};

// What a host's headless builder gives: the services the app owns and runs on, and the driver's among them.
struct HeadlessBuild {
    Services services;
    HeadlessServices headless;
};

// The start of every headless build: the five services above (sounds that last their real length in ticks, debug
// lines in memory, the simulated adverts as the options ask, a browser and an app control that record) and the
// seeded random source. The host adds its store, its network and the data folder.
HeadlessBuild start_headless_build(AppOptions const&, Content const&);

using HeadlessBuilder = std::function<Result<HeadlessBuild>(AppOptions&, Content const&, std::string const& folder)>;

}
