// balloons/Balloons.cpp: the entry action, the balloons and the way back.
#include "balloons/Balloons.h"

#include <string>

namespace sc::app {

namespace {

constexpr int kBalloons = 3;

}

Balloons::Balloons(AppRoot& root, Adverts& adverts)
    : m_root(root)
    , m_adverts(adverts)
{
}

void Balloons::install(AppRoot& root)
{
    root.bind_action("Scene_Balloons", 1, [this] { entry(); });
    root.fields().add("balloons_popped", balloons_popped);
    root.on_home_entry([this] { balloons_popped = 0; });
}

// Runs on arrival at frame 1 and starts a fresh round, with the count at 0 and balloon_1 to
// balloon_3 visible again.
void Balloons::entry()
{
    m_root.The_Scene = "Scene_Balloons";
    m_root.stop();
    balloons_popped = 0;
    for (int i = 1; i <= kBalloons; ++i) {
        auto& balloon = require_child(m_root, "balloon_" + std::to_string(i));
        balloon.set_visible(true);
        // The reference is to the child object, not to a loop variable, so it stays valid after
        // the loop for as long as that child exists.
        balloon.add_listener(EventType::Click, "fl_Balloon", [this, &balloon](Event&) {
            // A balloon that is already hidden is ignored, so each one counts once a round and the
            // count stops at 3.
            if (!balloon.visible())
                return;
            balloon.set_visible(false);
            ++balloons_popped;
            m_root.cues().sound_OK();
        });
    }
    require_child(m_root, "button_back").add_listener(EventType::Click, "fl_button_back_Balloons", [this](Event&) {
        m_root.go_to_scene("Scene_MAin2", 1, Playback::Stop);
        m_root.cues().sound_double_down_click();
    });
    m_adverts.AdMob_setVisibility_F();
}

}
