// The start-up frame, the home screen, the numeral-style toggle, both menus and their handlers.
#include "shell/Shell.h"
#include "shell/ExitPanel.h"

namespace sc::app {

static constexpr char const* style_store = "Rapor0";
static constexpr char const* style_key = "ArEn";

Shell::Shell(AppRoot& root, NumeralStyle& style, Adverts& adverts, Gate& gate)
    : m_root(root)
    , m_style(style)
    , m_adverts(adverts)
    , m_gate(gate)
    , m_grown_ups(root, style, gate, MySoAll_En_OR_Ar, style_store)
{
}

void Shell::install(AppRoot& root)
{
    root.bind_action("Start", 1, [this] { start_up(); });
    root.bind_action("Scene_MAin", 1, [this] { home_entry(); });
    root.bind_action("Scene_MAin1", 1, [this] { menu1_entry(); });
    root.bind_action("Scene_MAin2", 1, [this] { menu2_entry(); });
    install_exit_panel(root, m_adverts, m_gate);
    m_grown_ups.install(root);
    root.fields().add_reader("MySoAll_En_OR_Ar", [this] {
        auto it = MySoAll_En_OR_Ar.find(style_key);
        return it == MySoAll_En_OR_Ar.end() ? std::string("-") : it->second;
    });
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

    auto loaded = root.platform().store.load(style_store);
    if (loaded.is_error()) {
        root.debug("the numeral style could not be read: " + loaded.error());
        MySoAll_En_OR_Ar.clear();
    } else {
        MySoAll_En_OR_Ar = loaded.release_value();
    }
    auto& style = MySoAll_En_OR_Ar[style_key];
    if (style.empty())
        style = "Arabic";
    m_style.set_arabic(style == "Arabic");
    show_home_style();
    m_grown_ups.read_store();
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
    MySoAll_En_OR_Ar[style_key] = to_arabic ? "Arabic" : "English";
    if (auto saved = root.platform().store.save(style_store, MySoAll_En_OR_Ar); saved.is_error()) {
        root.debug("the numeral style could not be saved: " + saved.error());
        m_grown_ups.note_unsaved();
    }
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

void Shell::menu1_entry()
{
    auto& root = m_root;
    for (char const* name : { "button_1", "button_6", "button_8", "button_9" })
        m_style.show_style(require_child(root, name));
    root.Exercise_number = 0;
    root.Exercise_counter = 0;
    root.first_frame = 0;
    require_child(root, "button_back").add_listener(EventType::Click, "fl_button_back_M1", [this](Event&) { open("Scene_MAin", Playback::Stop); });
    root.stop();
    require_child(root, "button_1").add_listener(EventType::Click, "fl_Numbers", [this](Event&) { open("Scene_1", Playback::Play); });
    // fl_writ_A: the writing board of the current numeral style.
    require_child(root, "button_6").add_listener(EventType::Click, "fl_writ_A", [this](Event&) {
        open(m_root.En_OR_Ar ? "Scene_6" : "Scene_7", Playback::Stop);
    });
    require_child(root, "button_8").add_listener(EventType::Click, "fl_Couting", [this](Event&) { open("Scene_8", Playback::Play); });
    require_child(root, "button_9").add_listener(EventType::Click, "fl_Rocket", [this](Event&) { open("Scene_9", Playback::Play); });
    m_adverts.AdMob_setVisibility_T();
}

void Shell::menu2_entry()
{
    auto& root = m_root;
    require_child(root, "button_x").add_listener(EventType::PointerDown, "fl_CloseWindow", [this](Event&) { fl_CloseWindow(); });
    for (char const* name : { "button_2", "button_3", "button_4", "button_5" })
        m_style.show_style(require_child(root, name));
    root.Exercise_number = 0;
    root.Exercise_counter = 0;
    root.first_frame = 0;
    require_child(root, "button_back").add_listener(EventType::Click, "fl_button_back_M2", [this](Event&) { open("Scene_MAin", Playback::Stop); });
    root.stop();
    require_child(root, "button_2").add_listener(EventType::Click, "fl_Addition", [this](Event&) { open("Scene_2", Playback::Play); });
    require_child(root, "button_3").add_listener(EventType::Click, "fl_Subtraction", [this](Event&) { open("Scene_3", Playback::Play); });
    require_child(root, "button_4").add_listener(EventType::Click, "fl_Addition2", [this](Event&) { open("Scene_4", Playback::Stop); });
    require_child(root, "button_5").add_listener(EventType::Click, "fl_Subtraction2", [this](Event&) { open("Scene_5", Playback::Stop); });
    m_adverts.AdMob_setVisibility_T();
}

void Shell::fl_CloseWindow()
{
    m_root.cues().stop_all_sounds();
    auto& panel = require_child(m_root, "ExitClipe");
    panel.set_visible(true);
    require_clip(panel, "playHand").play();
    require_clip(panel, "boyMovie").play();
    m_adverts.AdMob_setVisibility_F();
}

void Shell::onKeyDown1(Event& e)
{
    if (e.key != "back" && e.key != "menu")
        return;
    // The key steps back out of the gate or the settings first, leaving the screen beneath as it was.
    if (m_gate.showing())
        m_gate.cancel();
    else if (m_grown_ups.showing())
        m_grown_ups.close();
    else if (m_root.current_label() == "EXitPanel" && !require_child(m_root, "ExitClipe").visible())
        fl_CloseWindow();
    e.consumed = true;
}

}
