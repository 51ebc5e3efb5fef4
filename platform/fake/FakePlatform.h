// A full set of deterministic stand-ins, owned together, for tests that create the app without the outside world.
#pragma once

#include "platform/Platform.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeHttp.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryStore.h"
#include "platform/fake/RecordingAppControl.h"
#include "platform/fake/RecordingBrowser.h"
#include "platform/fake/ScriptedRandom.h"
#include "platform/fake/SimulatedAds.h"

namespace sc {

struct FakePlatform {
    explicit FakePlatform(std::map<std::string, double> sound_durations, uint64_t seed = 1,
        AdsMode ads_mode = AdsMode::Simulated, BannerDelivery delivery = BannerDelivery::Automatic)
        : audio(std::move(sound_durations))
        , ads(ads_mode, delivery)
        , random(seed)
    {
    }

    // The braces fill Platform by position, so the members must be listed in the order it expects.
    Platform platform() { return Platform { audio, store, http, browser, ads, log, random, app_control }; }

    FakeAudio audio;
    MemoryStore store;
    FakeHttp http;
    RecordingBrowser browser;
    SimulatedAds ads;
    MemoryLog log;
    ScriptedRandom random;
    RecordingAppControl app_control;
};

}
