// The mobile advertising service as the app uses it: set-up with request tags, a banner and a full-screen advert.
// Every operation can fail and says why; the app logs the message and goes on.
#pragma once

#include "engine/Due.h"
#include "engine/Result.h"

#include <functional>
#include <string>

namespace sc {

// The tags every advert request carries.
struct AdRequestSettings {
    bool child_directed { false };
    bool under_age_of_consent { false };
};

// One advert request, tagged with the service's request settings as they were when it was made.
struct AdRequest {
    AdRequestSettings settings;
};

class Banner {
public:
    virtual ~Banner() = default;
    virtual ErrorOr set_unit_id(std::string const& unit_id) = 0;
    virtual ErrorOr set_adaptive_size() = 0;
    virtual ErrorOr align_bottom_centre() = 0;
    virtual ErrorOr load(AdRequest const& request) = 0;
    virtual ErrorOr show() = 0;
    virtual ErrorOr hide() = 0;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual ErrorOr set_unit_id(std::string const& unit_id) = 0;
    // Called from the service's poll() after the child has closed the advert.
    virtual ErrorOr set_on_dismissed(std::function<void()> on_dismissed) = 0;
    virtual ErrorOr load(AdRequest const& request) = 0;
    virtual Result<bool> is_loaded() = 0;
    virtual ErrorOr show() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual Result<bool> is_supported() = 0;
    virtual Result<bool> supports_admob() = 0;
    virtual ErrorOr setup_admob() = 0;
    virtual Result<AdRequestSettings> request_settings() = 0;
    virtual ErrorOr set_request_settings(AdRequestSettings settings) = 0;
    virtual ErrorOr initialize() = 0;
    // Makes a request carrying the current request settings.
    virtual AdRequest new_request() = 0;

    // Asks for the banner; the service hands it over later, from poll(). The banner lives as long as the service.
    virtual ErrorOr create_banner(std::function<void(Banner&)> on_ready) = 0;

    virtual Result<bool> supports_interstitial() = 0;
    // The full-screen advert; it lives as long as the service.
    virtual Result<Interstitial*> create_interstitial() = 0;

    // Delivers the service's callbacks. Called once at the start of every tick.
    virtual void poll() = 0;
    // When poll() next has a callback to deliver, if nothing is asked meanwhile (a backend that does not say is
    // polled every tick).
    virtual Due poll_due() const { return Due::every_poll(); }
};

}
