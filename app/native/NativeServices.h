// The services of a native host (the desktop window or the headless driver), chosen by the options' HostKind.
#pragma once

#include "app/App.h"

namespace sc::app {

Result<Services> native_services(AppOptions&, Content const&, std::string const& folder);

}
