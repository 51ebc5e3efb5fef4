// The app root: construction, lookups, navigation, binding helpers and numerals.
#include "shell/AppRoot.h"
#include "arithmetic/Arithmetic.h"
#include "engine/Debug.h"
#include "engine/Stage.h"
#include "numbers/Numbers.h"
#include "rocket/Rocket.h"
#include "shell/ExitPanel.h"
#include "writing/Quiz.h"
#include "writing/Writing.h"

namespace sc::app {

AppRoot::AppRoot(Content const& content, Platform& platform, Settings settings)
    : Clip(content.root, content.library.get())
    , m_platform(platform)
    , m_settings(std::move(settings))
{
    set_name("root");
    set_class_name("AppRoot");
    bind_action("Start", 1, [this] { start_up(); });
    bind_action("Scene_MAin", 1, [this] { home_entry(); });
    bind_action("Scene_MAin1", 1, [this] { menu1_entry(); });
    bind_action("Scene_MAin2", 1, [this] { menu2_entry(); });
    bind_advert_clip();
    install_exit_panel(*this);
    m_numbers = std::make_unique<Numbers>(*this);
    m_arithmetic = std::make_unique<Arithmetic>(*this);
    m_writing = std::make_unique<Writing>(*this);
    m_quiz = std::make_unique<Quiz>(*this);
    m_rocket = std::make_unique<Rocket>(*this);
    m_numbers->install();
    m_arithmetic->install();
    m_writing->install();
    m_quiz->install();
    m_rocket->install();
}

// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete module types, which the header only forward-declares.
AppRoot::~AppRoot() = default;

DisplayObject& AppRoot::obj_in(DisplayObject& parent, std::string const& name)
{
    // The cast below is unchecked, so only the two kinds that are Containers may reach it.
    if (parent.kind() != ObjectKind::Clip && parent.kind() != ObjectKind::Container) {
        content_defect("object '" + parent.name() + "' has no children (looking for '" + name + "')");
        // A fresh container holds no child of that name, so the lookup takes its missing-object
        // path and the caller still gets a reference.
        return require_child(*Container::create(), name);
    }
    return require_child(static_cast<Container&>(parent), name);
}

Clip& AppRoot::clip_in(DisplayObject& parent, std::string const& name)
{
    if (parent.kind() != ObjectKind::Clip && parent.kind() != ObjectKind::Container) {
        content_defect("object '" + parent.name() + "' has no children (looking for '" + name + "')");
        return require_clip(*Container::create(), name);
    }
    return require_clip(static_cast<Container&>(parent), name);
}

void AppRoot::go_to_scene_frame(std::string const& scene, int local_frame, Playback playback)
{
    go_to_scene(scene, local_frame, playback);
}

void AppRoot::go_to_local(int local_frame, Playback playback)
{
    auto const* scene = current_scene();
    if (!scene) {
        content_defect("no current scene for a jump to local frame " + std::to_string(local_frame));
        return;
    }
    go_to_scene(scene->name, local_frame, playback);
}

void AppRoot::bind_action(std::string const& scene, int local_frame, std::function<void()> action)
{
    auto const* s = timeline().scene_named(scene);
    // Local frames count from 1 to frame_count inclusive; anything outside would land on another
    // scene's frame or none.
    if (!s || local_frame < 1 || local_frame > s->frame_count) {
        content_defect("entry action for a frame that does not exist: scene " + scene + " frame " + std::to_string(local_frame));
        return;
    }
    // Both numbers start at 1, hence the minus 1: in a scene whose first frame is 11, local frame
    // 3 is global frame 13.
    int global = s->first_frame + local_frame - 1;
    m_bound_frames.insert(global);
    set_frame_action(global, [action = std::move(action)](Clip&) { action(); });
}

void AppRoot::on(DisplayObject& o, EventType type, std::string const& handler_name, std::function<void()> fn)
{
    o.add_listener(type, handler_name, [fn = std::move(fn)](Event&) { fn(); });
}

void AppRoot::on_event(DisplayObject& o, EventType type, std::string const& handler_name, Handler fn)
{
    o.add_listener(type, handler_name, std::move(fn));
}

void AppRoot::off(DisplayObject& o, EventType type, std::string const& handler_name) { o.remove_listener(type, handler_name); }

void AppRoot::show_number(DisplayObject& numeral, int value)
{
    if (numeral.kind() != ObjectKind::Clip) {
        content_defect("object '" + numeral.name() + "' is not a numeral clip");
        return;
    }
    // 7 goes to frame 8 or to frame 108. In the Arabic-Indic style 100 would reach frame 101, the
    // Western zero, so values there have to stay within 0 to 99.
    static_cast<Clip&>(numeral).go_to(En_OR_Ar ? value + 1 : value + 101, Playback::Stop);
}

void AppRoot::show_style(DisplayObject& two_state)
{
    if (two_state.kind() != ObjectKind::Clip) {
        content_defect("object '" + two_state.name() + "' is not a two-state clip");
        return;
    }
    static_cast<Clip&>(two_state).go_to(En_OR_Ar ? 1 : 2, Playback::Stop);
}

ObjectRef AppRoot::create(std::string const& symbol)
{
    auto o = lib().create(symbol);
    if (!o) {
        // The content lacks the class: an empty stand-in keeps the screen working.
        auto stand_in = Clip::create(std::make_shared<TimelineDef>(), &lib());
        stand_in->set_class_name(symbol);
        o = stand_in;
    }
    return o;
}

void AppRoot::add_on_top(ObjectRef o, Point at)
{
    // The position is set first because o is empty once it has been moved into add_child().
    o->set_position(at);
    add_child(std::move(o));
}

void AppRoot::remove_if_shown(DisplayObject* o)
{
    // Null and already detached objects are both ignored, so a repeated call does no harm.
    if (o && o->parent())
        o->remove_from_parent();
}

std::vector<std::string> AppRoot::action_mismatches() const
{
    std::vector<std::string> out;
    // Reverses the sum in bind_action(): global 13 in a scene starting at 11 reads as frame 3.
    // Outside every scene it prints "?" and the global number.
    auto describe = [&](int global) {
        auto const* s = timeline().scene_of(global);
        return "scene " + (s ? s->name : std::string("?")) + " frame " + std::to_string(s ? global - s->first_frame + 1 : global);
    };
    for (int f : timeline().action_frames)
        if (!m_bound_frames.contains(f))
            out.push_back(describe(f) + ": the content declares an entry action that no code binds");
    for (int f : m_bound_frames)
        if (!timeline().action_frames.contains(f))
            out.push_back(describe(f) + ": code binds an entry action the content does not declare");
    // lib() has no const form, and this const method needs the library's symbols.
    auto* self = const_cast<AppRoot*>(this);
    for (auto const& [name, def] : self->lib().symbols()) {
        // Skips the other kinds before def.timeline is dereferenced.
        if (def.kind != SymbolDef::Kind::Clip)
            continue;
        // Symbols are compared one way only: an action bound in code that the content does not
        // declare is reported for root frames, not for symbols.
        for (int f : def.timeline->action_frames)
            if (!self->lib().has_frame_action(name, f))
                out.push_back("symbol " + name + " frame " + std::to_string(f) + ": the content declares an action that no code binds");
    }
    return out;
}

}
