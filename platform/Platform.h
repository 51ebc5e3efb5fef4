// Everything the app receives from the outside world, bundled.
#pragma once

#include "platform/Ads.h"
#include "platform/AppControl.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Store.h"

namespace sc {

// The services are owned elsewhere and outlive the app. Each tick the app polls audio, http and ads first.
struct Platform {
    Audio& audio;
    Store& store;
    Http& http;
    Browser& browser;
    AdService& ads;
    Log& log;
    Random& random;
    AppControl& app_control;

    void poll()
    {
        audio.poll();
        http.poll();
        ads.poll();
    }
    // When poll() next has work, if nothing new is asked of the services.
    Due poll_due() const { return audio.poll_due().earliest(http.poll_due()).earliest(ads.poll_due()); }
};

}
