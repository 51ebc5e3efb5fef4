// The home screen, the numeral-style toggle, both menus and their handlers.
#include "arithmetic/Arithmetic.h"
#include "engine/Stage.h"
#include "shell/AppRoot.h"
#include "writing/Writing.h"

namespace sc::app {

// Entering home or a menu resets shared counters, wires the buttons and switches the banner; the
// button handlers then jump to another scene and play the click cue. The numeral choice is loaded
// into MySoAll_En_OR_Ar on each home entry and mirrored in En_OR_Ar, and the toggle changes both
// and saves the map. The exit panel has two ways in, button_x and the back or menu key, and both
// end in fl_CloseWindow.
static constexpr char const* style_store = "Rapor0";
static constexpr char const* style_key = "ArEn";

void AppRoot::home_entry()
{
    on(obj("button_x"), EventType::PointerDown, "fl_CloseWindow", [this] { fl_CloseWindow(); });
    // Without a current stage the back and menu keys are left unwired, and the rest of the entry
    // goes on.
    if (auto* stage = Stage::current())
        stage->add_listener(EventType::Key, "onKeyDown1", [this](Event& e) { onKeyDown1(e); });
    AdMob_setVisibility_F();
    Exercise_counter = 0;
    first_frame = 0;
    The_Scene = "Main";

    auto loaded = m_platform.store.load(style_store);
    if (loaded.is_error()) {
        // A failed read is logged and leaves an empty map, so the default below applies and the
        // screen still opens.
        debug("the numeral style could not be read: " + loaded.error());
        MySoAll_En_OR_Ar.clear();
    } else {
        MySoAll_En_OR_Ar = loaded.release_value();
    }
    // The subscript adds the key when it is missing, so an absent value and an empty one both
    // become "Arabic". As style is a reference, the default lands in the map itself, but it
    // reaches the store only when the toggle saves.
    auto& style = MySoAll_En_OR_Ar[style_key];
    if (style.empty())
        style = "Arabic";
    // The match is exact: any other stored text, such as "English", gives Western digits.
    En_OR_Ar = style == "Arabic";
    show_style(obj("Englsh_Num"));
    show_style(obj("button_1"));
    show_style(obj("button_2"));

    on(obj("Englsh_Num"), EventType::Click, "fl_MouseClickHandler_2", [this] { fl_MouseClickHandler_2(); });
    stop();
    on(obj("button_1"), EventType::Click, "fl_MAin1", [this] { fl_MAin1(); });
    on(obj("button_2"), EventType::Click, "fl_MAin2", [this] { fl_MAin2(); });

    // First values for the other screens.
    mySoundChanel1 = std::make_shared<SoundChannel>();
    // The cast does no check at run time, so the "Container" symbol must be a clip.
    container = std::static_pointer_cast<Clip>(create("Container"));
    writing().set_up_scratch_reveal();
    palce_Array.clear();
    rakamP1 = 5;
    rakamP2 = 3;
    Count_Add_shapes = 0;
    for (char const* name : { "no_1", "no_2", "no_3", "Answer" })
        obj(name).set_button_mode(true);
    obj("button_next").set_visible(false);
    on(obj("Answer"), EventType::Click, "flAnswer", [this] { arithmetic().flAnswer(); });
    AnswerSpeed = 5;
    // The position is cut to whole units: an x of 120.7 is kept as 120.
    _destinationX = static_cast<int>(obj("Answer").x());
    _destinationY = static_cast<int>(obj("Answer").y());
    STICKERS_ARRAY.clear();
    sticker = create("GIFT_1");
    Sticker_index = 0;
    // Emptied before it is filled, so coming home again leaves 24 names, GIFT_1 to GIFT_24, and
    // not 48.
    Stickers_Array.clear();
    for (int n = 1; n <= 24; ++n)
        Stickers_Array.push_back("GIFT_" + std::to_string(n));
    Sti_Place_Array.clear();
    for (int n = 1; n <= 10; ++n)
        Sti_Place_Array.push_back(n);
    stickerSpeed = 5;
    BoxArray.clear();
    currentColor = 0x0B5FF0;
    pen_ = 0;
    Later = 1;
    pencilDraw = Shape::create();
}

// Flips the style and shows it at once on the toggle and both menu buttons, where frame 1 is
// Arabic and frame 2 Western. If the save fails, the choice holds in memory until the next
// home_entry loads the store again.
void AppRoot::fl_MouseClickHandler_2()
{
    sound_double_down_click();
    bool to_arabic = !En_OR_Ar;
    En_OR_Ar = to_arabic;
    clip("Englsh_Num").go_to(to_arabic ? 1 : 2, Playback::Stop);
    MySoAll_En_OR_Ar[style_key] = to_arabic ? "Arabic" : "English";
    if (auto saved = m_platform.store.save(style_store, MySoAll_En_OR_Ar); saved.is_error())
        debug("the numeral style could not be saved: " + saved.error());
    clip("button_1").go_to(to_arabic ? 1 : 2, Playback::Stop);
    clip("button_2").go_to(to_arabic ? 1 : 2, Playback::Stop);
}

// The cue comes after the jump and stops all sounds first, so it also cuts a sound the jump has
// already started.
void AppRoot::fl_MAin1()
{
    go_to_scene_frame("Scene_MAin1", 1, Playback::Play);
    sound_double_down_click();
}

void AppRoot::fl_MAin2()
{
    go_to_scene_frame("Scene_MAin2", 1, Playback::Play);
    sound_double_down_click();
}

void AppRoot::menu1_entry()
{
    for (char const* name : { "button_1", "button_6", "button_8", "button_9" })
        show_style(obj(name));
    // Both menus clear the exercise number too, which home_entry leaves as it is.
    Exercise_number = 0;
    Exercise_counter = 0;
    first_frame = 0;
    on(obj("button_back"), EventType::Click, "fl_button_back_M1", [this] { fl_button_back_M1(); });
    stop();
    on(obj("button_1"), EventType::Click, "fl_Numbers", [this] { fl_Numbers(); });
    on(obj("button_6"), EventType::Click, "fl_writ_A", [this] { fl_writ_A(); });
    on(obj("button_8"), EventType::Click, "fl_Couting", [this] { fl_Couting(); });
    on(obj("button_9"), EventType::Click, "fl_Rocket", [this] { fl_Rocket(); });
    AdMob_setVisibility_T();
}

void AppRoot::menu2_entry()
{
    // This menu can open the exit panel from its own button_x; menu1_entry wires no such button.
    on(obj("button_x"), EventType::PointerDown, "fl_CloseWindow", [this] { fl_CloseWindow(); });
    for (char const* name : { "button_2", "button_3", "button_4", "button_5" })
        show_style(obj(name));
    Exercise_number = 0;
    Exercise_counter = 0;
    first_frame = 0;
    on(obj("button_back"), EventType::Click, "fl_button_back_M2", [this] { fl_button_back_M2(); });
    stop();
    on(obj("button_2"), EventType::Click, "fl_Addition", [this] { fl_Addition(); });
    on(obj("button_3"), EventType::Click, "fl_Subtraction", [this] { fl_Subtraction(); });
    on(obj("button_4"), EventType::Click, "fl_Addition2", [this] { fl_Addition2(); });
    on(obj("button_5"), EventType::Click, "fl_Subtraction2", [this] { fl_Subtraction2(); });
    AdMob_setVisibility_T();
}

// Each menu handler jumps first, then plays the click cue.
#define SC_MENU_HANDLER(handler, scene, playback)   \
    void AppRoot::handler()                         \
    {                                               \
        go_to_scene_frame(scene, 1, playback);      \
        sound_double_down_click();                  \
    }
// The back buttons and the two handlers ending in 2 hold the playhead on frame 1 of the new scene;
// the others let it run on.
SC_MENU_HANDLER(fl_button_back_M1, "Scene_MAin", Playback::Stop)
SC_MENU_HANDLER(fl_Numbers, "Scene_1", Playback::Play)
SC_MENU_HANDLER(fl_Couting, "Scene_8", Playback::Play)
SC_MENU_HANDLER(fl_Rocket, "Scene_9", Playback::Play)
SC_MENU_HANDLER(fl_button_back_M2, "Scene_MAin", Playback::Stop)
SC_MENU_HANDLER(fl_Addition, "Scene_2", Playback::Play)
SC_MENU_HANDLER(fl_Subtraction, "Scene_3", Playback::Play)
SC_MENU_HANDLER(fl_Addition2, "Scene_4", Playback::Stop)
SC_MENU_HANDLER(fl_Subtraction2, "Scene_5", Playback::Stop)
#undef SC_MENU_HANDLER

void AppRoot::fl_writ_A()
{
    // Written out instead of using the macro because the scene depends on the numeral style:
    // Scene_6 for Arabic, Scene_7 for Western.
    go_to_scene_frame(En_OR_Ar ? "Scene_6" : "Scene_7", 1, Playback::Stop);
    sound_double_down_click();
}

void AppRoot::fl_CloseWindow()
{
    stop_all_sounds();
    auto& panel = obj("ExitClipe");
    panel.set_visible(true);
    clip_in(panel, "playHand").play();
    clip_in(panel, "boyMovie").play();
    AdMob_setVisibility_F();
}

void AppRoot::onKeyDown1(Event& e)
{
    if (e.key != "back" && e.key != "menu")
        return;
    // The visibility test keeps a second press from stopping the sounds and starting the panel's
    // clips again.
    if (current_label() == "EXitPanel" && !obj("ExitClipe").visible())
        fl_CloseWindow();
    // Both keys are marked as handled even when no panel opens; other keys have already returned
    // untouched.
    e.consumed = true;
}

}
