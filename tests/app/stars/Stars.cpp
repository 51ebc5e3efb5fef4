// The tiny activity's entry action, its star and its way back.
#include "app/stars/Stars.h"

namespace sc::app {

Stars::Stars(AppRoot& root, Adverts& adverts)
    : m_root(root)
    , m_adverts(adverts)
{
}

void Stars::install(AppRoot& root)
{
    // The bound lambdas keep a bare this, so the module has to live as long as the root may call
    // them.
    root.bind_action("Scene_Stars", 1, [this] { entry(); });
    root.fields().add("stars_tapped", stars_tapped);
    // The count restarts on home entry and not in entry(), so reopening the scene from menu 1 does
    // not by itself clear it.
    root.on_home_entry([this] { stars_tapped = 0; });
}

void Stars::entry()
{
    m_root.The_Scene = "Scene_Stars";
    m_root.stop();
    require_child(m_root, "star").add_listener(EventType::Click, "fl_Star", [this](Event&) {
        ++stars_tapped;
        m_root.cues().sound_OK();
    });
    require_child(m_root, "button_back").add_listener(EventType::Click, "fl_button_back_Stars", [this](Event&) {
        m_root.go_to_scene("Scene_MAin1", 1, Playback::Stop);
        m_root.cues().sound_double_down_click();
    });
    m_adverts.AdMob_setVisibility_F();
}

}
