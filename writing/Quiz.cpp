// The counting quiz: a series of ten items drawn from forty counting pictures, answered through the
// answer-choice engine with the sticker album as reward, then a closing screen.
#include "writing/Quiz.h"
#include "arithmetic/Arithmetic.h"
#include "shell/AppRoot.h"

#include <cmath>

namespace sc::app {

namespace {
constexpr char const* scene = "Scene_8";
}

Quiz::Quiz(AppRoot& root)
    : m_root(root)
{
}

// Binds every action the quiz's scene uses: frame 1 draws, the forty item frames pose, and the
// closing frame ends the series.
void Quiz::install()
{
    m_root.bind_action(scene, 1, [this] { entry(); });
    for (int k = 1; k <= items; ++k) {
        int count = count_of(k);
        // The count is captured by value because it lives for one turn of the loop; item 13, for
        // example, binds frame 133 with a count of 3.
        m_root.bind_action(scene, item_frames[static_cast<size_t>(k - 1)], [this, count] { item(count); });
    }
    m_root.bind_action(scene, closing_frame, [this] { closing(); });
}

void Quiz::entry()
{
    auto& root = m_root;
    root.The_Scene = scene;
    root.stop();
    // A random() of 0.5 gives item 21, whose count is 1. Earlier draws are not remembered, so an
    // item can come twice in a series.
    root.Exercise_number = 1 + static_cast<int>(std::floor(root.random() * items));
    root.obj("button_next").set_visible(false);
    // Counting from 0, ten visits raise the counter to 10 and the eleventh goes to the closing
    // screen.
    if (root.Exercise_counter != series_length) {
        root.Exercise_counter += 1;
        fl_switch();
    } else {
        root.go_to_local(closing_frame, Playback::Stop);
    }
    // From here on the objects are those of the frame just reached.
    if (root.first_frame == 0) {
        root.arithmetic().f_Stickers();
        root.first_frame = 1;
    }
    AppRoot::on(root.obj("button_next"), EventType::Click, "fl_NEXT_8", [this] { fl_NEXT_8(); });
    AppRoot::on(root.obj("button_back_8"), EventType::Click, "fl_button_back_8", [this] { fl_button_back_8(); });
    root.AdMob_setVisibility_F();
}

void Quiz::fl_switch()
{
    int k = m_root.Exercise_number;
    if (k >= 1 && k <= items)
        m_root.go_to_label("number_" + std::to_string(k), Playback::Stop);
}

void Quiz::item(int count)
{
    auto& root = m_root;
    root.The_Number = count;
    root.stop();
    root.rakamP1 = 0;
    // With 0 as the other operand the sum is the count itself; both are set before MainAddition()
    // runs.
    root.rakamP2 = count;
    root.Count_Add_shapes = 0;
    root.arithmetic().MainAddition();
    root.arithmetic().wire_choices();
    root.arithmetic().F_scaleXY();
}

void Quiz::fl_NEXT_8()
{
    auto& root = m_root;
    root.obj("Target").set_visible(true);
    AppRoot::remove_if_shown(root.container.get());
    root.stop_all_sounds();
    // Back to frame 1, where entry() draws the next item or closes the series.
    root.go_to_local(1, Playback::Stop);
}

void Quiz::fl_button_back_8()
{
    auto& root = m_root;
    root.go_to_scene_frame("Scene_MAin1", 1, Playback::Stop);
    root.sound_double_down_click();
    root.arithmetic().detach_flight();
    AppRoot::remove_if_shown(root.container.get());
    root.arithmetic().remove_stickers();
    root.Count_Add_shapes = 0;
}

void Quiz::closing()
{
    AppRoot::on(m_root.obj("button_back_8"), EventType::Click, "fl_button_back_8", [this] { fl_button_back_8(); });
}

void Quiz::fl_Prev_8()
{
    m_root.stop_all_sounds();
    m_root.prev_frame();
}

}
