// The driver's actions: time, the pointer and keys, jumps of the playhead, fields, screenshots, the simulated
// adverts, the end of a script, and the expectations (expect, until).
#include "app/driver/Commands.h"
#include "app/driver/Driver.h"
#include "app/driver/Matcher.h"
#include "app/driver/TapFinder.h"

#include <cstdlib>

namespace sc::app {

namespace {

// Runs the given number of stage ticks, or 1 when none is given. atoi reads a word that is no
// number as 0, so such a line succeeds without a tick.
bool tick(Driver& d, Line const& l, LineResult&, std::string& why)
{
    int n = l.words.size() > 1 ? std::atoi(l.words[1].c_str()) : 1;
    if (n < 0) {
        why = "tick needs a count of 0 or more";
        return false;
    }
    // The quit test comes before each tick, so with tick 10 and a quit during the third, the last
    // seven are not run.
    for (int i = 0; i < n && !d.headless().app_control.has_quit(); ++i)
        d.stage().tick();
    return true;
}

// The point the line's target gives the pointer.
bool tap_point(Driver& d, std::string const& target, Point& p, std::string& why)
{
    if (parse_point(target, p))
        return true;
    auto* o = d.resolve(target, why);
    // A null object ends here with the reason resolve gave, before it would be dereferenced.
    return o && reachable_point(d.stage(), *o, target, p, why);
}

enum class PointerEvent {
    Tap, // down then up at one point, with no tick between
    Down,
    Up,
    Move,
};

// One handler for the four pointer commands. The event is a template argument, so each instance is
// a plain function with the signature the table needs. When no point is found, no event is sent.
template<PointerEvent Event>
bool pointer(Driver& d, Line const& l, LineResult&, std::string& why)
{
    Point p;
    if (!tap_point(d, l.words[1], p, why))
        return false;
    auto& stage = d.stage();
    if (Event == PointerEvent::Tap || Event == PointerEvent::Down)
        stage.pointer_down(p);
    if (Event == PointerEvent::Tap || Event == PointerEvent::Up)
        stage.pointer_up(p);
    if (Event == PointerEvent::Move)
        stage.pointer_move(p);
    return true;
}

bool leave(Driver& d, Line const&, LineResult&, std::string&)
{
    d.stage().pointer_leave();
    return true;
}

// A key that no handler consumes is still a success, whether or not it is back.
bool key(Driver& d, Line const& l, LineResult&, std::string&)
{
    bool consumed = d.stage().key_press(l.words[1]);
    // The device's back key leaves the app unless a handler keeps it.
    if (!consumed && l.words[1] == "back")
        d.headless().app_control.quit();
    return true;
}

// go SCENE FRAME|LABEL [play]: a jump of the root playhead, as code would make it.
bool go(Driver& d, Line const& l, LineResult&, std::string& why)
{
    auto& root = d.app().root_clip();
    auto const& w = l.words;
    auto const* scene = root.timeline().scene_named(w[1]);
    if (!scene) {
        why = "no scene named " + w[1];
        return false;
    }
    auto playback = w.size() > 3 && w[3] == "play" ? Playback::Play : Playback::Stop;
    char* end = nullptr;
    long local = std::strtol(w[2].c_str(), &end, 10);
    // Only a word read to its end is a frame number: 12 is frame 12, while 12a falls through to
    // the label lookup.
    if (end && *end == 0) {
        if (local < 1 || local > scene->frame_count) {
            why = "scene " + w[1] + " has no frame " + w[2];
            return false;
        }
        // Local frames count from 1, so in a scene whose first frame is 101, local frame 3 is 103.
        root.go_to(scene->first_frame + static_cast<int>(local) - 1, playback);
        return true;
    }
    auto frame = root.timeline().label_frame(w[2], scene);
    if (!frame) {
        why = "scene " + w[1] + " has no label " + w[2];
        return false;
    }
    root.go_to(*frame, playback);
    return true;
}

bool set(Driver& d, Line const& l, LineResult&, std::string& why)
{
    if (!d.app().root()) {
        why = "fields are not available without the app";
        return false;
    }
    // The value is cut from the line's text, not rebuilt from its words, so spaces inside it are
    // kept and only its ends are trimmed.
    auto value = trim(l.text.substr(l.text.find(l.words[1]) + l.words[1].size()));
    return d.app().root()->fields().write(l.words[1], value, why);
}

bool screenshot(Driver& d, Line const& l, LineResult&, std::string& why)
{
    auto& app = d.app();
    auto r = app.renderer().write_png(app.root_clip(), app.content().background, l.words[1], d.options().screenshot_scale);
    if (r.is_error())
        why = "screenshot failed: " + r.error();
    return !r.is_error();
}

bool ad_dismiss(Driver& d, Line const&, LineResult&, std::string& why)
{
    auto r = d.headless().ads.dismiss();
    if (r.is_error())
        why = r.error();
    return !r.is_error();
}

bool ad_deliver(Driver& d, Line const&, LineResult&, std::string& why)
{
    auto r = d.headless().ads.deliver_banner();
    if (r.is_error())
        why = r.error();
    return !r.is_error();
}

// Only marks the result; the app control is not told to quit.
bool quit(Driver&, Line const&, LineResult& result, std::string&)
{
    result.status = LineResult::Status::Quit;
    return true;
}

// The number counts the words needed after the name. Handlers index l.words without testing its
// size, so it must cover each word they require: go reads words 1 and 2 and states 2, and tests
// the size itself for the optional play.
Command<Action> const action_table[] = {
    { "tick", 0, tick },
    { "tap", 1, pointer<PointerEvent::Tap> },
    { "down", 1, pointer<PointerEvent::Down> },
    { "up", 1, pointer<PointerEvent::Up> },
    { "move", 1, pointer<PointerEvent::Move> },
    { "leave", 0, leave },
    { "key", 1, key },
    { "go", 2, go },
    { "set", 2, set },
    { "screenshot", 1, screenshot },
    { "ad dismiss", 0, ad_dismiss },
    { "ad deliver", 0, ad_deliver },
    { "quit", 0, quit },
    { "expect", 0, check_expectation },
    { "until", 0, check_expectation },
};

}

std::span<Command<Action> const> actions() { return action_table; }

}
