// The app's fields by name, as the headless driver's `get` and `set` read and write them. Each module
// registers the fields it owns; the driver lists none of them.
#pragma once

#include "engine/DisplayObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sc::app {

class Fields {
public:
    // Fields a script may read and set. The referenced members must outlive the registry (modules own them
    // and live as long as the root).
    void add(std::string const& name, int&);
    void add(std::string const& name, double&);
    void add(std::string const& name, bool&);
    void add(std::string const& name, std::string&); // "-" for none
    void add_colour(std::string const& name, uint32_t&);
    // Read-only fields: a list, a handle, anything shown as text.
    void add_reader(std::string const& name, std::function<std::string()>);
    // A field that holds a display object: read as its class name or "none", and a start for driver paths.
    void add_object(std::string const& name, std::function<DisplayObject*()>);

    // Every field's name, in order.
    std::vector<std::string> names() const;
    // The field as text; nullopt for an unknown name.
    std::optional<std::string> read(std::string const& name) const;
    DisplayObject* object(std::string const& name) const;
    // Sets a field from text; false and a reason when the name or the value does not fit.
    bool write(std::string const& name, std::string const& value, std::string& why) const;

private:
    struct Access {
        std::function<std::string()> get;
        std::function<bool(std::string const&)> set; // null: read-only
        std::function<DisplayObject*()> object;      // for fields that hold a display object
    };
    void put(std::string const& name, Access);
    std::map<std::string, Access> m_fields;
};

// Numbers as the driver prints them: at most 3 decimals, trailing zeros dropped.
std::string format_number(double);

// A list's entries joined by ",", as the driver prints lists.
template<typename List, typename Format>
std::string join_list(List const& list, Format format)
{
    std::string s;
    for (auto const& v : list) {
        if (!s.empty())
            s += ",";
        s += format(v);
    }
    return s;
}

// A display object as the driver prints it: its class name, or "none".
inline std::string object_text(DisplayObject const* o) { return o ? o->class_name() : "none"; }

}
