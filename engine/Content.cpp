// The content loader: JSON manifest -> symbol library and root timeline, with errors that say where.
#include "Content.h"
#include "Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

namespace sc {

using json = nlohmann::json;

namespace {

// Not derived from std::exception, so the json::exception handler in Loader::file lets it through
// and the message of the innermost file reaches load_content unchanged.
struct LoadError {
    std::string message;
};

// Being noreturn, it lets the checks below stand as plain guards: code after a failed check does
// not run, and a function such as Loader::cell may end in fail without returning a value.
[[noreturn]] void fail(std::string const& where, std::string const& what) { throw LoadError { where + ": " + what }; }

// Bounds that keep every number of the content far from what its types can hold, so that no sum, product or
// conversion of them can overflow: coordinates and sizes in points, frames of a timeline, nesting of files.
constexpr double max_magnitude = 1e7;
// Bounds a timeline and also the scenes of the root added together. A frame plus its scene's
// offset therefore stays below two million, well inside an int.
constexpr int max_frames = 1'000'000;
constexpr double max_stage_side = 16384;
constexpr int max_fps = 240;
constexpr double max_sound_seconds = 3600;
constexpr double max_text_size = 1000;
// The manifest is at depth 0, so a chain of sixteen includes below it is still accepted.
constexpr int max_include_depth = 16;
constexpr size_t max_nesting = 100;
constexpr uint64_t max_content_file_bytes = 32 * 1024 * 1024;
// Bounds of what a piece of content may ask for, far above what the app's own content uses (JSON nested 10
// deep, gradients of three stops, texts of 48 bytes, 129 objects for its largest clip) and far below what would
// exhaust the stack or take seconds and gigabytes at the first frame.
constexpr size_t max_json_depth = 200;
constexpr size_t max_gradient_stops = 256;
constexpr size_t max_text_bytes = 10'000;
// check_object_counts caps its counts at one above this, which is enough to tell that the bound
// was passed while keeping its sums small.
constexpr uint64_t max_objects = 50'000;

// How deep arrays and objects nest in JSON text, counting no further than `stop_after` (the text need not be
// valid JSON: what is not is the parser's to refuse).
size_t json_depth(std::string_view text, size_t stop_after)
{
    // One pass over the text, tracking the open brackets outside strings. The scan ends once the
    // limit is passed, so the result is at most stop_after + 1. For [{"a":"]"}] it is 2, since the
    // bracket inside the string is not counted.
    size_t depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size() && deepest <= stop_after; ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The guard on depth matters because size_t would wrap round to a huge value on a
            // stray closing bracket.
            --depth;
        }
    }
    return deepest;
}

// A text the content shows, within the bound.
void check_text_size(std::string const& text, std::string const& where)
{
    if (text.size() > max_text_bytes)
        fail(where, "a text of " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(max_text_bytes) + " allowed");
}

std::string number_text(double d)
{
    char buffer[32];
    // Up to ten significant digits without trailing zeros, so the bound reads 10000000 and a half
    // reads 0.5 in messages.
    std::snprintf(buffer, sizeof buffer, "%.10g", d);
    return buffer;
}

// A missing key gives the default, but a key that is present with another type, null included, is
// an error. The contains test must come first: indexing a const json with a missing key is
// undefined.
std::string str(json const& j, char const* key, std::string const& where, std::string def = {})
{
    if (!j.contains(key))
        return def;
    if (!j[key].is_string())
        fail(where, std::string("'") + key + "' must be a text");
    return j[key].get<std::string>();
}

// The common gate for the content's numbers: ranged, opt_num, integer and numbers all go through
// it, so what they return is finite and within max_magnitude either way. The parameter `what` is
// just the name shown in the message.
double num(json const& j, std::string const& where, char const* what)
{
    if (!j.is_number())
        fail(where, std::string("'") + what + "' must be a number");
    double d = j.get<double>();
    if (!std::isfinite(d))
        fail(where, std::string("'") + what + "' must be finite");
    if (std::fabs(d) > max_magnitude)
        fail(where, std::string("'") + what + "' is " + number_text(d) + ", beyond the " + number_text(max_magnitude) + " a number may be");
    return d;
}

// Both ends are allowed. The num check runs first, so a value far off is reported against the
// general bound instead of this range.
double ranged(json const& j, std::string const& where, char const* what, double low, double high)
{
    double d = num(j, where, what);
    if (!(d >= low && d <= high))
        fail(where, std::string("'") + what + "' is " + number_text(d) + ", outside " + number_text(low) + " to " + number_text(high));
    return d;
}

// Keeps "not given" apart from zero, which lets callers choose their own default with value_or or
// leave a property unset.
std::optional<double> opt_num(json const& j, char const* key, std::string const& where)
{
    if (!j.contains(key))
        return std::nullopt;
    return num(j[key], where, key);
}

std::optional<bool> opt_flag(json const& j, char const* key, std::string const& where)
{
    if (!j.contains(key))
        return std::nullopt;
    if (!j[key].is_boolean())
        fail(where, std::string("'") + key + "' must be true or false");
    return j[key].get<bool>();
}

int integer(json const& j, std::string const& where, char const* what)
{
    double d = num(j, where, what);
    // Compares values, not spelling: 3.0 passes as 3, while 3.5 is refused.
    if (d != std::floor(d))
        fail(where, std::string("'") + what + "' must be a whole number");
    // The conversion cannot overflow, because num has already limited the value to ten million.
    return static_cast<int>(d);
}

// A frame number (or count) of a timeline: 1 to max_frames.
int frame_number(json const& j, std::string const& where, char const* what)
{
    int f = integer(j, where, what);
    if (f < 1 || f > max_frames)
        fail(where, std::string("'") + what + "' is " + std::to_string(f) + ", outside frames 1 to " + std::to_string(max_frames));
    return f;
}

// Takes what parse_color takes, so an alpha pair may follow the six digits. The rejected text is
// quoted in the message.
Color color(json const& j, std::string const& where)
{
    if (!j.is_string())
        fail(where, "a colour must be a text like \"#RRGGBB\"");
    auto c = parse_color(j.get<std::string>());
    if (!c)
        fail(where, "bad colour '" + j.get<std::string>() + "'");
    return *c;
}

