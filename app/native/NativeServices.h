// The services of a native host: the desktop window's (SDL2_mixer sound, silent without a device; the file store and
// log in the data directory; libcurl; the system browser; a random seed from the system), and the headless mode's
// (app/driver/HeadlessServices.h, with the file store in a folder of its own and libcurl with fixed local timing).
#pragma once

#include "app/App.h"
#include "app/driver/HeadlessServices.h"

namespace sc::app {

Result<Services> native_services(AppOptions&, Content const&, std::string const& folder);
Result<HeadlessBuild> native_headless_services(AppOptions&, Content const&, std::string const& folder);

}
