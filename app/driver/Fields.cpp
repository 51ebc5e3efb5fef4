// Field access for the driver.
#include "app/driver/Fields.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace sc::app {

// Gives the driver's scripts access to the app state by field name. One static table maps each
// name to closures: get renders the field as text, set parses text into it, and object returns the
// display object it holds. read_field, field_object and write_field look the name up there and
// call the matching closure on the AppRoot they are given, so the table keeps no state of any one
// app. A null set marks a field as read-only, and a null object marks one that cannot serve as a
// display object. A new field needs only a new entry.
std::string format_number(double v)
{
    // Infinities take this path too and also print as nan.
    if (!std::isfinite(v))
        return "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // The decimal point stops the loop, so 2.500 becomes 2.5, while 100.000 becomes "100." and
    // keeps the zeros of its whole part.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A small negative such as -0.0004 is printed as -0.000 and cut down to -0; without this it
    // would not compare equal to 0 in an expectation.
    if (s == "-0")
        s = "0";
    return s;
}

namespace {

// How one field is reached. set and object are tested for null before use, but read_field calls
// get without a test, so an entry needs a getter.
struct FieldAccess {
    std::function<std::string(AppRoot&)> get;
    std::function<bool(AppRoot&, std::string const&)> set; // null: read-only
    std::function<DisplayObject*(AppRoot&)> object;        // for fields that hold a display object
};

// Writes to out only on success, so a refused value leaves the field as it was.
bool parse_int(std::string const& s, int& out)
{
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        // used is the number of characters stol consumed: "12px" stops at 2 of 4 and is refused.
        // The range check has to come before the cast, since long can be wider than int.
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        // stol throws both for text without a number and for a number too large for long; either
        // way the value does not fit.
        return false;
    }
}

