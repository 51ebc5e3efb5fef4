// The content's value readers: JSON values checked against their bounds and turned into engine types.
#include "ContentValues.h"
#include "SvgPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sc::content {

// Checks single JSON values and turns them into the engine's numbers, colours, paints, outlines,
// texts and properties. Each reader returns either a value within its limits or an error that
// starts with the caller's where, which grows more exact on the way down. Numbers pass through
// num, and the stricter readers build on it: ranged and integer call it, and frame_number calls
// integer. The readers keep no state, so they can be called in any order.
Error fail(std::string const& where, std::string const& what) { return Error { where + ": " + what }; }

// Finds the deepest nesting by counting brackets, without parsing, so it can run on text that may
// not be JSON at all. It stops at the first level past stop_after: for "[[[[" and a limit of 2 it
// returns 3, enough for the caller to see that the limit is passed.
size_t json_depth(std::string_view text, size_t stop_after)
{
    size_t depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size() && deepest <= stop_after; ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside a
            // string do not count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Whether a closing bracket matches its opening one is left to the parser; the test
            // for depth above 0 below keeps a stray one from wrapping the unsigned count.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Looks at the name alone. Two dots in a row are refused anywhere, so "a..b.json" fails just as
// "../a.json" does.
bool is_inner_file_name(std::string const& name) { return !name.empty() && name.find("..") == std::string::npos && name[0] != '/'; }

ErrorOr check_text_size(std::string const& text, std::string const& where)
{
    // Counts bytes, not characters: a letter that takes two bytes in UTF-8 counts twice.
    if (text.size() > max_text_bytes)
        return fail(where, "a text of " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(max_text_bytes) + " allowed");
    return Empty {};
}

namespace {

// For messages: up to ten significant digits and no trailing zeros, so 0.5 stays "0.5" where
// std::to_string would give "0.500000".
std::string number_text(double d)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", d);
    return buffer;
}

// Callers index the result without looking at its size, relying on exactly count elements here.
Result<std::vector<double>> numbers(json const& j, size_t count, std::string const& where, char const* what)
{
    if (!j.is_array() || j.size() != count)
        return fail(where, std::string("'") + what + "' must be a list of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (auto const& v : j)
        out.push_back(TRY(num(v, where, what)));
    return out;
}

// A text is a plain colour and an object a gradient; 'linear' wins if 'radial' is there too. A
// radial gradient has three numbers: the first two go to from, the third to to.x, with to.y left
// at 0.
Result<Paint> paint(json const& j, std::string const& where)
{
    if (j.is_string())
        return Paint::solid(TRY(color(j, where)));
    if (!j.is_object())
        return fail(where, "a paint is a colour or a gradient");
    Paint p;
    if (j.contains("linear")) {
        auto v = TRY(numbers(j["linear"], 4, where, "linear"));
        p.kind = Paint::Kind::Linear;
        p.from = { v[0], v[1] };
        p.to = { v[2], v[3] };
    } else if (j.contains("radial")) {
        auto v = TRY(numbers(j["radial"], 3, where, "radial"));
        p.kind = Paint::Kind::Radial;
        p.from = { v[0], v[1] };
        p.to = { v[2], 0 };
    } else {
        return fail(where, "a gradient needs 'linear' or 'radial'");
    }
    if (!j.contains("stops") || !j["stops"].is_array() || j["stops"].size() < 2)
        return fail(where, "a gradient needs two or more stops");
    if (j["stops"].size() > max_gradient_stops)
        return fail(where, "a gradient of " + std::to_string(j["stops"].size()) + " stops, more than the " + std::to_string(max_gradient_stops) + " allowed");
    for (auto const& s : j["stops"]) {
        if (!s.is_array() || s.size() != 2)
            return fail(where, "a gradient stop is [offset, colour]");
        double offset = TRY(num(s[0], where, "offset"));
        p.stops.push_back({ offset, TRY(color(s[1], where)) });
    }
    return p;
}

// The outline of an art item: SVG path data or one of the simple shapes.
ErrorOr art_geometry(json const& j, std::string const& where, Path& path)
{
    // The first key found in this order decides, and other outlines in the same item are ignored.
    if (j.contains("path")) {
        if (!j["path"].is_string())
            return fail(where, "'path' must be SVG path data");
        auto parsed = parse_svg_path(j["path"].get<std::string>());
        if (parsed.is_error())
            return fail(where, "bad path: " + parsed.error());
        path = parsed.release_value();
    } else if (j.contains("rect")) {
        auto v = TRY(numbers(j["rect"], 4, where, "rect"));
        path.add_rect(v[0], v[1], v[2], v[3], TRY(opt_num(j, "r", where)).value_or(0));
    } else if (j.contains("circle")) {
        auto v = TRY(numbers(j["circle"], 3, where, "circle"));
        path.add_ellipse(v[0], v[1], v[2], v[2]);
    } else if (j.contains("ellipse")) {
        auto v = TRY(numbers(j["ellipse"], 4, where, "ellipse"));
        path.add_ellipse(v[0], v[1], v[2], v[3]);
    } else if (j.contains("poly")) {
        auto const& pts = j["poly"];
        if (!pts.is_array() || pts.size() < 2)
            return fail(where, "'poly' must list two or more points");
        bool first = true;
        for (auto const& pt : pts) {
            auto v = TRY(numbers(pt, 2, where, "poly"));
            if (first)
                path.move_to({ v[0], v[1] });
            else
                path.line_to({ v[0], v[1] });
            first = false;
        }
        // A polygon is closed unless "open" is true.
        if (!TRY(opt_flag(j, "open", where)).value_or(false))
            path.close();
    } else {
        return fail(where, "an art item needs 'path', 'rect', 'circle', 'ellipse' or 'poly'");
    }
    return Empty {};
}

// An item may have a fill, a stroke, both or neither. Unknown names for cap and join fall back to
// round, and any rule but "evenodd" leaves the fill rule as it was.
Result<ArtItem> art_item(json const& j, std::string const& where)
{
    if (!j.is_object())
        return fail(where, "an art item must be an object");
    ArtItem item;
    TRY(art_geometry(j, where, item.path));
    if (j.contains("fill"))
        item.fill = TRY(paint(j["fill"], where));
    if (j.contains("stroke")) {
        StrokeStyle s;
        s.paint = TRY(paint(j["stroke"], where));
        s.width = TRY(opt_num(j, "width", where)).value_or(1);
        auto cap = TRY(str(j, "cap", where, "round"));
        s.cap = cap == "butt" ? LineCap::Butt : cap == "square" ? LineCap::Square : LineCap::Round;
        auto join = TRY(str(j, "join", where, "round"));
        s.join = join == "miter" ? LineJoin::Miter : join == "bevel" ? LineJoin::Bevel : LineJoin::Round;
        item.stroke = s;
    }
    item.alpha = TRY(opt_num(j, "alpha", where)).value_or(1);
    if (TRY(str(j, "rule", where)) == "evenodd")
        item.fill_rule = FillRule::EvenOdd;
    return item;
}

}

// An absent key gives the default, but a key that is present with null or another type is an
// error. The contains test has to come first, as the JSON library does not allow [] on a const
// object for a missing key.
Result<std::string> str(json const& j, char const* key, std::string const& where, std::string def)
{
    if (!j.contains(key))
        return def;
    if (!j[key].is_string())
        return fail(where, std::string("'") + key + "' must be a text");
    return j[key].get<std::string>();
}

Result<double> num(json const& j, std::string const& where, char const* what)
{
    if (!j.is_number())
        return fail(where, std::string("'") + what + "' must be a number");
    double d = j.get<double>();
    // Must be tested apart from the size: a NaN compares false with everything and would pass the
    // next check.
    if (!std::isfinite(d))
        return fail(where, std::string("'") + what + "' must be finite");
    if (std::fabs(d) > max_magnitude)
        return fail(where, std::string("'") + what + "' is " + number_text(d) + ", beyond the " + number_text(max_magnitude) + " a number may be");
    return d;
}

// Both limits are allowed values.
Result<double> ranged(json const& j, std::string const& where, char const* what, double low, double high)
{
    double d = TRY(num(j, where, what));
    if (!(d >= low && d <= high))
        return fail(where, std::string("'") + what + "' is " + number_text(d) + ", outside " + number_text(low) + " to " + number_text(high));
    return d;
}

// Keeps three cases apart: an error, an absent key and a value. An absent key must not turn into
// 0, since callers put their own default in its place or leave the property unset.
Result<std::optional<double>> opt_num(json const& j, char const* key, std::string const& where)
{
    if (!j.contains(key))
        return std::optional<double> {};
    return std::optional<double> { TRY(num(j[key], where, key)) };
}

Result<std::optional<bool>> opt_flag(json const& j, char const* key, std::string const& where)
{
    if (!j.contains(key))
        return std::optional<bool> {};
    if (!j[key].is_boolean())
        return fail(where, std::string("'") + key + "' must be true or false");
    return std::optional<bool> { j[key].get<bool>() };
}

// Goes by the value and not the notation, so 3.0 is accepted as 3 and 3.5 is refused. The cast
// relies on num having bounded the value.
Result<int> integer(json const& j, std::string const& where, char const* what)
{
    double d = TRY(num(j, where, what));
    if (d != std::floor(d))
        return fail(where, std::string("'") + what + "' must be a whole number");
    return static_cast<int>(d);
}

Result<int> frame_number(json const& j, std::string const& where, char const* what)
{
    int f = TRY(integer(j, where, what));
    if (f < 1 || f > max_frames)
        return fail(where, std::string("'") + what + "' is " + std::to_string(f) + ", outside frames 1 to " + std::to_string(max_frames));
    return f;
}

Result<Color> color(json const& j, std::string const& where)
{
    if (!j.is_string())
        return fail(where, "a colour must be a text like \"#RRGGBB\"");
    auto c = parse_color(j.get<std::string>());
    if (!c)
        return fail(where, "bad colour '" + j.get<std::string>() + "'");
    return *c;
}

// An absent key is an empty set. Frames may be listed in any order and more than once: [5, 2, 5]
// gives 2 and 5.
Result<std::set<int>> frame_set(json const& j, char const* key, std::string const& where)
{
    std::set<int> out;
    if (!j.contains(key))
        return out;
    if (!j[key].is_array())
        return fail(where, std::string("'") + key + "' must be a list of frames");
    for (auto const& f : j[key])
        out.insert(TRY(frame_number(f, where, key)));
    return out;
}

Result<ArtRef> art_list(json const& j, std::string const& where)
{
    if (!j.is_array())
        return fail(where, "art must be a list");
    auto list = std::make_shared<ArtList>();
    // Items are numbered from 0 in messages.
    for (size_t i = 0; i < j.size(); ++i)
        list->push_back(TRY(art_item(j[i], where + " art item " + std::to_string(i))));
    return ArtRef { std::move(list) };
}

Result<TextDef> text_def(json const& j, std::string const& where)
{
    if (!j.is_object())
        return fail(where, "'text' must be an object");
    TextDef t;
    t.text = TRY(str(j, "text", where));
    t.key = TRY(str(j, "key", where));
    // Tests for the key's presence, so that an empty "key" is an error rather than a plain text.
    // Neither 'key' nor 'text' is needed: with both absent the text is empty.
    if (j.contains("key") && (t.key.empty() || !t.text.empty()))
        return fail(where, "a text names a message 'key' or holds a 'text', not both");
    TRY(check_text_size(t.text, where));
    if (j.contains("box")) {
        auto v = TRY(numbers(j["box"], 4, where, "box"));
        t.box = Rect::from_xywh(v[0], v[1], v[2], v[3]);
    }
    t.style.size = j.contains("size") ? TRY(ranged(j["size"], where, "size", 0, max_text_size)) : 24;
    if (j.contains("color"))
        t.style.color = TRY(color(j["color"], where));
    if (TRY(opt_flag(j, "bold", where)).value_or(false))
        t.style.weight = FontWeight::Bold;
    auto align = TRY(str(j, "align", where, "center"));
    t.style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    if (j.contains("outline"))
        t.style.outline = TRY(color(j["outline"], where));
    // An outline without a width gets 3, and no outline gets 0. A width that is given stands
    // either way.
    t.style.outline_width = TRY(opt_num(j, "outline_width", where)).value_or(t.style.outline ? 3 : 0);
    t.style.wrap = TRY(opt_flag(j, "wrap", where)).value_or(false);
    if (j.contains("direction")) {
        if (j.contains("key"))
            return fail(where, "a keyed text takes its catalogue's direction");
        auto direction = TRY(str(j, "direction", where));
        if (direction != "ltr" && direction != "rtl")
            return fail(where, "'direction' is \"ltr\" or \"rtl\"");
        t.direction = direction == "rtl" ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    return t;
}

// Absent properties stay unset instead of taking a default, so a placement or keyframe holds just
// what its JSON names.
Result<PlacedProps> props(json const& j, std::string const& where)
{
    PlacedProps p;
    p.x = TRY(opt_num(j, "x", where));
    p.y = TRY(opt_num(j, "y", where));
    // The common scale goes first so that a single axis can override it: "scale": 2 with "scaleX":
    // 3 gives 3 across and 2 down.
    if (auto s = TRY(opt_num(j, "scale", where))) {
        p.scale_x = s;
        p.scale_y = s;
    }
    if (auto s = TRY(opt_num(j, "scaleX", where)))
        p.scale_x = s;
    if (auto s = TRY(opt_num(j, "scaleY", where)))
        p.scale_y = s;
    p.rotation = TRY(opt_num(j, "rotation", where));
    p.alpha = TRY(opt_num(j, "alpha", where));
    p.visible = TRY(opt_flag(j, "visible", where));
    if (j.contains("tint"))
        p.tint = TRY(color(j["tint"], where)).to_rgb();
    return p;
}

// Null, lists and objects are refused, so a cell holds one plain value.
Result<Value> table_cell(json const& v, std::string const& where)
{
    if (v.is_number())
        return Value { TRY(num(v, where, "a cell")) };
    if (v.is_string())
        return Value { v.get<std::string>() };
    if (v.is_boolean())
        return Value { v.get<bool>() };
    return fail(where, "a table cell is a number, a text or a flag");
}

}
