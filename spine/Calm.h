// How the calm mode eases what moves: flights, falls and bursts take longer, sparkles and stars are fewer, and a
// wrong choice fades softly instead of shaking. With the mode off every figure here is 1 and nothing changes.
#pragma once

#include "spine/Access.h"

namespace sc::app {

// How many times longer a flight, the gift's fall or a star burst takes in the calm mode.
inline constexpr double calm_slowdown = 2;
// In the calm mode one sparkle of this many is made (the others' random draws are still taken, so that every
// later draw of the game is the one it would have been).
inline constexpr int calm_sparkle_share = 3;

inline double motion_slowdown(Access const& access) { return access.calm ? calm_slowdown : 1; }
inline int sparkle_share(Access const& access) { return access.calm ? calm_sparkle_share : 1; }

}