// The length must match exactly, so callers can index the result up to count - 1 without further
// checks.
std::vector<double> numbers(json const& j, size_t count, std::string const& where, char const* what)
{
    if (!j.is_array() || j.size() != count)
        fail(where, std::string("'") + what + "' must be a list of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (auto const& v : j)
        out.push_back(num(v, where, what));
    return out;
}

Paint paint(json const& j, std::string const& where)
{
    // A plain text is the short form for a solid colour; an object is read as a gradient.
    if (j.is_string())
        return Paint::solid(color(j, where));
    if (!j.is_object())
        fail(where, "a paint is a colour or a gradient");
    Paint p;
    // When both keys are present, 'linear' wins and 'radial' is not read.
    if (j.contains("linear")) {
        auto v = numbers(j["linear"], 4, where, "linear");
        p.kind = Paint::Kind::Linear;
        p.from = { v[0], v[1] };
        p.to = { v[2], v[3] };
    } else if (j.contains("radial")) {
        auto v = numbers(j["radial"], 3, where, "radial");
        p.kind = Paint::Kind::Radial;
        p.from = { v[0], v[1] };
        // A radial gradient has three numbers: the first two go to `from`, and the third is
        // carried in the x of `to`.
        p.to = { v[2], 0 };
    } else {
        fail(where, "a gradient needs 'linear' or 'radial'");
    }
    if (!j.contains("stops") || !j["stops"].is_array() || j["stops"].size() < 2)
        fail(where, "a gradient needs two or more stops");
    if (j["stops"].size() > max_gradient_stops)
        fail(where, "a gradient of " + std::to_string(j["stops"].size()) + " stops, more than the " + std::to_string(max_gradient_stops) + " allowed");
    for (auto const& s : j["stops"]) {
        if (!s.is_array() || s.size() != 2)
            fail(where, "a gradient stop is [offset, colour]");
        // Stops keep the order they have in the list.
        p.stops.push_back({ num(s[0], where, "offset"), color(s[1], where) });
    }
    return p;
}

ArtItem art_item(json const& j, std::string const& where)
{
    if (!j.is_object())
        fail(where, "an art item must be an object");
    ArtItem item;
    // The shape keys are tried in this order and the first one found decides the outline; further
    // shape keys in the same item are not read.
    if (j.contains("path")) {
        if (!j["path"].is_string())
            fail(where, "'path' must be SVG path data");
        auto parsed = parse_svg_path(j["path"].get<std::string>());
        if (parsed.is_error())
            fail(where, "bad path: " + parsed.error());
        item.path = parsed.release_value();
    } else if (j.contains("rect")) {
        auto v = numbers(j["rect"], 4, where, "rect");
        // The optional 'r' is handed on as the last argument, with 0 when it is missing.
        item.path.add_rect(v[0], v[1], v[2], v[3], opt_num(j, "r", where).value_or(0));
    } else if (j.contains("circle")) {
        auto v = numbers(j["circle"], 3, where, "circle");
        // A circle is an ellipse whose third number serves for both directions.
        item.path.add_ellipse(v[0], v[1], v[2], v[2]);
    } else if (j.contains("ellipse")) {
        auto v = numbers(j["ellipse"], 4, where, "ellipse");
        item.path.add_ellipse(v[0], v[1], v[2], v[3]);
    } else if (j.contains("poly")) {
        auto const& pts = j["poly"];
        if (!pts.is_array() || pts.size() < 2)
            fail(where, "'poly' must list two or more points");
        bool first = true;
        for (auto const& pt : pts) {
            // Each point must be a pair. The first one starts the path and the later ones draw
            // lines from there.
            auto v = numbers(pt, 2, where, "poly");
            if (first)
                item.path.move_to({ v[0], v[1] });
            else
                item.path.line_to({ v[0], v[1] });
            first = false;
        }
        // A polygon is closed unless 'open' is true, so [[0,0],[10,0],[10,10]] gives a triangle by
        // default.
        if (!opt_flag(j, "open", where).value_or(false))
            item.path.close();
    } else {
        fail(where, "an art item needs 'path', 'rect', 'circle', 'ellipse' or 'poly'");
    }
    if (j.contains("fill"))
        item.fill = paint(j["fill"], where);
    // Width, cap and join are read just for an item with a stroke. Cap and join names that are not
    // recognised fall back to round instead of failing.
    if (j.contains("stroke")) {
        StrokeStyle s;
        s.paint = paint(j["stroke"], where);
        s.width = opt_num(j, "width", where).value_or(1);
        auto cap = str(j, "cap", where, "round");
        s.cap = cap == "butt" ? LineCap::Butt : cap == "square" ? LineCap::Square : LineCap::Round;
        auto join = str(j, "join", where, "round");
        s.join = join == "miter" ? LineJoin::Miter : join == "bevel" ? LineJoin::Bevel : LineJoin::Round;
        item.stroke = s;
    }
    item.alpha = opt_num(j, "alpha", where).value_or(1);
    // Any other rule name leaves the item's default fill rule in place.
    if (str(j, "rule", where) == "evenodd")
        item.fill_rule = FillRule::EvenOdd;
    return item;
}

ArtRef art_list(json const& j, std::string const& where)
{
    if (!j.is_array())
        fail(where, "art must be a list");
    auto list = std::make_shared<ArtList>();
    // Items are numbered from 0 in messages, following their position in the list.
    for (size_t i = 0; i < j.size(); ++i)
        list->push_back(art_item(j[i], where + " art item " + std::to_string(i)));
    return list;
}

TextDef text_def(json const& j, std::string const& where)
{
    if (!j.is_object())
        fail(where, "'text' must be an object");
    TextDef t;
    t.text = str(j, "text", where);
    t.key = str(j, "key", where);
    // Once 'key' is present it must be non-empty and stand alone: an empty key fails, and so does
    // a key beside a non-empty 'text'. Without 'key', an empty text is accepted.
    if (j.contains("key") && (t.key.empty() || !t.text.empty()))
        fail(where, "a text names a message 'key' or holds a 'text', not both");
    check_text_size(t.text, where);
    if (j.contains("box")) {
        auto v = numbers(j["box"], 4, where, "box");
        t.box = Rect::from_xywh(v[0], v[1], v[2], v[3]);
    }
    // An explicit size is held to 0 through 1000; the default of 24 applies when there is none.
    t.style.size = j.contains("size") ? ranged(j["size"], where, "size", 0, max_text_size) : 24;
    if (j.contains("color"))
        t.style.color = color(j["color"], where);
    if (opt_flag(j, "bold", where).value_or(false))
        t.style.weight = FontWeight::Bold;
    auto align = str(j, "align", where, "center");
    // Names other than left and right mean centre, which is also the default.
    t.style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    if (j.contains("outline"))
        t.style.outline = color(j["outline"], where);
    // The default width depends on the outline colour read just above: 3 with an outline, 0
    // without. An explicit width replaces either.
    t.style.outline_width = opt_num(j, "outline_width", where).value_or(t.style.outline ? 3 : 0);
    t.style.wrap = opt_flag(j, "wrap", where).value_or(false);
    if (j.contains("direction")) {
        if (j.contains("key"))
            fail(where, "a keyed text takes its catalogue's direction");
        auto direction = str(j, "direction", where);
        if (direction != "ltr" && direction != "rtl")
            fail(where, "'direction' is \"ltr\" or \"rtl\"");
        t.direction = direction == "rtl" ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    return t;
}

// Reads the properties shared by placements and their keyframes. What the JSON does not name stays
// unset in the result, which keeps "not mentioned" distinct from a value such as 0 or false.
PlacedProps props(json const& j, std::string const& where)
{
    PlacedProps p;
    p.x = opt_num(j, "x", where);
    p.y = opt_num(j, "y", where);
    // The uniform scale is stored first so that the single-axis keys can override it: scale 2 with
    // scaleX 3 gives 3 across and 2 down.
    if (auto s = opt_num(j, "scale", where)) {
        p.scale_x = s;
        p.scale_y = s;
    }
    if (auto s = opt_num(j, "scaleX", where))
        p.scale_x = s;
    if (auto s = opt_num(j, "scaleY", where))
        p.scale_y = s;
    p.rotation = opt_num(j, "rotation", where);
    p.alpha = opt_num(j, "alpha", where);
    p.visible = opt_flag(j, "visible", where);
    // Stored as three packed channels, so an alpha pair in the text is not carried along.
    if (j.contains("tint"))
        p.tint = color(j["tint"], where).to_rgb();
    return p;
}

// The set sorts the frames and merges repeats, so [5, 2, 5] becomes 2, 5. clip_symbol relies on
// that order when it takes the last element as the highest frame.
std::set<int> frame_set(json const& j, char const* key, std::string const& where)
{
    std::set<int> out;
    if (!j.contains(key))
        return out;
    if (!j[key].is_array())
        fail(where, std::string("'") + key + "' must be a list of frames");
    for (auto const& f : j[key])
        out.insert(frame_number(f, where, key));
    return out;
}

// What a placement with "from" and no "to" spans: that one frame (the root's placements), or on to the
// end (a clip's children).
enum class LoneFrom { OneFrame, ToTheEnd };

// Gathers the content in two stages. file() reads the manifest and whatever it includes, filling
// the library, tables and root timeline; the check_ methods then test what can be judged only with
// everything present. One instance serves one load, since its counters and sets of names seen are
// not reset.
struct Loader {
    Loader(ContentReader const& reader, std::string const& folder)
        : read(reader)
        , root(std::make_shared<TimelineDef>())
    {
        content.library = std::make_shared<Library>();
        content.folder = folder;
    }

    // Held by reference, so the reader must outlive the loader.
    ContentReader const& read;
    Content content;
    std::shared_ptr<TimelineDef> root;
    // Runs on across files, which keeps the generated symbol names apart.
    int anon_counter { 0 };
    // Default depth of the next root placement. It also runs on across files, so placements read
    // later get a greater default depth.
    int root_depth { 0 };
    // Names already read, catalogues included; read_once refuses a second reading.
    std::set<std::string> loaded_files;
    // Placements wait until every file is read, since they may name symbols of later files.
    struct Pending {
        std::string where;
        std::string symbol;
    };
    // Symbol uses with the place to blame, tested by check_references.
    std::vector<Pending> references;
    std::map<std::string, std::string> catalogue_files; // by language
    // Runs parallel to root->placements: entry i belongs to placement i, so the two must grow
    // together.
    std::vector<std::string> root_placement_files; // the file of each root placement, for messages

    // Turns art or text written inside a placement into a library symbol, so placements refer to a
    // symbol by name in either form. Names come out as __art1, __art2 and so on. If both keys are
    // present, 'shape' is taken.
    std::string anonymous_symbol(json const& j, std::string const& where)
    {
        SymbolDef def;
        def.name = "__art" + std::to_string(++anon_counter);
        def.source = where;
        if (j.contains("shape")) {
            def.kind = SymbolDef::Kind::Shape;
            def.art = art_list(j["shape"], where);
        } else {
            def.kind = SymbolDef::Kind::Text;
            def.text = text_def(j["text"], where);
        }
        // Copied before def is moved into the library, since the name is still needed as the
        // result.
        auto name = def.name;
        content.library->add_symbol(std::move(def));
        return name;
    }

    // Reads one placement in the frame numbers of its own scene or clip, checks them there, and
    // adds `offset` only when storing. Messages therefore show the numbers the content's writer
    // used. For clips the offset is 0.
    Placement placement(json const& j, std::string const& where, int offset, int default_first, int default_last, int depth, LoneFrom lone_from)
    {
        if (!j.is_object())
            fail(where, "a placement must be an object");
        Placement p;
        p.name = str(j, "name", where);
        std::string w = where + (p.name.empty() ? "" : " object '" + p.name + "'");
        if (j.contains("symbol")) {
            p.symbol = str(j, "symbol", w);
        } else if (j.contains("shape") || j.contains("text")) {
            p.symbol = anonymous_symbol(j, w);
        } else {
            fail(w, "a placement needs 'symbol', 'shape' or 'text'");
        }
        int first = j.contains("from") ? frame_number(j["from"], w, "from") : default_first;
        // With defaults 1 to 40: 'from' 5 alone gives 5 to 5 for OneFrame and 5 to 40 for
        // ToTheEnd; 'to' 5 alone gives 1 to 5; neither gives 1 to 40.
        int last = j.contains("to") ? frame_number(j["to"], w, "to") : (j.contains("from") && lone_from == LoneFrom::OneFrame ? first : default_last);
        // Catches a reversed pair, and also a 'from' that lies beyond the default end.
        if (first < 1 || last < first)
            fail(w, "frames " + std::to_string(first) + " to " + std::to_string(last) + " are not a span");
        // The symbol may be defined further on or in a later file, so its name is noted rather
        // than looked up. Inline art needs no entry, being in the library already.
        if (j.contains("symbol"))
            references.push_back({ w + " frame " + std::to_string(first), p.symbol });
        // In a scene that starts at root frame 41 the offset is 40, so local frame 5 is stored as
        // 45.
        p.first = first + offset;
        p.last = last + offset;
        // An explicit depth replaces the caller's running number; the caller has already counted
        // on, so later defaults do not change.
        p.depth = j.contains("depth") ? integer(j["depth"], w, "depth") : depth;
        p.props = props(j, w);
        p.mouse_enabled = opt_flag(j, "mouse", w);
        p.button_mode = opt_flag(j, "button", w);
        p.cache_as_bitmap = opt_flag(j, "cache", w);
        if (j.contains("tween")) {
            if (!j["tween"].is_array())
                fail(w, "'tween' must be a list of keyframes");
            for (auto const& k : j["tween"]) {
                Keyframe kf;
                // A keyframe without 'frame' yields null here, which the number check then refuses
                // with a message naming 'frame'.
                kf.frame = frame_number(k.value("frame", json()), w, "frame");
                std::string kw = w + " keyframe " + std::to_string(kf.frame);
                // Must come before the offset is added, because first and last are still local
                // numbers.
                if (kf.frame < first || kf.frame > last)
                    fail(kw, "keyframe outside the object's frames");
                kf.frame += offset;
                kf.props = props(k, kw);
                auto e = str(k, "ease", kw, "linear");
                kf.ease = e == "in" ? Ease::In : e == "out" ? Ease::Out : e == "inout" ? Ease::InOut : Ease::Linear;
                p.tween.push_back(kf);
            }
            // Lets the content list its keyframes in whatever order; the stored tween runs by
            // frame.
            std::sort(p.tween.begin(), p.tween.end(), [](auto const& a, auto const& b) { return a.frame < b.frame; });
        }
        return p;
    }

    // Adds labels to a timeline, shifting local frames by `offset`. For the root, `scene` limits
    // the frames; for a clip it is null and there is no such limit, as clip_symbol stretches the
    // clip to its last label instead.
    void labels_into(TimelineDef& t, json const& j, std::string const& where, int offset, Scene const* scene)
    {
        if (!j.is_object())
            fail(where, "'labels' must map label names to frames");
        for (auto const& [label, frame_json] : j.items()) {
            int f = frame_number(frame_json, where + " label '" + label + "'", "frame");
            if (scene && (f < 1 || f > scene->frame_count))
                fail(where + " label '" + label + "'", "frame " + std::to_string(f) + " is outside the scene");
            // A parsed JSON object holds a key once, so this catches a label that another file
            // adds to the same scene.
            if (t.label_frame(label, scene))
                fail(where + " label '" + label + "'", "defined twice");
            // The map is keyed by frame, so a frame carries one label. When the frame is taken,
            // emplace leaves the old entry alone and `it` points to it, which gives the message
            // the earlier label.
            auto [it, fresh] = t.labels.emplace(f + offset, label);
            if (!fresh)
                fail(where + " label '" + label + "'", "frame " + std::to_string(f) + " already carries '" + it->second + "'");
        }
    }

    // Builds a clip's timeline, then settles its length from the highest frame that its parts use.
    // The symbol is added at the end, once its timeline has passed these checks.
    void clip_symbol(std::string const& name, json const& j, std::string const& where)
    {
        auto t = std::make_shared<TimelineDef>();
        // 0 stands for "no length given"; the clip is then as long as its contents need.
        int frames = j.contains("frames") ? frame_number(j["frames"], where, "frames") : 0;
        // Numbers the default depths: the clip's art gets 0 when there is some, and the children
        // follow in list order.
        int depth = 0;
        if (j.contains("art")) {
            // Wraps the art as if it were a child with an inline shape, so it takes the same path
            // as other placements and gets a generated symbol.
            json art_placement = { { "shape", j["art"] } };
            // Without 'frames' the default end is frame 1, whatever length the clip reaches later;
            // a child that should stay longer then needs its own 'to'.
            t->placements.push_back(placement(art_placement, where + " art", 0, 1, std::max(frames, 1), depth++, LoneFrom::ToTheEnd));
        }
        if (j.contains("children")) {
            if (!j["children"].is_array())
                fail(where, "'children' must be a list");
            for (auto const& c : j["children"])
                t->placements.push_back(placement(c, where, 0, 1, std::max(frames, 1), depth++, LoneFrom::ToTheEnd));
        }
        t->action_frames = frame_set(j, "actions", where);
        t->stop_frames = frame_set(j, "stops", where);
        t->remove_frames = frame_set(j, "removes", where);
        // Starts at the declared length, or 1, and is raised by placements, frame lists, labels
        // and texts in turn.
        int max_frame = std::max(frames, 1);
        for (auto const& p : t->placements)
            max_frame = std::max(max_frame, p.last);
        // The last element of an ordered set is its highest frame; empty sets are skipped because
        // they have none.
        for (auto* s : { &t->action_frames, &t->stop_frames, &t->remove_frames })
            if (!s->empty())
                max_frame = std::max(max_frame, *s->rbegin());
        if (j.contains("labels")) {
            labels_into(*t, j["labels"], where, 0, nullptr);
            for (auto const& [f, l] : t->labels)
                max_frame = std::max(max_frame, f);
        }
        if (j.contains("texts")) {
            auto const& tx = j["texts"];
            t->text_child = str(tx, "child", where);
            if (!tx.contains("frames") || !tx["frames"].is_object())
                fail(where, "'texts' needs 'frames': {frame: text}");
            // JSON keys are texts, so the frame number has to be parsed from the key.
            for (auto const& [f, text] : tx["frames"].items()) {
                int frame = 0;
                auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), frame);
                // Requires the whole key to be digits of a number in range: "12a" stops early and
                // is refused, as are "" and "0".
                if (error != std::errc() || end != f.data() + f.size() || frame < 1 || frame > max_frames || !text.is_string())
                    fail(where, "bad text frame '" + f + "'");
                t->frame_texts[frame] = text.get<std::string>();
                check_text_size(t->frame_texts[frame], where + " text frame " + f);
                max_frame = std::max(max_frame, frame);
            }
        }
        // With 10 frames declared, max_frame began at 10, so a larger value means that some part
        // lies past the end. With no declared length there is nothing to exceed.
        if (frames && max_frame > frames)
            fail(where, "uses frame " + std::to_string(max_frame) + " beyond its " + std::to_string(frames) + " frames");
        t->frame_count = max_frame;
        SymbolDef def;
        def.name = name;
        def.kind = SymbolDef::Kind::Clip;
        def.timeline = t;
        def.source = where;
        content.library->add_symbol(std::move(def));
    }

    // Sorts definitions by key: 'shape', then 'text', and otherwise a clip. An empty object is
    // thus a clip of one frame.
    void symbols(json const& j, std::string const& file)
    {
        if (!j.is_object())
            fail(file, "'symbols' must map names to definitions");
        for (auto const& [name, def] : j.items()) {
            std::string where = file + " symbol '" + name + "'";
            // The library is shared by the files, so a name must be unique over the whole content,
            // not just within its file.
            if (content.library->symbol(name))
                fail(where, "defined twice");
            if (!def.is_object())
                fail(where, "a symbol must be an object");
            if (def.contains("shape")) {
                SymbolDef s;
                s.name = name;
                s.kind = SymbolDef::Kind::Shape;
                s.art = art_list(def["shape"], where);
                s.source = where;
                content.library->add_symbol(std::move(s));
            } else if (def.contains("text")) {
                SymbolDef s;
                s.name = name;
                s.kind = SymbolDef::Kind::Text;
                s.text = text_def(def["text"], where);
                s.source = where;
                content.library->add_symbol(std::move(s));
            } else {
                clip_symbol(name, def, where);
            }
        }
    }

    // Adds labels, actions and stops to scenes that exist already. It serves both the manifest's
    // own scenes and those named in included files, so several files can add to one scene.
    void scene_additions(json const& j, std::string const& file)
    {
        for (auto const& [name, add] : j.items()) {
            std::string where = file + " scene '" + name + "'";
            auto const* scene = root->scene_named(name);
            if (!scene)
                fail(where, "no such scene");
            Scene s = *scene;
            if (add.contains("labels"))
                labels_into(*root, add["labels"], where, s.first_frame - 1, &s);
            // Pairs a JSON key with the root set it feeds, so both lists share the same range
            // check and shift.
            for (auto const& [key, target] : { std::pair { "actions", &root->action_frames }, { "stops", &root->stop_frames } }) {
                for (int f : frame_set(add, key, where)) {
                    if (f < 1 || f > s.frame_count)
                        fail(where, std::string(key) + " frame " + std::to_string(f) + " is outside the scene");
                    // From scene to root numbers: frame 5 of a scene starting at 41 becomes 5 + 41
                    // - 1 = 45. Repeats from other files merge in the set.
                    target->insert(f + s.first_frame - 1);
                }
            }
        }
    }

    void root_placements(json const& j, std::string const& file)
    {
        if (!j.is_array())
            fail(file, "'placements' must be a list");
        for (auto const& p : j) {
            // A placement without 'scene' gets an empty name, which no scene may have, so it ends
            // in the "no such scene" error.
            auto scene_name = str(p, "scene", file);
            auto const* scene = root->scene_named(scene_name);
            std::string where = file + " scene '" + scene_name + "'";
            if (!scene)
                fail(where, "no such scene");
            auto placed = placement(p, where, scene->first_frame - 1, 1, scene->frame_count, root_depth++, LoneFrom::OneFrame);
            // Checked in root numbers, since `placed` is already shifted. The message turns the
            // frame back: in a scene starting at 41, root frame 81 is reported as 81 - 41 + 1 =
            // 41.
            if (placed.last > scene->last_frame())
                fail(where + " object '" + placed.name + "'", "frame " + std::to_string(placed.last - scene->first_frame + 1) + " is beyond the scene's " + std::to_string(scene->frame_count) + " frames");
            root->placements.push_back(std::move(placed));
            root_placement_files.push_back(file);
        }
    }

    void sounds(json const& j, std::string const& file)
    {
        for (auto const& [name, s] : j.items()) {
            std::string where = file + " sound '" + name + "'";
            if (!s.is_object())
                fail(where, "a sound is {\"file\": name, \"duration\": seconds}");
            SoundDef d;
            d.name = name;
            d.file = str(s, "file", where);
            // A missing duration becomes null and is refused as not a number, so a sound has to
            // state its length. Zero is allowed.
            d.duration = ranged(s.value("duration", json()), where, "duration", 0, max_sound_seconds);
            // Testing for an empty name first makes reading its first character valid. Two dots
            // are refused anywhere in the name, so a..b fails as well.
            if (d.file.empty() || d.file.find("..") != std::string::npos || d.file[0] == '/')
                fail(where, "the file must be a name inside the content folder");
            if (s.contains("languages")) {
                auto const& languages = s["languages"];
                if (!languages.is_object())
                    fail(where, "'languages' maps languages to files");
                for (auto const& [language, file] : languages.items()) {
                    if (!file.is_string() || language.empty() || language.find('@') != std::string::npos)
                        fail(where, "'languages' maps languages to files");
                    auto name_of_file = file.get<std::string>();
                    if (name_of_file.empty() || name_of_file.find("..") != std::string::npos || name_of_file[0] == '/')
                        fail(where, "the file must be a name inside the content folder");
                    d.languages[language] = name_of_file;
                }
            }
            content.library->sounds()[name] = d;
        }
    }

    // Keeps the JSON type of the cell: numbers become doubles within the usual bound. Null, lists
    // and objects are refused.
    static Value cell(json const& v, std::string const& where)
    {
        if (v.is_number())
            return num(v, where, "a cell");
        if (v.is_string())
            return v.get<std::string>();
        if (v.is_boolean())
            return v.get<bool>();
        fail(where, "a table cell is a number, a text or a flag");
    }

    void tables(json const& j, std::string const& file)
    {
        if (!j.is_object())
            fail(file, "'tables' must map table names to lists");
        for (auto const& [name, list] : j.items()) {
            std::string where = file + " table '" + name + "'";
            if (!list.is_array())
                fail(where, "a table is a list of rows");
            if (content.tables.contains(name))
                fail(where, "defined twice");
            DataTable table;
            // A row that is not a list counts as a row of one cell, so [1, [2, 3]] gives the rows
            // {1} and {2, 3}.
            for (auto const& row : list) {
                std::vector<Value> cells;
                if (row.is_array()) {
                    for (auto const& v : row)
                        cells.push_back(cell(v, where));
                } else {
                    cells.push_back(cell(row, where));
                }
                table.rows.push_back(std::move(cells));
            }
            content.tables[name] = std::move(table);
        }
    }

    // A file of the content parsed as JSON (discarded when it is not); each file is read once only.
    json read_once(std::string const& name)
    {
        // The name is recorded before the file is read, so files that include each other stop here
        // at the first repeat rather than going round.
        if (!loaded_files.insert(name).second)
            fail(name, "included twice");
        auto text = read(name);
        if (text.is_error())
            fail(name, text.error());
        // Values are copied and walked by recursion: nesting deeper than any content needs is refused before it is
        // parsed.
        if (json_depth(text.value(), max_json_depth) > max_json_depth)
            fail(name, "nested more than " + std::to_string(max_json_depth) + " deep");
        // With exceptions turned off, bad JSON comes back as a discarded value. It is not an
        // object either, so both callers refuse it.
        return json::parse(text.value(), nullptr, false);
    }

    void file(std::string const& name, bool is_main, int depth)
    {
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
            fail(name, "included files must lie inside the content folder");
        // Tested before reading, so a file beyond the limit is not opened.
        if (depth > max_include_depth)
            fail(name, "included " + std::to_string(depth) + " files deep, more than the " + std::to_string(max_include_depth) + " allowed");
        json j = read_once(name);
        if (j.is_discarded())
            fail(name, "not valid JSON");
        if (!j.is_object())
            fail(name, "must hold a JSON object");
        // Includes are read inside this block too, through contents. A JSON error there is turned
        // into a LoadError by the inner call, so the message names the file at fault and not the
        // one that included it.
        try {
            contents(name, j, is_main, depth);
        } catch (json::exception const& e) {
            // A value of the wrong type that no check above caught: still say which file holds it.
            fail(name, e.what());
        }
    }

    // The order matters: the manifest's scenes come first, because scene additions and placements
    // look them up by name, and includes come last, when the scenes are in place. Symbols may come
    // in whatever order, as their uses are checked at the end.
    void contents(std::string const& name, json const& j, bool is_main, int depth)
    {
        if (is_main) {
            if (j.contains("stage")) {
                auto const& s = j["stage"];
                std::string where = name + " stage";
                if (!s.is_object())
                    fail(where, "must be an object");
                // These defaults fill in single keys of a 'stage' object; with no 'stage' at all,
                // the fields keep what Content starts with.
                content.stage.width = s.contains("width") ? ranged(s["width"], where, "width", 1, max_stage_side) : 800;
                content.stage.height = s.contains("height") ? ranged(s["height"], where, "height", 1, max_stage_side) : 480;
                // The range is checked before the fraction is cut off, so 29.97 becomes 29 and the
                // result is still at least 1.
                content.stage.fps = s.contains("fps") ? static_cast<int>(ranged(s["fps"], where, "fps", 1, max_fps)) : 30;
                if (s.contains("background"))
                    content.background = color(s["background"], name);
            }
            if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
                fail(name, "'scenes' must list the scenes in order");
            // Root frame at which the next scene starts. Scenes of 40 and 20 frames start at 1 and
            // 41, and leave this at 61, for a total of 60.
            int next = 1;
            for (auto const& s : j["scenes"]) {
                Scene scene;
                scene.name = str(s, "name", name);
                std::string where = name + " scene '" + scene.name + "'";
                if (scene.name.empty() || root->scene_named(scene.name))
                    fail(where, "scenes need distinct names");
                scene.frame_count = integer(s.value("frames", json()), where, "frames");
                if (scene.frame_count < 1)
                    fail(where, "a scene needs one frame or more");
                // Compares with what is left instead of adding first: after a scene of 40 frames,
                // 999,960 remain.
                if (scene.frame_count > max_frames - (next - 1))
                    fail(where, "the scenes hold more than " + std::to_string(max_frames) + " frames together");
                scene.first_frame = next;
                next += scene.frame_count;
                root->scenes.push_back(scene);
            }
            root->frame_count = next - 1;
            // A second pass, made once the scenes are in the root, recasts the manifest's list
            // into the name-to-additions form of included files, so scene_additions handles both.
            // Copying just these three keys leaves out the name and length read above.
            json additions = json::object();
            for (auto const& s : j["scenes"]) {
                json add = json::object();
                for (char const* key : { "labels", "actions", "stops" })
                    if (s.contains(key))
                        add[key] = s[key];
                // The first pass has shown that the name is a non-empty text and unique, so no
                // entry overwrites another.
                additions[s["name"].get<std::string>()] = add;
            }
            scene_additions(additions, name);
        } else if (j.contains("scenes")) {
            if (!j["scenes"].is_object())
                fail(name, "'scenes' of an included file must map scene names to labels and actions");
            scene_additions(j["scenes"], name);
        }
        if (j.contains("symbols"))
            symbols(j["symbols"], name);
        if (j.contains("sounds"))
            sounds(j["sounds"], name);
        if (j.contains("placements"))
            root_placements(j["placements"], name);
        if (j.contains("tables"))
            tables(j["tables"], name);
        if (j.contains("messages"))
            catalogues(j["messages"], name);
        if (j.contains("include")) {
            if (!j["include"].is_array())
                fail(name, "'include' must list files");
            for (auto const& inc : j["include"]) {
                if (!inc.is_string())
                    fail(name, "'include' must list file names");
                // Goes down before the next entry is read, so an included file's own includes are
                // loaded ahead of its later siblings.
                file(inc.get<std::string>(), false, depth + 1);
            }
        }
    }

    // "messages": the catalogue files, each {"language", "direction": "ltr"|"rtl", "messages": {key: text}}.
    void catalogues(json const& list, std::string const& file)
    {
        if (!list.is_array())
            fail(file, "'messages' must list the catalogue files");
        for (auto const& entry : list) {
            if (!entry.is_string())
                fail(file, "'messages' must list file names");
            auto name = entry.get<std::string>();
            if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
                fail(name, "catalogue files must lie inside the content folder");
            // Shares the record of read files with includes, so a file listed as a catalogue
            // twice, or as both catalogue and include, is refused.
            json j = read_once(name);
            if (!j.is_object())
                fail(name, "a catalogue is a JSON object");
            MessageCatalogue catalogue;
            catalogue.language = str(j, "language", name);
            // A language has one catalogue; a second file for the same language is an error, not
            // an addition.
            if (catalogue.language.empty() || content.library->catalogues().contains(catalogue.language))
                fail(name, "a catalogue needs a 'language' of its own");
            auto direction = str(j, "direction", name, "ltr");
            if (direction != "ltr" && direction != "rtl")
                fail(name, "'direction' is \"ltr\" or \"rtl\"");
            catalogue.direction = direction == "rtl" ? TextDirection::RightToLeft : TextDirection::LeftToRight;
            if (!j.contains("messages") || !j["messages"].is_object())
                fail(name, "'messages' must map keys to texts");
            for (auto const& [key, value] : j["messages"].items()) {
                if (!value.is_string())
                    fail(name, "message '" + key + "' must be a text");
                catalogue.messages[key] = value.get<std::string>();
                check_text_size(catalogue.messages[key], name + " message '" + key + "'");
            }
            // Must come before the move below, which may leave the language empty. The file name
            // is kept for check_messages to report.
            catalogue_files[catalogue.language] = name;
            content.library->add_catalogue(std::move(catalogue));
        }
    }

    // Every catalogue holds the same keys, and every keyed text names one of them.
    void check_messages()
    {
        auto const& catalogues = content.library->catalogues();
        // Inline texts are covered too, as they are stored in the library like named symbols.
        for (auto const& [name, def] : content.library->symbols()) {
            if (def.kind != SymbolDef::Kind::Text || def.text.key.empty())
                continue;
            if (catalogues.empty())
                fail(def.source, "names the message '" + def.text.key + "', but the content has no catalogue");
            for (auto const& [language, catalogue] : catalogues)
                if (!catalogue.find(def.text.key))
                    fail(def.source, "names the message '" + def.text.key + "', which " + catalogue_files[language] + " lacks");
        }
        // Goes through the pairs in both directions, so a key missing from either side is found.
        // With keys {a, b} and {a}, the second file is reported as lacking b. A catalogue paired
        // with itself finds nothing.
        for (auto const& [language, catalogue] : catalogues)
            for (auto const& [other_language, other] : catalogues)
                for (auto const& [key, text] : catalogue.messages)
                    if (!other.find(key))
                        fail(catalogue_files[other_language], "lacks the message '" + key + "' that " + catalogue_files[language] + " has");
    }

    // A clip that places itself, directly or through others, would be built without end.
    void check_cycles()
    {
        // Unseen comes first so that a fresh map entry, which is zero-initialised, has that value.
        // Open means the clip is on the current chain; Done means that it and what it places have
        // been walked.
        enum class Mark { Unseen, Open, Done };
        std::map<std::string, Mark> marks;
        std::vector<std::string> chain;
        // A depth-first walk over the clips. It is a std::function because the lambda has to call
        // itself by name.
        std::function<void(std::string const&)> visit = [&](std::string const& name) {
            auto const* def = content.library->symbol(name);
            if (!def || def->kind != SymbolDef::Kind::Clip || !def->timeline)
                return;
            // The reference stays valid while deeper visits add entries, since a std::map does not
            // move its elements.
            auto& mark = marks[name];
            if (mark == Mark::Done)
                return;
            // Meeting an open clip closes a circle. The chain is printed from its first
            // appearance, so if b places c and c places b, the text reads 'b' -> 'c' -> 'b',
            // leaving out clips that merely lead there.
            if (mark == Mark::Open) {
                std::string path;
                auto from = std::find(chain.begin(), chain.end(), name);
                for (auto it = from; it != chain.end(); ++it)
                    path += "'" + *it + "' -> ";
                fail(content.library->symbol(*from)->source, "contains itself (" + path + "'" + name + "')");
            }
            if (chain.size() >= max_nesting)
                fail(def->source, "clips nested more than " + std::to_string(max_nesting) + " deep");
            // Marked before its placements are visited; otherwise a clip that places itself would
            // not be recognised.
            mark = Mark::Open;
            chain.push_back(name);
            for (auto const& p : def->timeline->placements)
                visit(p.symbol);
            chain.pop_back();
            // A clip used in many places is walked once; later visits return at the Done test.
            marks[name] = Mark::Done;
        };
        for (auto const& [name, def] : content.library->symbols())
            visit(name);
    }

    // How many objects an instance of each clip makes at once (itself, and on its fullest frame all it places,
    // with what they make in turn), and the same for a frame of the root: a few kilobytes of content must not
    // make millions of objects. Runs after check_cycles, so the recursion is bounded by the nesting limit.
    void check_object_counts()
    {
        // Finished counts by clip name, so a clip placed many times is worked out once. Without
        // this, clips that each place the next one twice would double the work at every level.
        std::map<std::string, uint64_t> made;
        // The most objects alive on one frame of a timeline, and the first frame that has them.
        std::function<std::pair<uint64_t, int>(TimelineDef const&)> fullest_frame;
        // Calls fullest_frame, which calls back here. The function object is declared above and
        // filled in below, before the first call. Shapes and texts count as one object.
        auto objects_of = [&](std::string const& name) -> uint64_t {
            auto const* def = content.library->symbol(name);
            if (!def || def->kind != SymbolDef::Kind::Clip || !def->timeline)
                return 1;
            if (auto it = made.find(name); it != made.end())
                return it->second;
            // One for the clip itself plus its fullest frame, capped just above the limit so that
            // a very large total does not grow further.
            uint64_t count = std::min(max_objects + 1, 1 + fullest_frame(*def->timeline).first);
            if (count > max_objects)
                fail(def->source, "makes more than " + std::to_string(max_objects) + " objects at once");
            made[name] = count;
            return count;
        };
        fullest_frame = [&](TimelineDef const& t) -> std::pair<uint64_t, int> {
            // Holds the change at a frame instead of a count per frame, so cost follows the
            // placements and not the length. A child of 3 objects on frames 1 to 10 and one of 2
            // on frames 5 to 8 give +3 at 1, +2 at 5, -2 at 9 and -3 at 11; the running sum peaks
            // at 5 on frame 5.
            std::map<int, int64_t> changes;
            for (auto const& p : t.placements) {
                auto count = static_cast<int64_t>(objects_of(p.symbol));
                changes[p.first] += count;
                // A placement is still there on its last frame, so its objects leave on the one
                // after.
                changes[p.last + 1] -= count;
            }
            // Each count is at most max_objects + 1, so no sum of a file's placements comes near the type's limit.
            int64_t now = 0, most = 0;
            int at = 1;
            for (auto const& [frame, change] : changes) {
                now += change;
                // The strict comparison keeps the first of several equally full frames. An empty
                // timeline gives 0 at frame 1.
                if (now > most) {
                    most = now;
                    at = frame;
                }
            }
            return { static_cast<uint64_t>(most), at };
        };
        for (auto const& [name, def] : content.library->symbols())
            objects_of(name);
        // The root is not a library symbol, so it gets its own test, counting what it places but
        // not itself.
        if (auto [count, frame] = fullest_frame(*root); count > max_objects) {
            auto const* scene = root->scene_of(frame);
            fail("manifest.json" + (scene ? " scene '" + scene->name + "' frame " + std::to_string(frame - scene->first_frame + 1) : std::string()),
                "makes more than " + std::to_string(max_objects) + " objects at once");
        }
    }

    // Runs once the files are read, so a symbol may be used before the file that defines it.
    void check_references()
    {
        for (auto const& r : references)
            if (!content.library->symbol(r.symbol))
                fail(r.where, "uses the symbol '" + r.symbol + "', which no file defines");
        // Placements of the root that share a name must not overlap, so a name means one object on a frame.
        std::map<std::string, std::vector<std::pair<int, int>>> spans;
        for (size_t i = 0; i < root->placements.size(); ++i) {
            auto const& p = root->placements[i];
            if (p.name.empty())
                continue;
            for (auto const& [a, b] : spans[p.name]) {
                // Two closed spans overlap when each starts no later than the other ends: 1 to 10
                // and 8 to 12 do, 1 to 10 and 11 to 12 do not.
                if (p.first <= b && a <= p.last) {
                    auto const* s = root->scene_of(p.first);
                    // The later of the two starts is the first frame they share. It is reported in
                    // the scene's numbers, so root frame 48 in a scene starting at 41 reads as 8,
                    // with the file of the placement read later.
                    fail(root_placement_files[i] + " scene '" + (s ? s->name : "?") + "' frame " + std::to_string(std::max(a, p.first) - (s ? s->first_frame - 1 : 0)),
                        "two objects named '" + p.name + "'");
                }
            }
            spans[p.name].push_back({ p.first, p.last });
        }
    }
};

}

