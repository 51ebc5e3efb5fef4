// The app's root timeline: every screen is one of its frames; it holds the shared state and the shell's operations.
#pragma once

#include "engine/Clip.h"
#include "engine/Content.h"
#include "platform/Platform.h"
#include "shell/AppState.h"
#include "shell/Settings.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace sc::app {

class Numbers;
class Arithmetic;
class Writing;
class Quiz;
class Rocket;
class ExitPanels;

class AppRoot final : public Clip, public AppState {
public:
    AppRoot(Content const&, Platform&, Settings);
    ~AppRoot() override;

    Platform& platform() { return m_platform; }
    Settings const& settings() const { return m_settings; }
    Library& lib() { return *Clip::library(); }

    // Objects of the current frame, by name (a missing one writes a debug line and gives a stand-in).
    DisplayObject& obj(std::string const& name) { return require_child(*this, name); }
    Clip& clip(std::string const& name) { return require_clip(*this, name); }
    static DisplayObject& obj_in(DisplayObject& parent, std::string const& name);
    static Clip& clip_in(DisplayObject& parent, std::string const& name);

    // Navigation on the root timeline.
    void go_to_scene_frame(std::string const& scene, int local_frame, Playback);
    void go_to_local(int local_frame, Playback); // within the current scene
    // Entry actions of root frames, bound by each screen's code.
    void bind_action(std::string const& scene, int local_frame, std::function<void()>);

    // Registers a handler on an object; the name is the handler's identity, so registering again is harmless.
    static void on(DisplayObject&, EventType, std::string const& handler_name, std::function<void()>);
    static void on_event(DisplayObject&, EventType, std::string const& handler_name, Handler);
    static void off(DisplayObject&, EventType, std::string const& handler_name);

    // A numeral clip shows v at frame v + 1 (Arabic-Indic) or v + 101 (Western digits), by En_OR_Ar.
    void show_number(DisplayObject& numeral, int value);
    // A two-state object shows frame 1 in the Arabic-Indic style and frame 2 in the Western style.
    void show_style(DisplayObject& two_state);

    // Objects that code adds on top of the screen.
    ObjectRef create(std::string const& symbol);
    void add_on_top(ObjectRef, Point at);
    static void remove_if_shown(DisplayObject*);

    // Sound cues.
    void sound_double_down_click();
    void sound_OK();
    void Sound_No();
    void sound_EndNumber();
    void sound_Piano();
    void sound_SPEAR();
    void sound_d();
    void sound_e();
    void sound_f();
    void sound_ERASER();
    // Stops everything, starts the number voice of `count` and keeps it in mySoundChanel1 (null above 20).
    std::shared_ptr<SoundChannel> play_number_voice(int count);
    void stop_all_sounds();
    static std::string const& number_voice(int index); // the 21-entry table; empty outside 0..20

    double random() { return m_platform.random.next(); }
    void debug(std::string const& line) { m_platform.log.debug(line); }

    // Banner visibility and the full-screen advert.
    void AdMob_setVisibility_T();
    void AdMob_setVisibility_F();
    void AdMob__BanerBaene_installx();
    void dismissedHandler();
    void AdMob_showPending();
    void is_AdMob_showPending();

    // The exit panel's openers.
    void fl_CloseWindow();
    void onKeyDown1(Event&);

    // Home screen and menus.
    void fl_MouseClickHandler_2();
    void fl_MAin1();
    void fl_MAin2();
    void fl_button_back_M1();
    void fl_Numbers();
    void fl_writ_A();
    void fl_Couting();
    void fl_Rocket();
    void fl_button_back_M2();
    void fl_Addition();
    void fl_Subtraction();
    void fl_Addition2();
    void fl_Subtraction2();

    Numbers& numbers() { return *m_numbers; }
    Arithmetic& arithmetic() { return *m_arithmetic; }
    Writing& writing() { return *m_writing; }
    Quiz& quiz() { return *m_quiz; }
    Rocket& rocket() { return *m_rocket; }

    // Root frames whose entry action the content declares but no code bound, and the other way round.
    std::vector<std::string> action_mismatches() const;

private:
    void start_up();
    void home_entry();
    void menu1_entry();
    void menu2_entry();
    void play_cue(std::string const& sound);
    void on_banner_ready(Banner&);
    void bind_advert_clip();

    Platform& m_platform;
    Settings m_settings;
    std::unique_ptr<Numbers> m_numbers;
    std::unique_ptr<Arithmetic> m_arithmetic;
    std::unique_ptr<Writing> m_writing;
    std::unique_ptr<Quiz> m_quiz;
    std::unique_ptr<Rocket> m_rocket;
    std::set<int> m_bound_frames;
};

}
