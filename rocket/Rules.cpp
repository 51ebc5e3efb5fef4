// The rocket game's puzzle draws and the spear's steering rules.
#include "rocket/Rules.h"

#include "engine/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace sc::app::rocket {

int draw_first_number(RandomSource const& random) { return random_below(random, 17); }

int draw_gap_place(RandomSource const& random) { return 1 + random_below(random, 4); }

int draw_wrong_choice(int answer, std::span<int const, 4> sequence, std::span<int const> drawn_before, RandomSource const& random)
{
    int base = answer < 11 ? 0 : 10;
    auto allowed = [&](int v) {
        return v != 0 && v != answer && std::find(sequence.begin(), sequence.end(), v) == sequence.end()
            && std::find(drawn_before.begin(), drawn_before.end(), v) == drawn_before.end();
    };
    // A uniform source finds an allowed value within a few draws (at least three of the ten always are);
    // the bound only keeps a broken source from hanging the screen.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        int v = base + random_below(random, 10);
        if (allowed(v))
            return v;
    }
    for (int v = base; v < base + 10; ++v)
        if (allowed(v))
            return v;
    return base + 9;
}

int aim_angle(Point spear, Point target)
{
    int dx = static_cast<int>(std::trunc(target.x - spear.x));
    int dy = static_cast<int>(std::trunc(target.y - spear.y));
    return static_cast<int>(std::trunc(std::atan2(dy, dx) * 180 / M_PI));
}

double turn_toward(double r, int aim, int ease)
{
    double a = aim;
    double divisor = ease > 0 ? ease : 1;
    if (std::abs(a - r) > 180) {
        if (a > 0 && r < 0)
            r = r - (a + r) / divisor;
        else if (r > 0 && a < 0)
            r = r + (a + r) / divisor;
    } else if (a < r) {
        r = r - (r - a) / divisor;
    } else {
        r = r + (a - r) / divisor;
    }
    return wrap_rotation(r);
}

Point spear_step(double r, int speed)
{
    double vx = speed * (90 - std::abs(r)) / 90;
    double vy = r < 0 ? -speed + std::abs(vx) : speed - std::abs(vx);
    return { vx, vy };
}

}