// Reads the content, then checks it, turning whatever is thrown on the way into an Error prefixed
// with the folder. Content is handed back only after the checks have passed.
Result<Content> load_content(ContentReader const& read, std::string const& folder)
{
    Loader loader(read, folder);
    try {
        loader.file("manifest.json", true, 0);
        loader.check_references();
        loader.check_messages();
        // Must precede the object counts, whose recursion would not end on clips that contain each
        // other.
        loader.check_cycles();
        loader.check_object_counts();
    } catch (LoadError const& e) {
        return Error { folder + "/" + e.message };
    } catch (std::exception const& e) {
        // Takes the remaining standard exceptions, which carry no place in the content, so just
        // the folder is named.
        return Error { folder + ": " + e.what() };
    }
    // The timeline is attached here, after the checks; until then it lives in the loader alone.
    loader.content.root = loader.root;
    return loader.content;
}

Result<Content> load_content(std::string const& folder)
{
    // Captures the folder by reference, which is sound because the reader is used within this call
    // only.
    ContentReader reader = [&](std::string const& name) -> Result<std::string> {
        auto text = read_regular_file(std::filesystem::path(folder) / name, max_content_file_bytes);
        if (text.is_error())
            return Error { text.error() };
        // A missing file arrives as an empty optional and not as an error, so it is given its own
        // message here.
        if (!text.value())
            return Error { "cannot be read: no such file" };
        return std::move(*text.value());
    };
    return load_content(reader, folder);
}

// The clip is handed a shared timeline but a plain pointer to the library, which takes no share in
// owning it; content.library holds that share.
std::shared_ptr<Clip> make_root(Content const& content) { return Clip::create(content.root, content.library.get()); }

}
