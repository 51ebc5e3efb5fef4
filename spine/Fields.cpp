// The field registry and the driver's number format.
#include "spine/Fields.h"
#include "engine/Color.h"
#include "engine/Debug.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace sc::app {

// Keeps a table from a field's name to small functions that read it, set it or find its display
// object, so that text from a script reaches typed members. The add methods build these functions,
// for plain values around a reference to the member itself, and put stores them; read, write and
// object look the name up and call the one they need. Doubles are shown through format_number,
// which prints three decimals and then cuts the ones that say nothing.
std::string format_number(double v)
{
    if (!std::isfinite(v))
        return "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // The point stops the cutting, so zeros of the whole part stay: 2.500 becomes 2.5, while
    // 10.000 becomes "10." here and "10" below.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.0001 prints as -0.000 and is cut down to -0.
    if (s == "-0")
        s = "0";
    return s;
}

namespace {

bool parse_int(std::string const& s, int& out)
{
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        // The whole text must be used up, so "12a" is refused. The range is tested because long
        // may be wider than int. The field is written only after both tests pass.
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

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

}

void Fields::put(std::string const& name, Access access)
{
    // emplace leaves an existing entry untouched, so the order in which modules register decides
    // who owns a disputed name.
    if (!m_fields.emplace(name, std::move(access)).second)
        debug_line("fields: '" + name + "' registered twice; the first one is kept");
}

void Fields::add(std::string const& name, int& field)
{
    put(name, { [&field] { return std::to_string(field); }, [&field](std::string const& v) { return parse_int(v, field); }, nullptr });
}

void Fields::add(std::string const& name, double& field)
{
    put(name, { [&field] { return format_number(field); }, [&field](std::string const& v) { return parse_double(v, field); }, nullptr });
}

void Fields::add(std::string const& name, bool& field)
{
    put(name, { [&field] { return std::string(field ? "true" : "false"); },
                  [&field](std::string const& v) {
                      if (v != "true" && v != "false")
                          return false;
                      field = v == "true";
                      return true;
                  },
                  nullptr });
}

void Fields::add(std::string const& name, std::string& field)
{
    // An empty string is shown as "-" and "-" is read back as empty, so what read gives can be
    // handed to write unchanged.
    put(name, { [&field] { return field.empty() ? std::string("-") : field; },
                  [&field](std::string const& v) {
                      field = v == "-" ? std::string() : v;
                      return true;
                  },
                  nullptr });
}

void Fields::add_colour(std::string const& name, uint32_t& field)
{
    put(name, { [&field] { return format_rgb(field); },
                  [&field](std::string const& v) {
                      if (auto c = parse_color(v)) {
                          field = c->to_rgb();
                          return true;
                      }
                      int n = 0;
                      // Text that is no colour may still be a plain whole number. It passes
                      // through int, so -1 is stored as 4294967295.
                      if (!parse_int(v, n))
                          return false;
                      field = static_cast<uint32_t>(n);
                      return true;
                  },
                  nullptr });
}

void Fields::add_reader(std::string const& name, std::function<std::string()> get) { put(name, { std::move(get), nullptr, nullptr }); }

void Fields::add_object(std::string const& name, std::function<DisplayObject*()> object)
{
    // The function is asked anew at each read, so the entry follows the object currently held and
    // keeps no pointer of its own.
    put(name, { [object] { return object_text(object()); }, nullptr, object });
}

std::vector<std::string> Fields::names() const
{
    std::vector<std::string> names;
    for (auto const& [name, access] : m_fields)
        names.push_back(name);
    return names;
}

std::optional<std::string> Fields::read(std::string const& name) const
{
    auto it = m_fields.find(name);
    if (it == m_fields.end())
        return std::nullopt;
    return it->second.get();
}

DisplayObject* Fields::object(std::string const& name) const
{
    auto it = m_fields.find(name);
    // Null stands for an unknown name, for a field that holds no object and for an object field
    // that is empty just now.
    if (it == m_fields.end() || !it->second.object)
        return nullptr;
    return it->second.object();
}

bool Fields::write(std::string const& name, std::string const& value, std::string& why) const
{
    auto it = m_fields.find(name);
    if (it == m_fields.end()) {
        why = "no field named " + name;
        return false;
    }
    // Must come before the call below, since calling an empty std::function throws.
    if (!it->second.set) {
        why = "the field " + name + " cannot be set from a script";
        return false;
    }
    if (!it->second.set(value)) {
        why = "'" + value + "' does not fit the field " + name;
        return false;
    }
    return true;
}

}
