// The steered flight's step.
#include "spine/Flight.h"

#include <cmath>

namespace sc::app {

namespace {

// The share of the remaining way to fly in one tick so that `slowdown` ticks leave what one tick of `share` leaves.
// A share of 1 or more (a speed below 2 overshoots the point) has no such root: it is spread evenly instead.
double slowed_share(double share, double slowdown)
{
    double left = 1 - share;
    return left > 0 ? 1 - std::pow(left, 1 / slowdown) : share / slowdown;
}

}

bool boxes_overlap(DisplayObject const& a, DisplayObject const& b) { return a.stage_bounds().intersects(b.stage_bounds()); }

FlightStep step_flight(DisplayObject& flying, DisplayObject const& target, FlightCourse const& course)
{
    double speed = course.speed > 0 ? course.speed : 5;
    if (course.slowdown > 1) {
        flying.set_x(flying.x() + (course.destination_x - flying.x()) * slowed_share(2 / speed, course.slowdown));
        flying.set_y(flying.y() + (course.destination_y - flying.y()) * slowed_share(0.5 / speed, course.slowdown));
    } else {
        flying.set_x(flying.x() + (course.destination_x - flying.x()) / speed * 2);
        flying.set_y(flying.y() + (course.destination_y - flying.y()) / speed / 2);
    }
    double distance = std::hypot(flying.x() - target.x(), flying.y() - target.y());
    bool settled = std::abs(course.destination_x - flying.x()) < 0.01 && std::abs(course.destination_y - flying.y()) < 0.01;
    return { boxes_overlap(flying, target), distance < course.arrival || settled };
}

}
