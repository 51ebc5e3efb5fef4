// Random draws.
#include "spine/Shuffle.h"

#include <algorithm>
#include <cmath>

namespace sc::app {

int random_below(RandomSource const& random, int n)
{
    if (n <= 0)
        return 0;
    int v = static_cast<int>(std::floor(random() * n));
    return std::clamp(v, 0, n - 1);
}

int draw_until(std::function<int()> const& draw, std::function<bool(int)> const& admissible, int lowest, int highest)
{
    // Redraws end with probability 1; this bound only keeps a broken random source from hanging the app.
    constexpr int max_redraws = 10000;
    for (int attempt = 0; attempt < max_redraws; ++attempt) {
        int v = draw();
        if (admissible(v))
            return v;
    }
    for (int v = lowest; v <= highest; ++v)
        if (admissible(v))
            return v;
    return lowest;
}

}
