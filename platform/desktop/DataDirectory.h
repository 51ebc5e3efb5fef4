// Where the app keeps its files on the desktop: $XDG_DATA_HOME/starcount, else ~/.local/share/starcount.
#pragma once

#include "engine/Result.h"

#include <filesystem>

namespace sc {

// Relative values of XDG_DATA_HOME are ignored, as the XDG base directory rules say.
Result<std::filesystem::path> default_data_directory();

}
