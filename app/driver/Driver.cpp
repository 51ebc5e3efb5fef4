// The headless driver: launches the app on the deterministic services of a builder and runs driver-language lines, each command
// an entry of a table.
#include "app/driver/Driver.h"
#include "engine/Debug.h"
#include "engine/TextField.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/RecordingAppControl.h"
#include "platform/fake/RecordingBrowser.h"
#include "platform/fake/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace sc::app {

// Splits on runs of whitespace, so no word is ever empty and a blank line gives an empty vector,
// which run_line takes as nothing to do.
static std::vector<std::string> split_words(std::string const& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

static std::string trim(std::string s)
{
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
    // base() turns the reverse iterator into the position just after the last non-space character.
    // A string of spaces is already empty by now, and this erase then covers nothing.
    s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
    return s;
}

static std::string join(std::vector<std::string> const& v, std::string const& sep)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i)
            s += sep;
        s += v[i];
    }
    return s;
}

// Copies the driver's options into the app's, launches it, and registers the commands only once
// there is an app. A failed launch does not throw: m_app stays empty and the error is kept, for
// run_line and run_script to report.
Driver::Driver(DriverOptions options, ServiceBuilder const& build_services)
    : m_options(std::move(options))
{
    AppOptions app;
    app.kind = HostKind::Headless;
    app.program = m_options.bare ? Program::Bare : Program::App;
    app.assets = m_options.assets;
    app.data_dir = m_options.data_dir;
    app.seed = m_options.seed;
    app.ads = m_options.ads ? AdsMode::Simulated : AdsMode::None;
    app.banner = m_options.banner_manual ? BannerDelivery::Manual : BannerDelivery::Automatic;
    app.settings.promo_base = m_options.promo_base;
    app.settings.gate = m_options.gate;
    app.extra_modules = m_options.extra_modules;
    auto launched = App::launch(std::move(app), build_services);
    if (launched.is_error()) {
        m_launch_error = launched.error();
        return;
    }
    m_app = launched.release_value();
    auto& platform = m_app->platform();
    // The builder has to supply these concrete service types. A cast gives null for any other
    // type, and the commands use the pointers without testing them.
    m_audio = dynamic_cast<FakeAudio*>(&platform.audio);
    m_log = dynamic_cast<MemoryLog*>(&platform.log);
    m_ads = dynamic_cast<SimulatedAds*>(&platform.ads);
    m_browser = dynamic_cast<RecordingBrowser*>(&platform.browser);
    m_app_control = dynamic_cast<RecordingAppControl*>(&platform.app_control);
    // Has to follow the launch, because the command lambdas capture references to the app's stage
    // and root clip.
    add_commands();
    collect_log();
}

Driver::~Driver() = default;

// Moves the lines out of the memory log into m_pending_log, where they wait for the log query. A
// line that starts with "content: " is also kept in m_defects, which makes run_line fail a command
// that otherwise succeeded.
void Driver::collect_log()
{
    for (auto& line : m_log->take_lines()) {
        if (line.rfind("content: ", 0) == 0)
            m_defects.push_back(line);
        // The move comes last, since the defect list needs its copy while the line still has its
        // text.
        m_pending_log.push_back(std::move(line));
    }
}

// Looks at direct children only. The whole list is searched by instance name before class names
// are tried, so a later child with the right name wins over an earlier one with the right class.
static DisplayObject* find_named(Container& c, std::string const& name)
{
    for (auto const& child : c.children())
        if (child->name() == name)
            return child.get();
    for (auto const& child : c.children())
        if (child->class_name() == name)
            return child.get();
    return nullptr;
}

// Searches depth first in child order: a match deep inside the first child is found before one
// that is the second child itself. The container passed in is not a candidate.
static DisplayObject* find_descendant(Container& c, std::string const& name, bool by_class)
{
    for (auto const& child : c.children()) {
        if (by_class ? child->class_name() == name : child->name() == name)
            return child.get();
        // The kind is tested before the static_cast, as only clips and containers may be treated
        // as a Container.
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            if (auto* found = find_descendant(static_cast<Container&>(*child), name, by_class))
                return found;
    }
    return nullptr;
}

