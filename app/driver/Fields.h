// The app state's fields by name, as the driver's get and set read and write them.
#pragma once

#include "engine/DisplayObject.h"
#include "shell/AppRoot.h"

#include <optional>
#include <string>

namespace sc::app {

// The field as text (integers in decimal, flags true/false, texts as they are or "-", lists joined by ",",
// display objects as their class name or "none"); nullopt for an unknown name.
std::optional<std::string> read_field(AppRoot&, std::string const& name);
// The display object a field holds, or null.
DisplayObject* field_object(AppRoot&, std::string const& name);
// Sets an integer, flag or text field; false and a reason when the name or value does not fit.
bool write_field(AppRoot&, std::string const& name, std::string const& value, std::string& why);

// Numbers as the driver prints them: at most 3 decimals, trailing zeros dropped.
std::string format_number(double);

}
