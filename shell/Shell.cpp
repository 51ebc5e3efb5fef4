// The start-up frame, the home screen, the numeral-style toggle, both menus and their handlers.
#include "shell/Shell.h"
#include "engine/Debug.h"

#include <algorithm>

namespace sc::app {

Shell::Shell(AppRoot& root, NumeralStyle& style, Adverts& adverts, Gate& gate, GrownUpSettings& grown_ups)
    : m_root(root)
    , m_style(style)
    , m_adverts(adverts)
    , m_gate(gate)
    , m_grown_ups(grown_ups)
{
}

void Shell::install(AppRoot& root)
{
    root.bind_action("Start", 1, [this] { start_up(); });
    root.bind_action("Scene_MAin", 1, [this] { home_entry(); });
    read_menus();
    for (auto const& menu : m_menus)
        root.bind_action(menu.scene, 1, [this, &menu] { menu_entry(menu); });
}

// The start-up frame only sets up the adverts; the playhead plays on to the home screen.
void Shell::start_up() { m_adverts.start_up(); }

void Shell::home_entry()
{
    auto& root = m_root;
    require_child(root, "button_x").add_listener(EventType::PointerDown, "fl_CloseWindow", [this](Event&) { fl_CloseWindow(); });
    root.context().stage.add_listener(EventType::Key, "onKeyDown1", [this](Event& e) { onKeyDown1(e); });
    m_adverts.AdMob_setVisibility_F();
    root.Exercise_counter = 0;
    root.first_frame = 0;
    root.The_Scene = "Main";

    // The numeral style and the grown-ups' choices, as the store holds them now.
    m_grown_ups.read_store();
    show_home_style();
    require_child(root, "button_settings").add_listener(EventType::Click, "fl_Settings", [this](Event&) { m_grown_ups.open(); });

    require_child(root, "Englsh_Num").add_listener(EventType::Click, "fl_MouseClickHandler_2", [this](Event&) { fl_MouseClickHandler_2(); });
    root.stop();
    require_child(root, "button_1").add_listener(EventType::Click, "fl_MAin1", [this](Event&) { fl_MAin1(); });
    require_child(root, "button_2").add_listener(EventType::Click, "fl_MAin2", [this](Event&) { fl_MAin2(); });

    // First values for the other screens: each module gives its own.
    root.mySoundChanel1 = std::make_shared<SoundChannel>();
    root.give_first_values();
}

void Shell::show_home_style()
{
    for (char const* name : { "Englsh_Num", "button_1", "button_2" })
        m_style.show_style(require_child(m_root, name));
}

void Shell::fl_MouseClickHandler_2()
{
    auto& root = m_root;
    root.cues().sound_double_down_click();
    bool to_arabic = !root.En_OR_Ar;
    m_style.set_arabic(to_arabic);
    m_style.show_style(require_child(root, "Englsh_Num"));
    m_grown_ups.keep_numeral_style(to_arabic);
    m_style.show_style(require_child(root, "button_1"));
    m_style.show_style(require_child(root, "button_2"));
}

void Shell::open(std::string const& scene, Playback playback)
{
    m_root.go_to_scene(scene, 1, playback);
    m_root.cues().sound_double_down_click();
}

void Shell::fl_MAin1() { open("Scene_MAin1", Playback::Play); }
void Shell::fl_MAin2() { open("Scene_MAin2", Playback::Play); }

void Shell::read_menus()
{
    auto const& menus = m_root.table("menus");
    for (size_t row = 0; row < menus.rows.size(); ++row)
        m_menus.push_back({ table_text(menus, row, 0), table_text(menus, row, 1), table_flag(menus, row, 2), {} });
    auto const& entries = m_root.table("menu_entries");
    for (size_t row = 0; row < entries.rows.size(); ++row) {
        auto menu = table_text(entries, row, 0);
        auto screen = std::find_if(m_menus.begin(), m_menus.end(), [&](MenuScreen const& m) { return m.scene == menu; });
        if (screen == m_menus.end()) {
            content_defect(m_root, "a menu button for " + menu + ", which is not a menu");
            continue;
        }
        screen->buttons.push_back({ table_text(entries, row, 1), table_text(entries, row, 2), table_text(entries, row, 3), table_text(entries, row, 4),
            table_text(entries, row, 5) == "stop" ? Playback::Stop : Playback::Play });
    }
}

// A menu's entry: its buttons in the numeral style, the series state afresh, back home, and every button wired.
void Shell::menu_entry(MenuScreen const& menu)
{
    auto& root = m_root;
    if (menu.close)
        require_child(root, "button_x").add_listener(EventType::PointerDown, "fl_CloseWindow", [this](Event&) { fl_CloseWindow(); });
    for (auto const& b : menu.buttons)
        m_style.show_style(require_child(root, b.button));
    root.Exercise_number = 0;
    root.Exercise_counter = 0;
    root.first_frame = 0;
    require_child(root, "button_back").add_listener(EventType::Click, menu.back_handler, [this](Event&) { open("Scene_MAin", Playback::Stop); });
    root.stop();
    for (auto const& b : menu.buttons)
        require_child(root, b.button).add_listener(EventType::Click, b.handler, [this, &b](Event&) { open_activity(b); });
    m_adverts.AdMob_setVisibility_T();
}

void Shell::open_activity(MenuButton const& b)
{
    auto const& scene = m_root.En_OR_Ar ? b.arabic_scene : b.western_scene;
    m_root.go_to_scene(scene, 1, b.playback);
    // Every activity's entry action sets The_Scene to its scene, stops the playhead and hides the banner.
    std::string missed;
    if (m_root.The_Scene != scene)
        missed += " set The_Scene to " + scene + " (it is " + m_root.The_Scene + ")";
    if (m_root.is_playing())
        missed += std::string(missed.empty() ? "" : ";") + " stop the playhead";
    if (m_adverts.banner_wanted())
        missed += std::string(missed.empty() ? "" : ";") + " hide the banner (AdMob_setVisibility_F)";
    if (!missed.empty())
        content_defect(m_root, "the menu button " + b.button + " opened " + scene + ", whose entry action did not" + missed);
    m_root.cues().sound_double_down_click();
}

void Shell::fl_CloseWindow()
{
    m_root.cues().stop_all_sounds();
    auto& panel = require_child(m_root, "ExitClipe");
    panel.set_visible(true);
    require_clip(panel, "playHand").play();
    // The boy's quick wave is held, arm up, in the calm mode.
    auto& boy = require_clip(panel, "boyMovie");
    if (m_root.access().calm)
        boy.go_to(1, Playback::Stop);
    else
        boy.play();
    m_adverts.AdMob_setVisibility_F();
}

void Shell::onKeyDown1(Event& e)
{
    if (e.key != "back" && e.key != "menu")
        return;
    // The key steps back out of the gate or the settings first, leaving the screen beneath as it was. The resting
    // screen stays until a grown-up passes the gate from its padlock.
    if (m_gate.showing())
        m_gate.cancel();
    else if (m_grown_ups.resting())
        e.consumed = true;
    else if (m_grown_ups.showing())
        m_grown_ups.back();
    else if (m_root.current_label() == "EXitPanel" && !require_child(m_root, "ExitClipe").visible())
        fl_CloseWindow();
    e.consumed = true;
}

}