// Walks the whole tree and leaves in best the object of the class with the highest serial among
// those added by code. The caller passes best as null; the recursion shares it, so serials are
// compared across all levels.
static void newest_added(Container& c, std::string const& cls, DisplayObject*& best)
{
    for (auto const& child : c.children()) {
        if (child->added_by_code() && child->class_name() == cls && (!best || child->serial() > best->serial()))
            best = child.get();
        if (child->kind() == ObjectKind::Clip || child->kind() == ObjectKind::Container)
            newest_added(static_cast<Container&>(*child), cls, best);
    }
}

// Finds the object for a path of steps split at '/'. The first step picks the starting point: $
// takes the object held by a field, @ the newest object of a class added by code, # a child of the
// root by index, and anything else a name. Later steps go down one level each. On failure it
// returns null and sets why.
DisplayObject* Driver::resolve(std::string const& target, std::string& why)
{
    auto& root = m_app->root_clip();
    std::vector<std::string> steps;
    std::string part;
    std::istringstream in(target);
    while (std::getline(in, part, '/'))
        steps.push_back(part);
    // A target that starts with '/' has an empty first step and is refused here, so first[0] below
    // reads a real character.
    if (steps.empty() || steps[0].empty()) {
        why = "empty target";
        return nullptr;
    }
    auto step_into = [&](DisplayObject* at, std::string const& name) -> DisplayObject* {
        if (!at || (at->kind() != ObjectKind::Clip && at->kind() != ObjectKind::Container))
            return nullptr;
        auto& c = static_cast<Container&>(*at);
        // A lone # has no index and is looked up as a name.
        if (name.size() > 1 && name[0] == '#') {
            int n = std::atoi(name.c_str() + 1);
            int count = static_cast<int>(c.child_count());
            // Negative indices count from the end: with 4 children, #-1 becomes 3, the last child,
            // while #-5 becomes -1 and is refused below.
            if (n < 0)
                n += count;
            if (n < 0 || n >= count)
                return nullptr;
            return c.children()[n].get();
        }
        return find_named(c, name);
    };
    DisplayObject* at = nullptr;
    auto const& first = steps[0];
    if (first[0] == '$') {
        if (!m_app->root()) {
            why = "fields are not available without the app";
            return nullptr;
        }
        at = m_app->root()->fields().object(first.substr(1));
        if (!at) {
            why = "the field " + first.substr(1) + " holds no display object";
            return nullptr;
        }
    } else if (first[0] == '@') {
        newest_added(root, first.substr(1), at);
        // Only the newest object is considered. If it has left the stage the step fails, even when
        // an older one of the class is still there.
        if (at && !at->on_stage())
            at = nullptr;
        if (!at) {
            why = "no object of class " + first.substr(1) + " added by code is on screen";
            return nullptr;
        }
    } else if (first[0] == '#') {
        at = step_into(&root, first);
    } else {
        // Goes from the narrowest match to the widest: the root's own children by name or class,
        // then descendants at any depth by name, then by class. Changing this order could make
        // existing targets pick another object.
        at = find_named(root, first);
        if (!at)
            at = find_descendant(root, first, false);
        if (!at)
            at = find_descendant(root, first, true);
    }
    // A step that finds nothing makes at null, which ends the loop, and the shared message below
    // then names the whole target.
    for (size_t i = 1; at && i < steps.size(); ++i)
        at = step_into(at, steps[i]);
    if (!at)
        why = "no object at " + target;
    return at;
}

// Accepts only two numbers around a comma. On failure p may already hold a new x, so callers
// should use it only after true.
static bool is_point(std::string const& s, Point& p)
{
    auto comma = s.find(',');
    if (comma == std::string::npos)
        return false;
    try {
        size_t a = 0, b = 0;
        p.x = std::stod(s.substr(0, comma), &a);
        p.y = std::stod(s.substr(comma + 1), &b);
        // Both numbers must use up their whole part, so trailing characters are refused. For
        // 160,240 the comma is at 3 and the length is 7: a is 3 and b is 7 - 3 - 1 = 3. Text that
        // stod cannot read or hold throws, and the catch turns that into false.
        return a == comma && b == s.size() - comma - 1;
    } catch (...) {
        return false;
    }
}

