// The gift's set-up and the routing of a tap on it.
#include "numbers/Gift.h"
#include "arithmetic/Arithmetic.h"
#include "shell/AppRoot.h"

#include <array>

namespace sc::app {

// Decides by the current scene where a tap on the gift leads. set_up places the clip and registers
// the click; the scene and number are read only when the tap comes.
Gift::Gift(TimelineRef timeline, Library* library, AppRoot& root)
    : Clip(std::move(timeline), library)
    , m_root(root)
{
}

void Gift::set_up(double x, double y, double velocity_x, double velocity_y)
{
    set_position({ x, y });
    velocityX = velocity_x;
    velocityY = velocity_y;
    AppRoot::on(*this, EventType::Click, "onGiftClick", [this] { onGiftClick(); });
}

void Gift::onGiftClick()
{
    static constexpr std::array<std::string_view, 6> sticker_scenes { "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_8", "Scene_9" };
    auto const& scene = m_root.The_Scene;
    if (scene == "Scene_1") {
        // Number 7 goes to "Gift_7"; 0 or 21 goes nowhere, and the sticker scenes are not tried
        // either.
        if (m_root.The_Number >= 1 && m_root.The_Number <= 20)
            m_root.go_to_label("Gift_" + std::to_string(m_root.The_Number), Playback::Stop);
        return;
    }
    for (auto s : sticker_scenes) {
        if (scene == s) {
            m_root.arithmetic().F_Stickers();
            return;
        }
    }
}

}
