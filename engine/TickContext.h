// What the work of one stage shares across its display objects: the number of the tick being run, the order in
// which objects were made, the clips a tick is walking and where its debug lines go. Each stage owns one, so two
// stages in one process share none of it.
#pragma once

#include "Debug.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sc {

class Clip;
class DisplayObject;
class WatchedClips;

class TickContext {
public:
    // The number of the tick being run, or of the last one run (0 before the first).
    uint64_t tick() const { return m_tick; }
    void advance(uint64_t ticks) { m_tick += ticks; }

    // Gives an object not yet stamped the tick it is made in and the next place in the order of making; an object
    // made by a library bound to no stage gets them when it first joins a stage's tree.
    void stamp(DisplayObject&);
    // The same for an object and everything below it that is not yet stamped.
    void stamp_tree(DisplayObject&);

    // The lists of clips open now; a tick run from inside another tick has its own.
    std::vector<WatchedClips*>& watched_lists() { return m_watched; }

    void set_debug_sink(DebugSink sink) { m_debug_sink = std::move(sink); }
    DebugSink const& debug_sink() const { return m_debug_sink; }

    // The stand-in that code gets for an object missing from this stage (made on first use).
    std::shared_ptr<Clip>& stand_in() { return m_stand_in; }

private:
    uint64_t m_tick { 0 };
    uint64_t m_last_serial { 0 };
    std::vector<WatchedClips*> m_watched;
    DebugSink m_debug_sink;
    std::shared_ptr<Clip> m_stand_in;
};

using TickContextRef = std::shared_ptr<TickContext>;

}
