// The number lessons: the numeral, the counting clip's pictures, the reward at the end of counting, next/previous/back.
#include "numbers/Numbers.h"
#include "spine/Progress.h"

namespace sc::app {

// Runs one lesson from its first frame to the way out. Entry hides the arrows, and the counting
// clip later arms its pictures and sets the count to zero. Each first tap on a picture raises the
// count and starts a voice; when that voice ends, F_Endnumber compares the count with The_Number
// and, on a match, brings the reward, the arrows and the gift. The ways out change The_Number
// before they jump, because the dispatcher picks the next screen from it.
void Numbers::lesson_entry()
{
    F_ArabicEnglishArrow();
    require_child(m_root, "button_next").set_visible(false);
    require_child(m_root, "button_previous").set_visible(false);
    require_child(m_root, "button_back_2").add_listener(EventType::Click, "fl_button_back1_2", [this](Event&) { fl_button_back1_2(); });
    require_child(m_root, "button_next").add_listener(EventType::Click, "fl_button_next", [this](Event&) { fl_button_next(); });
    require_child(m_root, "button_previous").add_listener(EventType::Click, "fl_button_previous", [this](Event&) { fl_button_previous(); });
    m_root.stop();
    m_style.show_number(require_child(m_root, "Rakamlar"), m_root.The_Number);
}

// An arrow's numeral clip shows the number it leads to one frame before a numeral clip would. A frame before the
// first (previous on lesson 1 in the Arabic-Indic style) shows the frame labelled "Board", like the other
// numbers past the ends.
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
    auto& next = require_clip(require_child(m_root, "button_next"), "Sayılar");
    auto& previous = require_clip(require_child(m_root, "button_previous"), "Sayılar");
    // With n = 4, next asks for frame_for(5) - 1, the style's offset plus 4, and previous for the
    // offset plus 2.
    show_arrow_numeral(next, m_style.frame_for(n + 1) - 1);
    show_arrow_numeral(previous, m_style.frame_for(n - 1) - 1);
    m_style.show_style(require_child(m_root, "button_back_2"));
}

void Numbers::arm_pictures(Clip& counting_clip)
{
    counting_clip.stop();
    // The count belongs to one showing of the clip, so arming starts it again from zero.
    Count_the_shapes = 0;
    for (int i = 1; i <= m_root.The_Number; ++i) {
        auto picture = counting_clip.child_ref_by_name("G" + std::to_string(i));
        // Pictures must be named G1, G2 and so on without a gap: the first missing name ends the
        // arming, even if later ones exist.
        if (!picture)
            break;
        // The picture keeps this listener, so a strong reference inside it would make the picture
        // hold itself alive.
        std::weak_ptr<DisplayObject> weak = picture;
        picture->add_listener(EventType::PointerDown, "fl_Graf", [this, weak](Event&) {
            if (auto p = weak.lock())
                fl_Graf(*p);
        });
    }
}

void Numbers::fl_Graf(DisplayObject& picture)
{
    if (value_as_bool(picture.field("Active")) == false) {
        // A picture counted already: the count goes on from where it was.
        if (auto* progress = progress_of(m_root))
            progress->tapped_twice();
        return;
    }
    // Numbers follow the order of tapping, not the pictures' names: tapping G3 first shows 1 on
    // it.
    int k = ++Count_the_shapes;
    picture.set_field("Active", false);
    require_child(picture, "GB").set_alpha(0.2);
    m_style.show_number(require_child(picture, "GN"), k);
    if (auto voice = m_root.cues().play_number_voice(k))
        voice->set_on_complete([this] { F_Endnumber(); });
}

void Numbers::F_Endnumber()
{
    // A voice may end mid-count or after the lesson was left. In the lesson of 5, a count of 3
    // stops here; after the back button The_Number is 0, so 3 does not match either.
    if (m_root.The_Scene != "Scene_1" || Count_the_shapes != m_root.The_Number)
        return;
    if (auto* progress = progress_of(m_root))
        progress->lesson_counted(m_root.The_Number);
    m_root.cues().sound_EndNumber();
    m_rewards.add_star_burst({ 414, 230 });
    require_child(m_root, "button_next").set_visible(true);
    require_child(m_root, "button_previous").set_visible(true);
    drop_gift();
}

void Numbers::drop_gift()
{
    m_rewards.drop_gift([this] {
        // Read when the gift is tapped, not when it is dropped, so a scene or number changed in
        // between is respected.
        if (m_root.The_Scene == "Scene_1" && m_root.The_Number >= 1 && m_root.The_Number <= 20)
            m_root.go_to_label("Gift_" + std::to_string(m_root.The_Number), Playback::Stop);
    });
}

void Numbers::remove_particles()
{
    auto& particles = m_root.particleArray;
    // Sparkles come off the display first, because once the list is cleared there is no way left
    // here to reach them.
    for (auto const& particle : particles)
        remove_if_shown(particle.get());
    particles.clear();
}

void Numbers::fl_button_back1_2()
{
    // Back from a lesson whose count had begun and not reached its number.
    if (m_root.The_Scene == "Scene_1" && Count_the_shapes > 0 && Count_the_shapes < m_root.The_Number)
        if (auto* progress = progress_of(m_root))
            progress->count_unfinished();
    remove_if_shown(m_root.container.get());
    // Zero makes the dispatcher play on to the board instead of opening a lesson. It must follow
    // the unfinished-count check, which compares against the old number.
    m_root.The_Number = 0;
    m_root.cues().sound_double_down_click();
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
}

void Numbers::fl_button_next()
{
    remove_if_shown(m_root.container.get());
    // Shared with the colouring pages: next on the lesson or the page of 7 leads to the lesson of
    // 8.
    m_root.The_Number += 1;
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
    m_root.cues().sound_double_down_click();
}

void Numbers::fl_button_previous()
{
    remove_if_shown(m_root.container.get());
    // From lesson 1 this gives 0, which the dispatcher treats like the back button: it plays on to
    // the board.
    m_root.The_Number -= 1;
    remove_particles();
    m_root.go_to_label("Back_TO_Main", Playback::Play);
    m_root.cues().sound_double_down_click();
}

}
