// shapes/Shapes.cpp: the entry action, the shapes and the way back.
#include "shapes/Shapes.h"

#include <array>

namespace sc::app {

namespace {

// Runs a screen on which three named objects vanish as they are tapped. install() hooks the
// scene's entry and publishes two counters; each entry sets the remaining count and attaches the
// click handlers, and tap_shape() does the counting.
constexpr std::array<char const*, 3> shape_names { "shape_circle", "shape_square", "shape_triangle" };

}

Shapes::Shapes(AppRoot& root, Adverts& adverts)
    : m_root(root)
    , m_adverts(adverts)
{
}

void Shapes::install(AppRoot& root)
{
    root.bind_action("Scene_Shapes", 1, [this] { entry(); });
    root.fields().add("shapes_tapped", shapes_tapped);
    root.fields().add("shapes_cleared", shapes_cleared);
    // Both totals span the time between two home entries, not a single visit to the screen.
    root.on_home_entry([this] {
        shapes_tapped = 0;
        shapes_cleared = 0;
    });
}

void Shapes::entry()
{
    m_root.The_Scene = "Scene_Shapes";
    m_root.stop();
    // Taken from the name table, so the countdown matches the number of listeners attached below.
    m_left = static_cast<int>(shape_names.size());
    for (char const* name : shape_names) {
        std::string const shape = name;
        require_child(m_root, shape).add_listener(EventType::Click, "fl_Shape", [this, shape](Event&) { tap_shape(shape); });
    }
    require_child(m_root, "button_back").add_listener(EventType::Click, "fl_button_back_Shapes", [this](Event&) {
        m_root.go_to_scene("Scene_MAin2", 1, Playback::Stop);
        m_root.cues().sound_double_down_click();
    });
    m_adverts.AdMob_setVisibility_F();
}

void Shapes::tap_shape(std::string const& name)
{
    require_child(m_root, name).set_visible(false);
    ++shapes_tapped;
    // From 3, the first two taps leave 2 and 1 and play sound_OK; the third reaches 0, counts the
    // screen as cleared and plays sound_EndNumber instead.
    if (--m_left == 0) {
        ++shapes_cleared;
        m_root.cues().sound_EndNumber();
    } else {
        m_root.cues().sound_OK();
    }
}

}
