// The services of the web page, chosen by the options' HostKind: the browser's own (Desktop: the page as a person
// uses it), or the headless driver's deterministic ones on the same page (Headless: a test drives it).
#pragma once

#include "app/App.h"

namespace sc::app {

Result<Services> web_services(AppOptions&, Content const&, std::string const& folder);

}
