// What the flights of the sticker (the album) and of the right answer (the answer choice) share: one step of the
// steered flight and the box test that starts and ends the steering.
#pragma once

#include "engine/DisplayObject.h"

namespace sc::app {

// Whether the stage boxes of two objects meet.
bool boxes_overlap(DisplayObject const& a, DisplayObject const& b);

struct FlightCourse {
    double speed;                     // the field as set; 0 or less flies at 5
    int destination_x, destination_y; // the steering point: the target's position cut to whole numbers
    double arrival;                   // how near the target ends the flight
    double slowdown { 1 };            // above 1: the same course, flown over that many times as many ticks
};

struct FlightStep {
    bool over_target; // the flying object's box meets the target's: taps no longer steer
    bool arrived;     // within `arrival` of the target, or on the steering point
};

// Moves the flying object one tick along its course: across by its distance to the steering point over the
// speed, times two; down by that over the speed, halved. A target off whole coordinates could keep the object 1 or more away for ever,
// so reaching the steering point arrives as well. A slower course takes the root of each tick's share of the way, so
// that `slowdown` of its ticks cover what one tick covers at full pace.
FlightStep step_flight(DisplayObject& flying, DisplayObject const& target, FlightCourse const&);

}
