// The desktop window (not built yet): says so and names the headless driver.
#include <cstdio>

namespace sc::app {

int run_desktop(int, char**)
{
    std::fprintf(stderr, "starcount: the desktop window is not built yet; run `starcount --headless` for the scriptable driver.\n");
    return 1;
}

}
