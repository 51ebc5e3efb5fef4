// The gift's set-up and its tap.
#include "rewards/Gift.h"

namespace sc::app {

// Places the gift with its starting speeds and keeps the tap callback, which the click listener
// runs through onGiftClick unless it is empty.
void Gift::set_up(double x, double y, double velocity_x, double velocity_y, std::function<void()> on_tap)
{
    set_position({ x, y });
    velocityX = velocity_x;
    velocityY = velocity_y;
    m_on_tap = std::move(on_tap);
    add_listener(EventType::Click, "onGiftClick", [this](Event&) { onGiftClick(); });
}

void Gift::onGiftClick()
{
    if (m_on_tap)
        m_on_tap();
}

}
