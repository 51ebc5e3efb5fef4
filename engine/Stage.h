// The stage: owns the root timeline, delivers pointer and key events, and runs the per-frame ticks.
#pragma once

#include "Clip.h"
#include "Debug.h"
#include "Damage.h"
#include "Due.h"
#include "TickContext.h"

#include <functional>

namespace sc {

struct StageSize {
    double width { 800 };
    double height { 480 };
    int fps { 30 };
};

class Stage {
public:
    explicit Stage(StageSize = {});
    ~Stage();

    StageSize const& size() const { return m_size; }
    // Where the debug lines of the work this stage runs go (its app's log).
    void set_debug_sink(DebugSink sink) { m_context->set_debug_sink(std::move(sink)); }
    DebugSink const& debug_sink() const { return m_context->debug_sink(); }
    // The tick count, the order of making and the debug sink that this stage's objects share.
    TickContext& tick_context() const { return *m_context; }
    // The objects this library makes from now on are this stage's: stamped by it as they are made, their debug
    // lines written to its sink. set_root does it for the root's library.
    void adopt_library(Library&);
    // The root timeline; set once, then its frame 1 is entered.
    void set_root(std::shared_ptr<Clip>);
    Clip& root() const { return *m_root; }
    std::shared_ptr<Clip> const& root_ref() const { return m_root; }

    // Work done at the start of every tick, before anything moves (platform callbacks).
    void set_before_tick(std::function<void()> f) { m_before_tick = std::move(f); }
    // One tick: platform callbacks, the root playhead, every playing child clip, then tick listeners.
    void tick();
    uint64_t tick_count() const { return m_context->tick(); }

    // When the work before every tick next has something to do (the services' poll), if nothing new is asked of
    // it. Without one, work set with set_before_tick is taken to need every tick.
    void set_before_tick_due(std::function<Due()> f) { m_before_tick_due = std::move(f); }
    // Work that follows every tick run but asks for ticks only on its own count of them (the focus ring keeps to a
    // target that moves, and its scan steps on the stage's clock): `after` runs at the end of each tick; `quiet` says
    // how many of the coming ticks it needs none of (until_input: none), and no more than that are passed quietly.
    // One at a time; empty functions take it away.
    void set_after_tick(std::function<void()> after, std::function<uint64_t()> quiet)
    {
        m_after_tick = std::move(after);
        m_after_tick_quiet = std::move(quiet);
    }

    // When the next tick can change anything that can be seen, if no input arrives: every tick while the root or a
    // clip on view plays, a tick listener not at rest is registered, or the work before the tick needs every one; after a while
    // when only the work before the tick has a deadline; never (until input) when nothing changes. A clip that loops
    // quietly keeps no tick from being quiet: one whose loop runs no code and makes and removes nothing, and that is
    // hidden or shows the same picture on every frame (Clip::loops_steadily). Passing quiet ticks moves it on as the
    // ticks would have.
    Due next_change() const;
    // The same counted in ticks from the next one, taken to be due now: how many of the coming ticks are sure to
    // change nothing (`until_input`: none changes anything before input).
    static constexpr uint64_t until_input = ~uint64_t { 0 };
    uint64_t quiet_ticks() const;
    // Counts `n` quiet ticks as run without running them, none while the next tick can change anything (a host
    // with a wall clock passes none beyond the deadline of next_change()): the tick count, the tick numbers that
    // new clips are stamped with and the clips that loop unseen move on, nothing else happens. Returns how many.
    uint64_t pass_quiet_ticks(uint64_t n);
    // The same for ticks that next_change() said were quiet when the host last asked, with nothing run since: the
    // work before the tick is not asked again (its deadline is on the wall clock, which a host that woke late has
    // passed, though these ticks came before it).
    uint64_t pass_promised_quiet_ticks(uint64_t n);

    // Pointer input, in stage coordinates.
    void pointer_down(Point);
    void pointer_up(Point);
    void pointer_move(Point);
    void pointer_leave();
    // A key press; returns true when a handler consumed it.
    bool key_press(std::string const& key);

