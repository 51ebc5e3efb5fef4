// The desktop's default data directory.
#include "platform/desktop/DataDirectory.h"

#include <cstdlib>

namespace sc {

// Builds the path from the environment at each call, taking the first variable that holds an
// absolute path; unset, empty and relative values all count as absent. The directory itself is
// neither checked nor created here.
static std::filesystem::path absolute_from_environment(char const* name)
{
    char const* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path {};
}

Result<std::filesystem::path> default_data_directory()
{
    if (auto data_home = absolute_from_environment("XDG_DATA_HOME"); !data_home.empty())
        return data_home / "starcount";
    if (auto home = absolute_from_environment("HOME"); !home.empty())
        return home / ".local" / "share" / "starcount";
    return Error { "neither XDG_DATA_HOME nor HOME names an absolute directory" };
}

}
