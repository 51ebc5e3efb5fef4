// Event types, the event record handed to handlers, and a per-object list of keyed listeners.
#pragma once

#include "Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class DisplayObject;

enum class EventType {
    PointerDown,
    PointerUp,
    PointerMove,
    Click,
    PointerLeave, // the pointer left this object (or the whole screen, for screen-wide listeners)
    PointerEnter,
    Key,
};

char const* event_type_name(EventType);

struct Event {
    EventType type { EventType::Click };
    DisplayObject* target { nullptr };         // the object under the pointer (null: empty screen)
    DisplayObject* current_target { nullptr }; // the object whose listener runs now (null: screen-wide)
    Point stage_point {};                      // pointer position in stage coordinates
    std::string key;                           // for Key: "back", "menu", or a key name such as "a"
    bool consumed { false };                   // a key handler sets this to keep the key from others
};

using Handler = std::function<void(Event&)>;

// Listeners are identified by (event type, key): adding the same pair twice changes nothing, removing an
// absent one is harmless, and listeners of one type run in the order they were added.
class ListenerList {
public:
    bool add(EventType, std::string const& key, Handler);
    bool remove(EventType, std::string const& key);
    bool contains(EventType, std::string const& key) const;
    // Whether any listener of this type is present.
    bool has_any(EventType) const;
    // The handlers for one type as they stand now; changes made while they run affect later dispatches.
    std::vector<std::shared_ptr<Handler>> snapshot(EventType) const;
    size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        EventType type;
        std::string key;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> m_entries;
};

}
