// The number lessons: the numeral, the counting clip's pictures, the reward at the end of counting, next/previous/back.
#include "numbers/Numbers.h"
#include "engine/Clip.h"
#include "shell/AppRoot.h"

namespace sc::app {

void Numbers::lesson_entry()
{
    F_ArabicEnglishArrow();
    m_root.obj("button_next").set_visible(false);
    m_root.obj("button_previous").set_visible(false);
    AppRoot::on(m_root.obj("button_back_2"), EventType::Click, "fl_button_back1_2", [this] { fl_button_back1_2(); });
    AppRoot::on(m_root.obj("button_next"), EventType::Click, "fl_button_next", [this] { fl_button_next(); });
    AppRoot::on(m_root.obj("button_previous"), EventType::Click, "fl_button_previous", [this] { fl_button_previous(); });
    m_root.stop();
    m_root.show_number(m_root.obj("Rakamlar"), m_root.The_Number);
}

// An arrow's numeral goes to the frame of the number it leads to. A number before the first frame (previous on
// lesson 1 in the Arabic-Indic style) shows the frame labelled "Board", like the other numbers past the ends.
static void show_arrow_numeral(Clip& numeral, int frame)
{
    if (frame < 1 && numeral.timeline().label_frame("Board")) {
        numeral.go_to_label("Board", Playback::Stop);
        return;
    }
    numeral.go_to(frame, Playback::Stop);
}

void Numbers::F_ArabicEnglishArrow()
{
    int n = m_root.The_Number;
    auto& next = AppRoot::clip_in(m_root.obj("button_next"), "Sayılar");
    auto& previous = AppRoot::clip_in(m_root.obj("button_previous"), "Sayılar");
    auto& back = m_root.clip("button_back_2");
    if (m_root.En_OR_Ar) {
        show_arrow_numeral(next, n + 1);
        show_arrow_numeral(previous, n - 1);
        back.go_to(1, Playback::Stop);
    } else {
        show_arrow_numeral(next, n + 101);
        show_arrow_numeral(previous, n + 99);
        back.go_to(2, Playback::Stop);
    }
}

void Numbers::arm_pictures(Clip& counting_clip)
{
    counting_clip.stop();
    m_root.Count_the_shapes = 0;
    for (int i = 1; i <= m_root.The_Number; ++i) {
        auto picture = counting_clip.child_ref_by_name("G" + std::to_string(i));
        if (!picture)
            break;
        std::weak_ptr<DisplayObject> weak = picture;
        AppRoot::on(*picture, EventType::PointerDown, "fl_Graf", [this, weak] {
            if (auto p = weak.lock())
                fl_Graf(*p);
        });
    }
}

void Numbers::fl_Graf(DisplayObject& picture)
{
    if (value_as_bool(picture.field("Active")) == false)
        return;
    int k = ++m_root.Count_the_shapes;
    picture.set_field("Active", false);
    AppRoot::obj_in(picture, "GB").set_alpha(0.2);
    m_root.show_number(AppRoot::obj_in(picture, "GN"), k);
    if (auto voice = m_root.play_number_voice(k))
        voice->set_on_complete([this] { F_Endnumber(); });
}

void Numbers::F_Endnumber()
{
    if (m_root.The_Scene != "Scene_1" || m_root.Count_the_shapes != m_root.The_Number)
        return;
    m_root.sound_EndNumber();
    add_star_burst({ 414, 230 });
    m_root.obj("button_next").set_visible(true);
    m_root.obj("button_previous").set_visible(true);
    drop_gift();
}

void Numbers::remove_particles()
{
    auto& particles = m_root.particleArray;
    for (m_root.i = 0; m_root.i < static_cast<int>(particles.size()); ++m_root.i)
        AppRoot::remove_if_shown(particles[static_cast<size_t>(m_root.i)].get());
    particles.clear();
}

void Numbers::fl_button_back1_2()
{
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.The_Number = 0;
    m_root.sound_double_down_click();
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
}

void Numbers::fl_button_next()
{
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.The_Number += 1;
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
    m_root.sound_double_down_click();
}

void Numbers::fl_button_previous()
{
    AppRoot::remove_if_shown(m_root.container.get());
    m_root.The_Number -= 1;
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
    m_root.sound_double_down_click();
}

}
