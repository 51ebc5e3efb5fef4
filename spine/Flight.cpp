// The steered flight's step.
#include "spine/Flight.h"

#include <cmath>

namespace sc::app {

bool boxes_overlap(DisplayObject const& a, DisplayObject const& b) { return a.stage_bounds().intersects(b.stage_bounds()); }

FlightStep step_flight(DisplayObject& flying, DisplayObject const& target, FlightCourse const& course)
{
    double speed = course.speed > 0 ? course.speed : 5;
    flying.set_x(flying.x() + (course.destination_x - flying.x()) / speed * 2);
    flying.set_y(flying.y() + (course.destination_y - flying.y()) / speed / 2);
    double distance = std::hypot(flying.x() - target.x(), flying.y() - target.y());
    bool settled = std::abs(course.destination_x - flying.x()) < 0.01 && std::abs(course.destination_y - flying.y()) < 0.01;
    return { boxes_overlap(flying, target), distance < course.arrival || settled };
}

}
