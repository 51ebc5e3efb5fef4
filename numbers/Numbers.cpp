// The number board of "Scene_1", its dispatcher and way back, the binding of the activity, and the rewards.
#include "numbers/Numbers.h"
#include "engine/Debug.h"
#include "numbers/Frames.h"
#include "numbers/Gift.h"
#include "numbers/SimplePhysics.h"
#include "shell/AppRoot.h"

namespace sc::app {

static constexpr char const* scene_name = "Scene_1";

Numbers::Numbers(AppRoot& root)
    : m_root(root)
{
}

void Numbers::install()
{
    m_root.bind_action(scene_name, frames::board, [this] { board_entry(); });
    m_root.bind_action(scene_name, frames::dispatcher, [this] { dispatcher(); });
    m_root.bind_action(scene_name, frames::board_style, [this] { F_ArabicEnglishBord(); });
    m_root.bind_action(scene_name, frames::way_back_end, [this] { m_root.go_to_label("THE_Main_NUMBERS", Playback::Stop); });
    for (int n = 1; n <= 20; ++n) {
        m_root.bind_action(scene_name, frames::lesson(n), [this] { lesson_entry(); });
        m_root.bind_action(scene_name, frames::colouring_page(n), [this] { page_entry(); });
    }

    auto& lib = m_root.lib();
    lib.bind_class("Gift", [this](TimelineRef timeline, Library* library) -> std::shared_ptr<Clip> {
        return std::make_shared<Gift>(std::move(timeline), library, m_root);
    });
    for (auto const& clip : frames::counting_clips)
        lib.bind_frame_action(std::string(clip.symbol), clip.arming_frame, [this](Clip& c) { arm_pictures(c); });
}

// ---- the board ---------------------------------------------------------------------------------

void Numbers::board_entry()
{
    m_root.The_Scene = scene_name;
    m_root.stop();

    AppRoot::on(m_root.obj("button_back"), EventType::Click, "fl_button_back_1", [this] { fl_button_back_1(); });
    auto& board = m_root.obj("Arabic_Board");
    for (int n = 1; n <= 20; ++n) {
        auto number = std::to_string(n);
        AppRoot::on(AppRoot::obj_in(board, "Number_" + number), EventType::Click, "fl_Number_" + number, [this, n] { fl_Number(n); });
        AppRoot::on(AppRoot::obj_in(board, "Number_E_" + number), EventType::Click, "fl_Number_E_" + number, [this, n] { fl_Number(n); });
    }

    m_root.blueTint = ColorTransform {};
    m_root.colors.assign(frames::palette.begin(), frames::palette.end());
    m_root.current_color = 0;
    m_root.particleArray = {};
    m_root.maxParticles = 8;

    F_ArabicEnglishBord();
    m_root.AdMob_setVisibility_F();
}

void Numbers::F_ArabicEnglishBord()
{
    auto& board = m_root.obj("Arabic_Board");
    bool arabic = m_root.En_OR_Ar;
    for (int n = 1; n <= 20; ++n) {
        auto number = std::to_string(n);
        AppRoot::obj_in(board, "Number_" + number).set_visible(arabic);
        AppRoot::obj_in(board, "Number_E_" + number).set_visible(!arabic);
    }
}

void Numbers::fl_Number(int n)
{
    m_root.The_Number = n;
    m_root.go_to_label("Go_To_Start", Playback::Play);
}

void Numbers::fl_button_back_1()
{
    m_root.go_to_scene_frame("Scene_MAin1", 1, Playback::Stop);
    m_root.sound_double_down_click();
}

void Numbers::dispatcher()
{
    int n = m_root.The_Number;
    if (n >= 1 && n <= 20)
        m_root.go_to_label("NUMBER_" + std::to_string(n), Playback::Stop);
    else if (n == 0)
        m_root.play();
}

// ---- rewards -----------------------------------------------------------------------------------

void Numbers::add_star_burst(Point at) { m_root.add_on_top(m_root.create("GroupStars"), at); }

void Numbers::drop_gift()
{
    auto container = std::dynamic_pointer_cast<Clip>(m_root.create("Container"));
    if (!container) {
        content_defect("symbol 'Container' is not a clip");
        return;
    }
    m_root.container = container;
    m_root.add_on_top(container, { 65, 0 });
    SimplePhysics::start(m_root, container);
}

}