// Counts the object as being within itself, so a hit on the target or on anything nested in it
// passes. A null object, as when nothing is hit, gives false.
static bool is_within(DisplayObject const* o, DisplayObject const* ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// Coordinates are used as they are, with no test of what lies there. For an object it looks for a
// point where the stage's own hit test answers with that object or something inside it, so a
// covered target fails instead of sending the event to whatever covers it.
bool Driver::tap_point(std::string const& target, Point& p, std::string& why)
{
    if (is_point(target, p))
        return true;
    auto* o = resolve(target, why);
    if (!o)
        return false;
    if (!o->on_stage()) {
        why = target + " is not on screen";
        return false;
    }
    auto& stage = m_app->stage();
    Rect box = o->stage_bounds();
    Rect screen = Rect::from_xywh(0, 0, stage.size().width, stage.size().height);
    // Cuts the object's bounds to the screen, so that each candidate is a visible position. Bounds
    // from -20 to 60 across become 0 to 60, and the centre moves from 20 to 30.
    box = Rect { std::max(box.min_x, screen.min_x), std::max(box.min_y, screen.min_y), std::min(box.max_x, screen.max_x), std::min(box.max_y, screen.max_y) };
    if (box.is_empty()) {
        why = target + " has nothing on screen to tap";
        return false;
    }
    // Try points from the centre outwards until one reaches the object first.
    Point centre { (box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2 };
    // Two grids cover the box with their edges included: 9 by 9 points and 25 by 25 points, 706 in
    // all. The fine one helps when only a small part of the object is uncovered.
    std::vector<Point> candidates;
    for (int n : { 8, 24 }) {
        for (int ix = 0; ix <= n; ++ix)
            for (int iy = 0; iy <= n; ++iy)
                candidates.push_back({ box.min_x + box.width() * ix / n, box.min_y + box.height() * iy / n });
    }
    // A stable sort keeps points at equal distance in the order they were made, so the same scene
    // gives the same tap point on each run.
    std::stable_sort(candidates.begin(), candidates.end(), [&](Point a, Point b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    // The exact centre goes in front, so an uncovered object is tapped there after a single hit
    // test.
    candidates.insert(candidates.begin(), centre);
    for (auto const& c : candidates) {
        if (is_within(stage.target_at(c), o)) {
            p = c;
            return true;
        }
    }
    why = target + " cannot be reached by the pointer (hidden or covered)";
    return false;
}

std::string frame_line(Clip const& root)
{
    auto const* scene = root.current_scene();
    auto label = root.current_label();
    return (scene ? scene->name : std::string("?")) + " " + std::to_string(root.current_local_frame()) + " " + (label.empty() ? "-" : label);
}

// The frame is "-" for anything but a clip, since only a clip has a playhead and the cast is valid
// only for that kind.
static std::string obj_line(DisplayObject& o)
{
    std::string frame = "-";
    if (o.kind() == ObjectKind::Clip)
        frame = std::to_string(static_cast<Clip&>(o).current_frame());
    return std::string("visible=") + (o.visible() ? "true" : "false") + " onstage=" + (o.on_stage() ? "true" : "false")
        + " x=" + format_number(o.x()) + " y=" + format_number(o.y()) + " scaleX=" + format_number(o.scale_x())
        + " scaleY=" + format_number(o.scale_y()) + " rotation=" + format_number(o.rotation()) + " alpha=" + format_number(o.alpha())
        + " frame=" + frame;
}

// Returns the object itself if it is a text field, otherwise the first one inside it, depth first.
// Visibility plays no part here, unlike in visible_texts.
static TextField* first_text(DisplayObject& o)
{
    if (o.kind() == ObjectKind::Text)
        return static_cast<TextField*>(&o);
    if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
        for (auto const& c : static_cast<Container&>(o).children())
            if (auto* t = first_text(*c))
                return t;
    return nullptr;
}

// Each query must answer in one line, so newlines in a text become spaces, one for one.
static std::string one_line(std::string s)
{
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Every text a person sees: visible text fields on the display list, in drawing order.
static void visible_texts(DisplayObject& o, std::vector<std::string>& out)
{
    // Returning here drops the whole subtree, so a text inside a hidden or fully transparent
    // parent is left out whatever its own settings.
    if (!o.visible() || !(o.alpha() > 0))
        return;
    if (o.kind() == ObjectKind::Text) {
        auto text = one_line(static_cast<TextField&>(o).plain_text());
        if (!text.empty())
            out.push_back(text);
        return;
    }
    if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
        for (auto const& c : static_cast<Container&>(o).children())
            visible_texts(*c, out);
}

// words is the least number of words after the name. Registering a name again replaces the earlier
// entry.
void Driver::add_action(std::string const& name, size_t words, Action action) { m_actions[name] = { words, std::move(action) }; }
void Driver::add_query(std::string const& name, size_t words, Query query) { m_queries[name] = { words, std::move(query) }; }

void Driver::add_commands()
{
    add_actions();
    add_queries();
}

void Driver::add_actions()
{
    auto& stage = m_app->stage();
    auto& root = m_app->root_clip();
    add_action("tick", 0, [this, &stage](Line const& l, LineResult&, std::string& why) {
        int n = l.words.size() > 1 ? std::atoi(l.words[1].c_str()) : 1;
        if (n < 0) {
            why = "tick needs a count of 0 or more";
            return false;
        }
        // Asks before each tick whether the app has quit, so a large count does not run the stage
        // past that point.
        for (int i = 0; i < n && !m_app_control->has_quit(); ++i)
            stage.tick();
        return true;
    });
    // Wraps a delivery function in the part the pointer commands share: find the point, and stop
    // with a reason if there is none. The inner lambda copies deliver, because the parameter is
    // gone once this returns.
    auto pointer = [this](std::function<void(Point)> deliver) {
        return [this, deliver](Line const& l, LineResult&, std::string& why) {
            Point p;
            if (!tap_point(l.words[1], p, why))
                return false;
            deliver(p);
            return true;
        };
    };
    // The point is found once, before the press, so the release goes to the same place even if
    // pressing moves or removes the object.
    add_action("tap", 1, pointer([&stage](Point p) {
        stage.pointer_down(p);
        stage.pointer_up(p);
    }));
    add_action("down", 1, pointer([&stage](Point p) { stage.pointer_down(p); }));
    add_action("up", 1, pointer([&stage](Point p) { stage.pointer_up(p); }));
    add_action("move", 1, pointer([&stage](Point p) { stage.pointer_move(p); }));
    add_action("leave", 0, [&stage](Line const&, LineResult&, std::string&) {
        stage.pointer_leave();
        return true;
    });
    // Quitting through back does not set the result here; run_line sees has_quit afterwards and
    // reports Quit.
    add_action("key", 1, [this, &stage](Line const& l, LineResult&, std::string&) {
        bool consumed = stage.key_press(l.words[1]);
        // The device's back key leaves the app unless a handler keeps it.
        if (!consumed && l.words[1] == "back")
            m_app_control->quit();
        return true;
    });
    // go SCENE FRAME|LABEL [play]: a jump of the root playhead, as code would make it.
    add_action("go", 2, [&root](Line const& l, LineResult&, std::string& why) {
        auto const& w = l.words;
        auto const* scene = root.timeline().scene_named(w[1]);
        if (!scene) {
            why = "no scene named " + w[1];
            return false;
        }
        auto playback = w.size() > 3 && w[3] == "play" ? Playback::Play : Playback::Stop;
        char* end = nullptr;
        long local = std::strtol(w[2].c_str(), &end, 10);
        // strtol has to stop at the end of the word for it to be a frame number, so a label such
        // as 2nd is still looked up as a label.
        if (end && *end == 0) {
            if (local < 1 || local > scene->frame_count) {
                why = "scene " + w[1] + " has no frame " + w[2];
                return false;
            }
            // Turns the scene's local frame, counted from 1, into a frame of the root: with
            // first_frame 41, local 1 gives 41 and local 10 gives 50.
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
    });
    add_action("set", 2, [this](Line const& l, LineResult&, std::string& why) {
        if (!m_app->root()) {
            why = "fields are not available without the app";
            return false;
        }
        // Takes all the text after the field's name, so a value may hold several words with their
        // spacing kept.
        auto value = trim(l.text.substr(l.text.find(l.words[1]) + l.words[1].size()));
        return m_app->root()->fields().write(l.words[1], value, why);
    });
    add_action("screenshot", 1, [this](Line const& l, LineResult&, std::string& why) {
        auto r = m_app->renderer().write_png(m_app->root_clip(), m_app->content().background, l.words[1], m_options.screenshot_scale);
        if (r.is_error())
            why = "screenshot failed: " + r.error();
        return !r.is_error();
    });
    add_action("ad dismiss", 0, [this](Line const&, LineResult&, std::string& why) {
        auto r = m_ads->dismiss();
        if (r.is_error())
            why = r.error();
        return !r.is_error();
    });
    add_action("ad deliver", 0, [this](Line const&, LineResult&, std::string& why) {
        auto r = m_ads->deliver_banner();
        if (r.is_error())
            why = r.error();
        return !r.is_error();
    });
    // Only the status is set. run_line returns at once when it sees it, without reading the log
    // again.
    add_action("quit", 0, [](Line const&, LineResult& result, std::string&) {
        result.status = LineResult::Status::Quit;
        return true;
    });
    // Both names run check, which tells them apart by the line's first word.
    add_action("expect", 0, [this](Line const& l, LineResult& r, std::string& why) { return check(l, r, why); });
    add_action("until", 0, [this](Line const& l, LineResult& r, std::string& why) { return check(l, r, why); });
}

void Driver::add_queries()
{
    auto& root = m_app->root_clip();
    add_query("frame", 0, [&root](Line const&, std::string&) -> std::optional<std::string> { return frame_line(root); });
    add_query("playing", 0, [&root](Line const&, std::string&) -> std::optional<std::string> { return std::string(root.is_playing() ? "true" : "false"); });
    add_query("get", 1, [this](Line const& l, std::string& why) -> std::optional<std::string> {
        if (!m_app->root()) {
            why = "fields are not available without the app";
            return std::nullopt;
        }
        auto v = m_app->root()->fields().read(l.words[1]);
        if (!v)
            why = "no field named " + l.words[1];
        return v;
    });
    // Adapts a function of one object to a query: the target is resolved first, and a failed
    // lookup ends the query with the reason from resolve.
    auto on_object = [this](std::function<std::optional<std::string>(DisplayObject&, std::string&)> answer) {
        return [this, answer](Line const& l, std::string& why) -> std::optional<std::string> {
            auto* o = resolve(l.words[1], why);
            if (!o)
                return std::nullopt;
            return answer(*o, why);
        };
    };
    add_query("obj", 1, on_object([](DisplayObject& o, std::string&) -> std::optional<std::string> { return obj_line(o); }));
    add_query("class", 1, on_object([](DisplayObject& o, std::string&) -> std::optional<std::string> { return o.class_name(); }));
    add_query("children", 1, on_object([](DisplayObject& o, std::string&) -> std::optional<std::string> {
        std::vector<std::string> parts;
        // An object that cannot hold children answers with an empty line, not an error. Nameless
        // children show as "-", as in "-:Shape".
        if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
            for (auto const& c : static_cast<Container&>(o).children())
                parts.push_back((c->name().empty() ? "-" : c->name()) + ":" + c->class_name());
        return join(parts, " ");
    }));
    add_query("text", 1, [this](Line const& l, std::string& why) -> std::optional<std::string> {
        auto* o = resolve(l.words[1], why);
        if (!o)
            return std::nullopt;
        auto* t = first_text(*o);
        if (!t) {
            why = l.words[1] + " holds no text";
            return std::nullopt;
        }
        return one_line(t->plain_text());
    });
    add_query("tint", 1, on_object([](DisplayObject& o, std::string&) -> std::optional<std::string> {
        auto c = o.color_transform().tint_color();
        return c ? format_rgb(*c) : std::string("none");
    }));
    add_query("texts", 0, [&root](Line const&, std::string&) -> std::optional<std::string> {
        std::vector<std::string> parts;
        visible_texts(root, parts);
        return join(parts, " | ");
    });
    // Never fails: a target that cannot be resolved is the answer false, and the reason is thrown
    // away.
    add_query("exists", 1, [this](Line const& l, std::string&) -> std::optional<std::string> {
        std::string ignored;
        return std::string(resolve(l.words[1], ignored) ? "true" : "false");
    });
    // Lists direct children of the root only; objects that code added deeper in the tree do not
    // appear.
    add_query("added", 0, [&root](Line const&, std::string&) -> std::optional<std::string> {
        std::vector<std::string> parts;
        for (auto const& c : root.children())
            if (c->added_by_code())
                parts.push_back(c->class_name());
        return join(parts, " ");
    });
    add_query("sounds", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return join(m_audio->take_started(), " "); });
    add_query("playingsounds", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return join(m_audio->playing_names(), " "); });
    // The sounds playing now with the loudness each started at, as name=gain (a sound that is off plays at 0).
    add_query("soundlevels", 0, [this](Line const&, std::string&) -> std::optional<std::string> {
        std::vector<std::string> parts;
        for (auto const& [name, gain] : m_audio->playing_gains())
            parts.push_back(name + "=" + format_number(gain));
        return join(parts, " ");
    });
    add_query("log", 0, [this](Line const&, std::string&) -> std::optional<std::string> {
        // Fetches the newest lines first, then empties the pending list into the answer, so each
        // log query shows only what came since the last one. The defects are held in their own
        // list and are not affected.
        collect_log();
        return join(std::exchange(m_pending_log, {}), " | ");
    });
    add_query("banner", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return m_ads->banner_state_text(); });
    add_query("ad state", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return m_ads->state_line(); });
    add_query("store", 0, [this](Line const&, std::string&) -> std::optional<std::string> {
        // A failed load is given as an answer, not as a failed query, so a script can expect the
        // error text.
        auto data = m_app->platform().store.load("Rapor0");
        if (data.is_error())
            return "error: " + data.error();
        std::vector<std::string> parts;
        for (auto const& [k, v] : data.value())
            parts.push_back(k + "=" + v);
        return join(parts, " ");
    });
    // What the grown-ups' progress page shows, on one line (see spine/Progress.h).
    add_query("progress", 0, [this](Line const&, std::string& why) -> std::optional<std::string> {
        // Having no app root and having no progress field both come out as an empty optional, with
        // the same reason.
        auto v = m_app->root() ? m_app->root()->fields().read("progress") : std::nullopt;
        if (!v)
            why = "this app keeps no progress";
        return v;
    });
    add_query("opened", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return join(m_browser->take_opened(), " "); });
    add_query("fullscreen", 0, [this](Line const&, std::string&) -> std::optional<std::string> {
        auto wish = m_app_control->fullscreen();
        // Three answers, because the app may have made no request at all, which differs from
        // asking for fullscreen off.
        return std::string(!wish ? "none" : *wish == Fullscreen::On ? "on" : "off");
    });
    add_query("quitted", 0, [this](Line const&, std::string&) -> std::optional<std::string> { return std::string(m_app_control->has_quit() ? "true" : "false"); });
}

// A command's table entry: two-word commands ("ad state") first, then one-word ones.
template<typename Table>
static auto const* find_command(Table const& table, std::vector<std::string> const& w, size_t& used)
{
    // The longer name has to be tried first, or a one-word command equal to its first word would
    // hide it. The words must not be empty. used lets the callers count arguments: for "ad state"
    // they start after 2 words.
    if (w.size() >= 2)
        if (auto it = table.find(w[0] + " " + w[1]); it != table.end()) {
            used = 2;
            return &it->second;
        }
    if (auto it = table.find(w[0]); it != table.end()) {
        used = 1;
        return &it->second;
    }
    // The cast gives the null the same pointer type as the other returns, which the deduced return
    // type requires.
    return static_cast<typename Table::mapped_type const*>(nullptr);
}

// Also called by check with the words between the command and the operator, so words[0] is the
// query's own name in both uses.
std::optional<std::string> Driver::query(Line const& line, std::string& why)
{
    size_t used = 0;
    auto const* entry = find_command(m_queries, line.words, used);
    if (!entry) {
        why = "unknown command '" + line.words[0] + "'";
        return std::nullopt;
    }
    // A count of 1 for get needs at least 1 + 1 = 2 words. Extra words are allowed, and this test
    // lets the queries index their words freely.
    if (line.words.size() < used + entry->first) {
        why = line.words[0] + " needs " + std::to_string(entry->first) + " word(s)";
        return std::nullopt;
    }
    return entry->second(line, why);
}

// expect QUERY = VALUE, expect QUERY ~ REGEX, until QUERY = VALUE [MAX], until QUERY ~ REGEX.
bool Driver::check(Line const& line, LineResult& result, std::string& why)
{
    auto const& w = line.words;
    auto const& cmd = w[0];
    // The first word that is exactly = or ~ is the operator. The search starts after the command,
    // so stopping at 1 means there is no query.
    size_t op = 1;
    while (op < w.size() && w[op] != "=" && w[op] != "~")
        ++op;
    if (op >= w.size() || op == 1) {
        why = cmd + " needs QUERY = VALUE";
        return false;
    }
    Line q { line.text, std::vector<std::string>(w.begin() + 1, w.begin() + static_cast<long>(op)) };
    bool regex = w[op] == "~";
    // Takes the expected value from the raw text to keep its spacing. The search starts behind the
    // last query word, and the + 1 steps over the one-character operator.
    auto after = line.text.substr(line.text.find(w[op], line.text.find(q.words.back()) + q.words.back().size()) + 1);
    int max_ticks = 300;
    if (cmd == "until" && !regex) {
        auto vw = split_words(after);
        // A last number is the tick limit only if a value stands before it. "until text score = 12
        // 40" waits up to 40 ticks for 12, while "until text score = 12" waits for 12 with the
        // default of 300. So a value that itself ends in a separate number needs a limit after it.
        if (vw.size() >= 2) {
            char* end = nullptr;
            long m = std::strtol(vw.back().c_str(), &end, 10);
            if (end && *end == 0) {
                max_ticks = static_cast<int>(m);
                after = after.substr(0, after.rfind(vw.back()));
            }
        }
    }
    auto expected = trim(after);
    auto matches = [&](std::string const& answer) {
        if (!regex)
            return trim(answer) == expected;
        try {
            return std::regex_match(trim(answer), std::regex(expected, std::regex::ECMAScript));
        } catch (std::regex_error const&) {
            // A pattern that cannot be compiled matches nothing, so the line ends as Failed, not
            // as Error.
            return false;
        }
    };
    auto answer = query(q, why);
    if (!answer)
        return false;
    if (cmd == "until") {
        // Tests before the first tick, so a condition that already holds costs no time. With a
        // limit of 3 there are up to four answers: one before any tick and one after each.
        for (int i = 0; i < max_ticks && !matches(*answer); ++i) {
            m_app->stage().tick();
            answer = query(q, why);
            if (!answer)
                return false;
        }
    }
    if (!matches(*answer)) {
        result.status = LineResult::Status::Failed;
        result.message = join(q.words, " ") + " is '" + trim(*answer) + "', expected " + (regex ? "to match " : "") + "'" + expected + "'";
        if (cmd == "until")
            result.message += " within " + std::to_string(max_ticks) + " ticks";
    }
    return true;
}

// '#' starts a comment unless it is a child index inside a target (preceded by '/' or a space and followed by a
// digit or '-').
static std::string without_comment(std::string line)
{
    // Cuts the line at the first # that is not an index. In "tap menu/#2 # open" the first one
    // stays, as it follows '/' and precedes a digit; the second precedes a space and starts the
    // comment.
    size_t pos = 0;
    while ((pos = line.find('#', pos)) != std::string::npos) {
        bool index = pos + 1 < line.size() && (std::isdigit(static_cast<unsigned char>(line[pos + 1])) || line[pos + 1] == '-')
            && pos > 0 && (line[pos - 1] == '/' || line[pos - 1] == ' ');
        if (!index)
            return line.substr(0, pos);
        ++pos;
    }
    return line;
}

// Runs one line and turns the outcome into a status. Blank and comment lines are Ok even when the
// app did not start. Actions are looked up before queries, so an action would hide a query of the
// same name.
LineResult Driver::run_line(std::string const& raw)
{
    LineResult result;
    Line line;
    line.text = without_comment(raw);
    line.words = split_words(line.text);
    if (line.words.empty())
        return result;
    if (!m_app) {
        result.status = LineResult::Status::Error;
        result.message = "the app could not start: " + m_launch_error;
        return result;
    }
    std::string why;
    bool done = true;
    size_t used = 0;
    if (auto const* action = find_command(m_actions, line.words, used)) {
        if (line.words.size() < used + action->first) {
            why = line.words[0] + " needs " + std::to_string(action->first) + " word(s)";
            done = false;
        } else {
            done = action->second(line, result, why);
        }
        // Leaves before the log is collected, so a defect still waiting there cannot turn the end
        // of the script into a failure.
        if (done && result.status == LineResult::Status::Quit)
            return result;
    } else if (auto answer = query(line, why)) {
        result.output = *answer;
        result.is_query = true;
    } else {
        done = false;
    }
    if (!done) {
        result.status = LineResult::Status::Error;
        result.message = why;
        return result;
    }
    collect_log();
    // Defects only change a line that is Ok so far; after a failed expectation they stay
    // unreported until a later line. With three new ones the message shows the first, and all
    // three are then marked as reported.
    if (result.status == LineResult::Status::Ok && m_defects.size() > m_defects_reported) {
        result.status = LineResult::Status::Failed;
        result.message = m_defects[m_defects_reported];
        m_defects_reported = m_defects.size();
    }
    // Comes after the defect test, so a line that both logs a defect and quits the app is reported
    // as Failed.
    if (result.status == LineResult::Status::Ok && m_app_control->has_quit())
        result.status = LineResult::Status::Quit;
    return result;
}

// Runs lines until the input ends or one of them stops it. The result suits a process exit code: 0
// for the end or a quit, 1 for a failed check, 2 for an error. Each line of output is flushed as
// it is written.
int Driver::run_script(std::istream& in, std::ostream& out)
{
    std::string line;
    int number = 0;
    if (!m_app) {
        out << "ERROR line 0: the app could not start: " << m_launch_error << std::endl;
        return 2;
    }
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in a message is the line's place in
        // the script.
        ++number;
        auto r = run_line(line);
        switch (r.status) {
        case LineResult::Status::Ok:
            // A query prints one line, empty or not; actions print nothing.
            if (r.is_query)
                out << r.output << std::endl;
            break;
        case LineResult::Status::Quit:
            return 0;
        case LineResult::Status::Failed:
            out << "FAIL line " << number << ": " << r.message << std::endl;
            return 1;
        case LineResult::Status::Error:
            out << "ERROR line " << number << ": " << r.message << std::endl;
            return 2;
        }
    }
    return 0;
}

// For callers in code: a failed check or an error is thrown with the line in front of its message.
// Quit is not an error and returns the output like Ok.
std::string Driver::run(std::string const& line)
{
    auto r = run_line(line);
    if (r.status == LineResult::Status::Failed || r.status == LineResult::Status::Error)
        throw std::runtime_error(line + ": " + r.message);
    return r.output;
}

}
