// Which advertising service a host runs with, and how that service hands its banner over: a host's options,
// read by whoever builds the host's services.
#pragma once

namespace sc {

enum class AdsMode {
    None,      // no service on this device: is_supported() is false
    Simulated, // the simulated service (placeholders on screen, scriptable by the headless driver)
};

enum class BannerDelivery {
    Automatic, // the service hands the banner over by itself, a few polls after it is asked for one
    Manual,    // only when asked to (the headless driver's `ad deliver`)
};

}
