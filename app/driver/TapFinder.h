// Where the driver's pointer lands for a target: a point of the stage as given (`412,230`), or for an object one
// point where a pointer reaches that object or one of its descendants first.
#pragma once

#include "engine/Stage.h"

#include <string>

namespace sc::app {

// `X,Y` in logical units.
bool parse_point(std::string const& text, Point&);

// A point of `object` (named `target` in the reasons) that the pointer reaches first, trying points from the
// centre of its box on screen outwards; false and the reason when it is off screen, has nothing on screen, is a
// shape (bare art takes no pointer itself), or is hidden or covered everywhere.
bool reachable_point(Stage&, DisplayObject& object, std::string const& target, Point&, std::string& why);

}
