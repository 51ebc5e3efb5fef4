// The driver's queries: what the app shows, holds and asked of its services, one line each.
#include "app/driver/Commands.h"
#include "app/driver/Driver.h"
#include "engine/TextField.h"

#include <algorithm>
#include <utility>

namespace sc::app {

namespace {

using Answer = std::optional<std::string>;

// Answers the driver's questions about the playhead, fields, display objects, texts and services.
// run_query finds the command in query_table, checks that enough words follow its name, and calls
// the function stored there. Each function returns its answer as text, or nullopt with the reason
// in why when the question cannot be answered. Those that name an object go through
// Driver::resolve, so they share one target syntax. Helpers flatten lists and line breaks so that
// an answer can be matched as one line.
std::string obj_line(DisplayObject& o)
{
    // Only clips have a playhead; other kinds keep the "-", so the line has the same parts for
    // every object.
    std::string frame = "-";
    if (o.kind() == ObjectKind::Clip)
        frame = std::to_string(static_cast<Clip&>(o).current_frame());
    return std::string("visible=") + (o.visible() ? "true" : "false") + " onstage=" + (o.on_stage() ? "true" : "false")
        + " x=" + format_number(o.x()) + " y=" + format_number(o.y()) + " scaleX=" + format_number(o.scale_x())
        + " scaleY=" + format_number(o.scale_y()) + " rotation=" + format_number(o.rotation()) + " alpha=" + format_number(o.alpha())
        + " frame=" + frame;
}

// Searches depth first and starts with the object itself, so a target may be a text field or a
// clip with one somewhere below it.
TextField* first_text(DisplayObject& o)
{
    if (o.kind() == ObjectKind::Text)
        return static_cast<TextField*>(&o);
    if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
        for (auto const& c : static_cast<Container&>(o).children())
            if (auto* t = first_text(*c))
                return t;
    return nullptr;
}

std::string one_line(std::string s)
{
    // A multi-line text would otherwise break the one-line answer that expectations are compared
    // with.
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Every text a person sees: visible text fields on the display list, in drawing order.
void visible_texts(DisplayObject& o, std::vector<std::string>& out)
{
    // Returning here skips the whole subtree, so a visible text inside a hidden or fully
    // transparent parent is not listed.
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

// The root's playhead and the app's fields.

Answer frame(Driver& d, Line const&, std::string&) { return frame_line(d.app().root_clip()); }
Answer playing(Driver& d, Line const&, std::string&) { return std::string(d.app().root_clip().is_playing() ? "true" : "false"); }

Answer field(Driver& d, Line const& l, std::string& why)
{
    // root() is null when the content plays without the app, so it must be tested before the
    // fields are read.
    if (!d.app().root()) {
        why = "fields are not available without the app";
        return std::nullopt;
    }
    auto v = d.app().root()->fields().read(l.words[1]);
    if (!v)
        why = "no field named " + l.words[1];
    return v;
}

// What the grown-ups' progress page shows, on one line (see spine/Progress.h).
Answer progress(Driver& d, Line const&, std::string& why)
{
    // No app and no field called progress both end as nullopt and share one reason.
    auto v = d.app().root() ? d.app().root()->fields().read("progress") : std::nullopt;
    if (!v)
        why = "this app keeps no progress";
    return v;
}

// One object, named by the line's target.

template<std::string (*Describe)(DisplayObject&)>
Answer on_object(Driver& d, Line const& l, std::string& why)
{
    // The describing function is a template argument, so each instance has the plain query
    // signature and fits the table. resolve has already filled why when it returns null.
    auto* o = d.resolve(l.words[1], why);
    if (!o)
        return std::nullopt;
    return Describe(*o);
}

std::string class_of(DisplayObject& o) { return o.class_name(); }

// Lists direct children as name:class in list order, with "-" for a missing name, as in "-:Shape".
// An object that cannot hold children gives an empty answer, not an error.
std::string children_of(DisplayObject& o)
{
    std::vector<std::string> parts;
    if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
        for (auto const& c : static_cast<Container&>(o).children())
            parts.push_back((c->name().empty() ? "-" : c->name()) + ":" + c->class_name());
    return join(parts, " ");
}

std::string tint_of(DisplayObject& o)
{
    auto c = o.color_transform().tint_color();
    return c ? format_rgb(*c) : std::string("none");
}

Answer text(Driver& d, Line const& l, std::string& why)
{
    auto* o = d.resolve(l.words[1], why);
    if (!o)
        return std::nullopt;
    auto* t = first_text(*o);
    // An object without text is an error, unlike an empty text field, which gives an empty answer.
    if (!t) {
        why = l.words[1] + " holds no text";
        return std::nullopt;
    }
    return one_line(t->plain_text());
}

Answer exists(Driver& d, Line const& l, std::string&)
{
    // The reason is dropped on purpose: a target that cannot be resolved is the answer "false"
    // here, which lets "until exists X = true" wait for an object to appear.
    std::string ignored;
    return std::string(d.resolve(l.words[1], ignored) ? "true" : "false");
}

// The whole screen.

Answer texts(Driver& d, Line const&, std::string&)
{
    std::vector<std::string> parts;
    visible_texts(d.app().root_clip(), parts);
    return join(parts, " | ");
}

Answer added(Driver& d, Line const&, std::string&)
{
    std::vector<std::string> parts;
    // Looks at the root's direct children only; an object that code added deeper down is not
    // listed.
    for (auto const& c : d.app().root_clip().children())
        if (c->added_by_code())
            parts.push_back(c->class_name());
    return join(parts, " ");
}

// The services.

Answer sounds(Driver& d, Line const&, std::string&) { return join(d.headless().audio.take_started(), " "); }
Answer playing_sounds(Driver& d, Line const&, std::string&) { return join(d.headless().audio.playing_names(), " "); }

// The sounds playing now with the loudness each started at, as name=gain (a sound that is off plays at 0).
Answer sound_levels(Driver& d, Line const&, std::string&)
{
    std::vector<std::string> parts;
    for (auto const& [name, gain] : d.headless().audio.playing_gains())
        parts.push_back(name + "=" + format_number(gain));
    return join(parts, " ");
}

// take_log hands over the lines written since its last call, so asking twice does not repeat them,
// and an until on log compares only the lines new since the previous tick.
Answer debug_log(Driver& d, Line const&, std::string&) { return join(d.take_log(), " | "); }
Answer banner(Driver& d, Line const&, std::string&) { return d.headless().ads.banner_state_text(); }
Answer ad_state(Driver& d, Line const&, std::string&) { return d.headless().ads.state_line(); }

Answer store(Driver& d, Line const&, std::string&)
{
    auto data = d.app().platform().store.load("Rapor0");
    // A failed load is returned as answer text, so a script can expect it like any other value.
    if (data.is_error())
        return "error: " + data.error();
    std::vector<std::string> parts;
    for (auto const& [k, v] : data.value())
        parts.push_back(k + "=" + v);
    return join(parts, " ");
}

Answer opened(Driver& d, Line const&, std::string&) { return join(d.headless().browser.take_opened(), " "); }

Answer fullscreen(Driver& d, Line const&, std::string&)
{
    auto wish = d.headless().app_control.fullscreen();
    // Null means no wish is recorded, which is kept apart from a wish for off.
    return std::string(!wish ? "none" : *wish == Fullscreen::On ? "on" : "off");
}

Answer quitted(Driver& d, Line const&, std::string&) { return std::string(d.headless().app_control.has_quit() ? "true" : "false"); }

// The number is how many words must follow the name. Functions that need one read it from
// words[1], so their names must be a single word; "ad state" can have two because it takes none.
Command<Query> const query_table[] = {
    { "frame", 0, frame },
    { "playing", 0, playing },
    { "get", 1, field },
    { "obj", 1, on_object<obj_line> },
    { "class", 1, on_object<class_of> },
    { "children", 1, on_object<children_of> },
    { "text", 1, text },
    { "tint", 1, on_object<tint_of> },
    { "texts", 0, texts },
    { "exists", 1, exists },
    { "added", 0, added },
    { "sounds", 0, sounds },
    { "playingsounds", 0, playing_sounds },
    { "soundlevels", 0, sound_levels },
    { "log", 0, debug_log },
    { "banner", 0, banner },
    { "ad state", 0, ad_state },
    { "store", 0, store },
    { "progress", 0, progress },
    { "opened", 0, opened },
    { "fullscreen", 0, fullscreen },
    { "quitted", 0, quitted },
};

}

// The span points into a table with static storage, so callers may keep it.
std::span<Command<Query> const> queries() { return query_table; }

std::optional<std::string> run_query(Driver& driver, Line const& line, std::string& why)
{
    size_t used = 0;
    auto const* entry = find_command(queries(), line.words, used);
    // words[0] is read here, so the line must hold at least one word.
    if (!entry) {
        why = "unknown command '" + line.words[0] + "'";
        return std::nullopt;
    }
    // used counts the words of the command's name. "get" alone has 1 word where 1 + 1 are needed
    // and is refused; surplus words are let through.
    if (line.words.size() < used + entry->words) {
        why = line.words[0] + " needs " + std::to_string(entry->words) + " word(s)";
        return std::nullopt;
    }
    return entry->run(driver, line, why);
}

}
