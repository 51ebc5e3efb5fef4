// The driver's targets: paths of names from the root down (`Arabic_Board/Number_3`), a field's display object
// (`$container`), the newest object of a class added by code (`@Gift`), and child indexes (`#0`, `#-1`) in any step.
#pragma once

#include "engine/Clip.h"
#include "spine/AppRoot.h"

#include <string>

namespace sc::app {

// The object a target names on the root's display list, or null and the reason. `app_root` is null when the content
// plays without the app (fields are not available then).
DisplayObject* resolve_path(Clip& root, AppRoot* app_root, std::string const& target, std::string& why);

}
