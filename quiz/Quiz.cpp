// The counting quiz: the series of items, each item's exercise, next, back and the closing screen.
#include "quiz/Quiz.h"

#include <cmath>

namespace sc::app {

namespace {
// Runs a series of counting exercises as frame actions of one scene. install() binds entry() to
// frame 1, item() to each frame listed in the table and closing() to the closing frame, so a jump
// to a frame starts the next step. The next button leads back to frame 1, where entry() draws
// again until the shared Exercise_counter equals series_length.
constexpr char const* scene = "Scene_8";
}

Quiz::Quiz(AppRoot& root, AnswerChoice& choice, StickerAlbum& album, Adverts& adverts)
    : m_root(root)
    , m_choice(choice)
    , m_album(album)
    , m_adverts(adverts)
{
}

void Quiz::install(AppRoot& root)
{
    auto const& items = root.table("quiz_items");
    for (size_t k = 0; k < items.rows.size(); ++k)
        m_items.push_back({ table_int(items, k, 0), table_int(items, k, 1) });
    m_closing_frame = table_int(root.table("quiz_closing_frame"), 0, 0);
    root.bind_action(scene, 1, [this] { entry(); });
    for (auto const& item : m_items)
        root.bind_action(scene, item.frame, [this, count = item.count] { this->item(count); });
    root.bind_action(scene, m_closing_frame, [this] { closing(); });
}

void Quiz::entry()
{
    auto& root = m_root;
    root.The_Scene = scene;
    root.stop();
    // A random() of 0.5 with forty items gives 21. Earlier draws are not remembered, so an item
    // can come up twice in a series.
    root.Exercise_number = 1 + static_cast<int>(std::floor(root.random() * static_cast<double>(m_items.size())));
    require_child(root, "button_next").set_visible(false);
    // From a counter of 0, ten entries raise it to 10 and the eleventh goes to the closing frame.
    if (root.Exercise_counter != series_length) {
        root.Exercise_counter += 1;
        fl_switch();
    } else {
        root.go_to_local(m_closing_frame, Playback::Stop);
    }
    // From here on the objects are those of the frame just reached.
    if (root.first_frame == 0) {
        m_album.order().f_Stickers();
        root.first_frame = 1;
    }
    require_child(root, "button_next").add_listener(EventType::Click, "fl_NEXT_8", [this](Event&) { fl_NEXT_8(); });
    require_child(root, "button_back_8").add_listener(EventType::Click, "fl_button_back_8", [this](Event&) { fl_button_back_8(); });
    m_adverts.AdMob_setVisibility_F();
}

void Quiz::fl_switch()
{
    int k = m_root.Exercise_number;
    // With an empty table the draw is still 1, and this check keeps it from jumping to a label.
    if (k >= 1 && k <= static_cast<int>(m_items.size()))
        m_root.go_to_label("number_" + std::to_string(k), Playback::Stop);
}

void Quiz::item(int count)
{
    auto& root = m_root;
    root.The_Number = count;
    root.stop();
    root.rakamP1 = 0;
    root.rakamP2 = count;
    root.Count_Add_shapes = 0;
    m_choice.MainAddition();
    m_choice.wire_choices();
    m_choice.F_scaleXY();
}

void Quiz::fl_NEXT_8()
{
    auto& root = m_root;
    require_child(root, "Target").set_visible(true);
    // Takes off the holder that Rewards::drop_gift puts on top, before frame 1 is entered again.
    remove_if_shown(root.container.get());
    root.cues().stop_all_sounds();
    root.go_to_local(1, Playback::Stop);
}

void Quiz::fl_button_back_8()
{
    auto& root = m_root;
    root.go_to_scene("Scene_MAin1", 1, Playback::Stop);
    root.cues().sound_double_down_click();
    m_choice.detach_flight();
    remove_if_shown(root.container.get());
    m_album.remove_stickers();
    root.Count_Add_shapes = 0;
}

void Quiz::closing()
{
    require_child(m_root, "button_back_8").add_listener(EventType::Click, "fl_button_back_8", [this](Event&) { fl_button_back_8(); });
}

}
