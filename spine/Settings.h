// Settings that belong to a deployment of the app (addresses, ids), with defaults that work offline.
#pragma once

#include <string>

namespace sc::app {

// Whether the grown-ups' gate may show: as the grown-ups' setting says, or never (a host turned it off).
enum class GateSwitch { AsSet, Off };

struct Settings {
    // Where the exit panel fetches its three promotions ("/drive/1.txt" ... are appended).
    std::string promo_base;
    // The store's web host and the maker's developer id, for the developer page address.
    std::string store_host { "play.google.com" };
    std::string developer_id { "starcount-dev" };
    // Advertising unit ids.
    std::string banner_unit_id { "banner-unit-default" };
    std::string interstitial_unit_id { "interstitial-unit-default" };
    GateSwitch gate { GateSwitch::AsSet };
};

}
