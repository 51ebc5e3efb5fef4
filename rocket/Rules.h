// The rocket game's rules that need no screen: the puzzle draws, the wrong choices and the spear's steering.
#pragma once

#include "engine/Geometry.h"
#include "spine/Shuffle.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace sc::app::rocket {

using app::random_below;
using app::RandomSource;
using app::shuffle_by_swaps;

inline constexpr int speed_spear = 5; // the spear's step per tick, in pixels
inline constexpr int ease = 20;       // the divisor of each turn toward the target
inline constexpr double launch_rotation = -90; // pointing up
inline constexpr double landed_scale = 0.6;

// The first number of the sequence, 0 .. 16 (the run of four then ends at 19 at most).
int draw_first_number(RandomSource const&);
// The place of the gap, 1 .. 4.
int draw_gap_place(RandomSource const&);

// One wrong choice: drawn from 0 .. 9 when the answer is 10 or less and from 10 .. 19 otherwise, and drawn
// again while it is 0, the answer, a number of the sequence or a wrong choice drawn before it.
int draw_wrong_choice(int answer, std::span<int const, 4> sequence, std::span<int const> drawn_before, RandomSource const&);

// The angle from the spear to the target in whole degrees (-180 .. 180): the offsets and the angle are cut
// toward zero.
int aim_angle(Point spear, Point target);

// One turn of a spear at `rotation` toward the angle `aim`, by 1 / `ease` of the difference, with the
// game's own handling of the way round through +-180; the result is kept in -180 .. 180.
double turn_toward(double rotation, int aim, int ease);

// The step of a spear at `rotation`: |vx| + |vy| = speed, straight up at -90, right at 0, down at 90,
// left at +-180.
Point spear_step(double rotation, int speed);

}