// Takes the notations std::stod takes, so 1.5e2 gives 150, but the whole text must be used up.
bool parse_double(std::string const& s, double& out)
{
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

std::string object_text(DisplayObject const* o) { return o ? o->class_name() : "none"; }

// f turns one element into text; an empty list gives an empty string.
template<typename List, typename F>
std::string join(List const& list, F f)
{
    std::string s;
    for (auto const& v : list) {
        if (!s.empty())
            s += ",";
        s += f(v);
    }
    return s;
}

std::map<std::string, FieldAccess> const& fields()
{
    // Built once, at the first call, and never changed afterwards, so the iterators the lookups
    // use stay valid.
    static std::map<std::string, FieldAccess> const table = [] {
        std::map<std::string, FieldAccess> t;
        // The helpers fill t by reference, but the closures they store copy the member pointer and
        // so outlive this lambda. A pointer to a member of AppState works on r because AppRoot
        // derives from AppState.
        auto int_field = [&](char const* name, int AppState::*member) {
            t[name] = { [member](AppRoot& r) { return std::to_string(r.*member); },
                [member](AppRoot& r, std::string const& v) { return parse_int(v, r.*member); }, nullptr };
        };
        // get shows at most three decimals while the field keeps its full value: after setting
        // 0.12345 it answers 0.123.
        auto real_field = [&](char const* name, double AppState::*member) {
            t[name] = { [member](AppRoot& r) { return format_number(r.*member); },
                [member](AppRoot& r, std::string const& v) { return parse_double(v, r.*member); }, nullptr };
        };
        auto colour_field = [&](char const* name, uint32_t AppState::*member) {
            t[name] = { [member](AppRoot& r) { return format_rgb(r.*member); },
                [member](AppRoot& r, std::string const& v) {
                    // Colour notation is tried first and a plain integer second, so text that
                    // parse_color accepts is never read as a decimal number.
                    auto c = parse_color(v);
                    if (c) {
                        r.*member = c->to_rgb();
                        return true;
                    }
                    int n = 0;
                    if (!parse_int(v, n))
                        return false;
                    // The cast wraps negatives into the unsigned range: -1 is stored as
                    // 4294967295.
                    r.*member = static_cast<uint32_t>(n);
                    return true;
                },
                nullptr };
        };
        // Scripts must spell these names exactly. The lookup is case-sensitive, and _destinationX
        // and _DestinationX are two separate fields.
        for (auto [name, member] : std::initializer_list<std::pair<char const*, int AppState::*>> {
                 { "The_Number", &AppState::The_Number }, { "Exercise_number", &AppState::Exercise_number },
                 { "Exercise_counter", &AppState::Exercise_counter }, { "first_frame", &AppState::first_frame },
                 { "rakamP1", &AppState::rakamP1 }, { "rakamP2", &AppState::rakamP2 }, { "answer", &AppState::answer },
                 { "no1", &AppState::no1 }, { "no2", &AppState::no2 }, { "no3", &AppState::no3 },
                 { "Count_Add_shapes", &AppState::Count_Add_shapes }, { "Sticker_index", &AppState::Sticker_index },
                 { "i", &AppState::i }, { "ReadyAdOk", &AppState::ReadyAdOk }, { "Count_the_shapes", &AppState::Count_the_shapes },
                 { "current_color", &AppState::current_color }, { "_destinationX", &AppState::_destinationX },
                 { "_destinationY", &AppState::_destinationY }, { "TiAdd", &AppState::TiAdd },
                 { "Max_Number_Add", &AppState::Max_Number_Add }, { "_DestinationX", &AppState::_DestinationX },
                 { "_DestinationY", &AppState::_DestinationY }, { "pen_", &AppState::pen_ }, { "Later", &AppState::Later },
                 { "Ano1", &AppState::Ano1 }, { "Ano2", &AppState::Ano2 }, { "Ano3", &AppState::Ano3 }, { "Ano4", &AppState::Ano4 },
                 { "speed_spear", &AppState::speed_spear }, { "ease", &AppState::ease } })
            int_field(name, member);
        real_field("D", &AppState::D);
        real_field("maxParticles", &AppState::maxParticles);
        real_field("AnswerSpeed", &AppState::AnswerSpeed);
        real_field("stickerSpeed", &AppState::stickerSpeed);
        colour_field("currentColor", &AppState::currentColor);
        colour_field("pal_color", &AppState::pal_color);
        // "-" stands for the empty text in both directions, so setting the field to - clears it.
        t["The_Scene"] = { [](AppRoot& r) { return r.The_Scene.empty() ? std::string("-") : r.The_Scene; },
            [](AppRoot& r, std::string const& v) { r.The_Scene = v == "-" ? std::string() : v; return true; }, nullptr };
        auto flag = [&](char const* name, bool AppState::*member) {
            t[name] = { [member](AppRoot& r) { return std::string(r.*member ? "true" : "false"); },
                [member](AppRoot& r, std::string const& v) {
                    // Other spellings such as 1 or True are refused, and the flag keeps its value.
                    if (v != "true" && v != "false")
                        return false;
                    r.*member = v == "true";
                    return true;
                },
                nullptr };
        };
        flag("En_OR_Ar", &AppState::En_OR_Ar);
        flag("speaOut", &AppState::speaOut);
        // This and the lists below have no setter, so write_field refuses them before it looks at
        // the value.
        t["palce_Array"] = { [](AppRoot& r) { return join(r.palce_Array, [](int v) { return std::to_string(v); }); }, nullptr, nullptr };
        t["Sti_Place_Array"] = { [](AppRoot& r) { return join(r.Sti_Place_Array, [](int v) { return std::to_string(v); }); }, nullptr, nullptr };
        t["Stickers_Array"] = { [](AppRoot& r) { return join(r.Stickers_Array, [](std::string const& v) { return v; }); }, nullptr, nullptr };
        t["colors"] = { [](AppRoot& r) { return join(r.colors, [](uint32_t v) { return format_rgb(v); }); }, nullptr, nullptr };
        t["STICKERS_ARRAY"] = { [](AppRoot& r) { return join(r.STICKERS_ARRAY, [](ObjectRef const& o) { return object_text(o.get()); }); }, nullptr, nullptr };
        t["particleArray"] = { [](AppRoot& r) { return join(r.particleArray, [](ObjectRef const& o) { return object_text(o.get()); }); }, nullptr, nullptr };
        t["BoxArray"] = { [](AppRoot& r) { return join(r.BoxArray, [](std::shared_ptr<Shape> const& o) { return object_text(o.get()); }); }, nullptr, nullptr };
        t["blueTint"] = { [](AppRoot& r) {
                             auto c = r.blueTint.tint_color();
                             return c ? format_rgb(*c) : std::string("none");
                         },
            nullptr, nullptr };
        auto object = [&](char const* name, auto getter) {
            // One getter serves both closures: get prints the object's class name, and object
            // hands out the object itself. The getters below state their return type so that the
            // different pointer types become DisplayObject*.
            t[name] = { [getter](AppRoot& r) { return object_text(getter(r)); }, nullptr, getter };
        };
        object("container", [](AppRoot& r) -> DisplayObject* { return r.container.get(); });
        object("sticker", [](AppRoot& r) -> DisplayObject* { return r.sticker.get(); });
        object("TRAGET", [](AppRoot& r) -> DisplayObject* { return r.TRAGET.get(); });
        object("spear", [](AppRoot& r) -> DisplayObject* { return r.spear.get(); });
        object("pencilDraw", [](AppRoot& r) -> DisplayObject* { return r.pencilDraw.get(); });
        t["mySoundChanel1"] = { [](AppRoot& r) {
                                   // A missing channel and a channel with an empty name read the
                                   // same.
                                   if (!r.mySoundChanel1 || r.mySoundChanel1->name().empty())
                                       return std::string("none");
                                   return r.mySoundChanel1->name();
                               },
            nullptr, nullptr };
        t["MySoAll_En_OR_Ar"] = { [](AppRoot& r) {
                                     // find leaves the map as it is; operator[] would insert an
                                     // empty entry merely by reading.
                                     auto it = r.MySoAll_En_OR_Ar.find("ArEn");
                                     return it == r.MySoAll_En_OR_Ar.end() ? std::string("-") : it->second;
                                 },
            nullptr, nullptr };
        return t;
    }();
    return table;
}

}

std::optional<std::string> read_field(AppRoot& root, std::string const& name)
{
    auto it = fields().find(name);
    if (it == fields().end())
        return std::nullopt;
    return it->second.get(root);
}

DisplayObject* field_object(AppRoot& root, std::string const& name)
{
    auto it = fields().find(name);
    // Null has three causes here: an unknown name, a field of another kind, or an object field
    // that is empty at the moment.
    if (it == fields().end() || !it->second.object)
        return nullptr;
    return it->second.object(root);
}

bool write_field(AppRoot& root, std::string const& name, std::string const& value, std::string& why)
{
    auto it = fields().find(name);
    if (it == fields().end()) {
        why = "no field named " + name;
        return false;
    }
    // The checks go from unknown name to read-only field to bad value, each with its own reason;
    // on success why is left untouched.
    if (!it->second.set) {
        why = "the field " + name + " cannot be set from a script";
        return false;
    }
    if (!it->second.set(root, value)) {
        why = "'" + value + "' does not fit the field " + name;
        return false;
    }
    return true;
}

}
