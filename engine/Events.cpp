// Keyed listener lists.
#include "Events.h"

#include <algorithm>

namespace sc {

// Keeps listeners in one vector in the order they were added and finds them by a linear scan on
// type and key. A pair that is already present is refused, so the first handler stays and a
// removal has at most one entry to erase. Dispatching code runs the handlers from a snapshot,
// which leaves the list itself free to change meanwhile.
char const* event_type_name(EventType t)
{
    switch (t) {
    case EventType::PointerDown: return "pointer-down";
    case EventType::PointerUp: return "pointer-up";
    case EventType::PointerMove: return "pointer-move";
    case EventType::Click: return "click";
    case EventType::PointerLeave: return "pointer-leave";
    case EventType::PointerEnter: return "pointer-enter";
    case EventType::Key: return "key";
    }
    return "?";
}

bool ListenerList::add(EventType type, std::string const& key, Handler h)
{
    if (contains(type, key))
        return false;
    m_entries.push_back({ type, key, std::make_shared<Handler>(std::move(h)) });
    return true;
}

bool ListenerList::remove(EventType type, std::string const& key)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.type == type && e.key == key; });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

bool ListenerList::contains(EventType type, std::string const& key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.type == type && e.key == key; });
}

bool ListenerList::has_any(EventType type) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.type == type; });
}

// Copies the shared pointers, not the handlers, so a listener that removes itself while it runs
// stays alive until the caller drops the vector.
std::vector<std::shared_ptr<Handler>> ListenerList::snapshot(EventType type) const
{
    std::vector<std::shared_ptr<Handler>> out;
    for (auto const& e : m_entries)
        if (e.type == type)
            out.push_back(e.handler);
    return out;
}

}