    // Screen-wide listeners for pointer events and app-wide listeners for keys (EventType::Key).
    void add_listener(EventType, std::string const& key, Handler);
    void remove_listener(EventType, std::string const& key);
    bool has_listener(EventType type, std::string const& key) const { return m_listeners.contains(type, key); }

    // Per-frame tick listeners. `owner` null: screen-wide. Keyed by (owner, key); a listener whose owner
    // has gone away is dropped.
    void add_tick(DisplayObject* owner, std::string const& key, std::function<void()>);
    // A listener that can come to rest: `still` says whether its calls from now on would change nothing that can be
    // seen until something outside it moves (then it keeps no tick from being quiet); `pass(n)` brings its own
    // state on by n calls when n quiet ticks are passed without running (may be empty when a call changes nothing).
    struct Rest {
        std::function<bool()> still;
        std::function<void(uint64_t)> pass;
    };
    void add_tick(DisplayObject* owner, std::string const& key, std::function<void()>, Rest);
    void remove_tick(DisplayObject* owner, std::string const& key);
    bool has_tick(DisplayObject* owner, std::string const& key) const;
    size_t tick_listener_count() const;
    // Whether some tick listener can change anything on its next call (one without a `still` always can).
    bool has_moving_tick_listener() const;

    // Whether anything drawn changed since the damage was last taken (false: the last picture still stands).
    bool has_damage() const;
    // Where a leaf object's pixels can fall, in its own coordinates (a renderer knows this best: text can
    // overhang its box). Without one, an object's bounds are used.
    using InkBounds = std::function<Rect(DisplayObject const&)>;
    // The stage rectangles that changed since the last call: the old and the new place of everything that
    // changed, appeared or went away. Changes inside hidden objects add nothing.
    Damage take_damage(InkBounds const& = {});

    // The object that a pointer at this stage point reaches first (null: nothing there). The art on top decides,
    // except where it belongs to no pointer target (bare background, decoration, or nothing): there a small pointer
    // target painted above that art takes the point if it lies within its stage box grown to minimum_hit_size,
    // the one whose box centre is nearest when several do.
    // Subtrees whose hit reach lies away from the point are passed over; HitSearch::Every tests every object (the
    // same answer, for comparison).
    enum class HitSearch { Pruned, Every };
    DisplayObject* target_at(Point, HitSearch = HitSearch::Pruned) const;
    Point pointer_position() const { return m_pointer; }

private:
    void dispatch_pointer(EventType, DisplayObject* target, Point);
    void update_hover(DisplayObject* target);
    // The clips a tick would advance, if every one of them loops quietly; false when one does not.
    bool collect_quiet_loops(std::vector<Clip*>&) const;

    Due next_change(bool ask_before_tick) const;
    uint64_t pass_quiet_ticks(uint64_t n, bool ask_before_tick);
    struct TickEntry {
        std::weak_ptr<DisplayObject> owner;
        bool has_owner { false };
        DisplayObject* owner_id { nullptr };
        std::string key;
        std::shared_ptr<std::function<void()>> fn;
        Rest rest;
        bool removed { false };
    };

    StageSize m_size;
    TickContextRef m_context;
    std::shared_ptr<Clip> m_root;
    std::function<void()> m_before_tick;
    std::function<Due()> m_before_tick_due;
    std::function<void()> m_after_tick;
    std::function<uint64_t()> m_after_tick_quiet;
    bool m_damaged_everything { true };
    ListenerList m_listeners;
    std::vector<TickEntry> m_ticks;
    bool m_ticks_removed { false }; // some entry is marked removed and waits to be erased
    std::vector<Clip*> m_playing_scratch;
    std::weak_ptr<DisplayObject> m_down_target;
    bool m_down_on_nothing { false };
    std::vector<std::weak_ptr<DisplayObject>> m_hover_chain;
    Point m_pointer {};
};

}
