// Stage: the tick loop, pointer delivery (target, ancestors, screen-wide), hover, keys and tick listeners.
#include "Stage.h"
#include "Library.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc {

Stage::Stage(StageSize size)
    : m_size(size)
    , m_context(std::make_shared<TickContext>())
{
}

Stage::~Stage()
{
    if (m_root)
        m_root->m_owned_by_stage = nullptr;
    // The tree goes while the stage is whole: what it owns (a focus ring's keeper) may still take its listeners off.
    m_root.reset();
}

void Stage::adopt_library(Library& library) { library.set_tick_context(m_context); }

void Stage::set_root(std::shared_ptr<Clip> root)
{
    if (m_root)
        m_root->m_owned_by_stage = nullptr;
    m_root = std::move(root);
    m_root->m_owned_by_stage = this;
    if (auto* library = m_root->library(); library && library->tick_context() != m_context)
        adopt_library(*library);
    m_context->stamp_tree(*m_root);
    m_damaged_everything = true;
    m_root->enter_first_frame();
}

// The clips a tick advances below `c`, in reverse display order (children top to bottom, each after what lies
// below it), visiting only the subtrees that hold one and leaving a container once all of them are found. Walking
// from the top finds the clips code added, which sit above the placed art, without passing over that art.
// A tick gathers them into its watched list, the questions about coming ticks into a plain one.
static void put(std::vector<Clip*>& out, Clip& clip) { out.push_back(&clip); }
static void put(WatchedClips& out, Clip& clip) { out.add(clip); }
static std::vector<Clip*>& list_of(std::vector<Clip*>& out) { return out; }
static std::vector<Clip*>& list_of(WatchedClips& out) { return out.clips(); }

template<typename Out>
static void collect_playing_clips_reversed(Container& c, Out& out, uint64_t tick)
{
    uint32_t below = c.ticking_clips_within();
    if (c.kind() == ObjectKind::Clip && static_cast<Clip&>(c).wants_ticks())
        --below;
    auto const& children = c.children();
    for (auto it = children.rbegin(); it != children.rend() && below > 0; ++it) {
        auto& child = **it;
        uint32_t within = child.ticking_clips_within();
        if (within == 0)
            continue;
        below -= std::min(below, within);
        if (child.kind() == ObjectKind::Clip || child.kind() == ObjectKind::Container)
            collect_playing_clips_reversed(static_cast<Container&>(child), out, tick);
        if (child.kind() == ObjectKind::Clip) {
            auto& clip = static_cast<Clip&>(child);
            if (clip.wants_ticks() && clip.created_tick() < tick)
                put(out, clip);
        }
    }
}

// Display order: an object before its children, children bottom to top.
template<typename Out>
static void collect_playing_clips(Container& root, Out& out, uint64_t tick)
{
    size_t first = list_of(out).size();
    collect_playing_clips_reversed(root, out, tick);
    std::reverse(list_of(out).begin() + static_cast<long>(first), list_of(out).end());
}

void Stage::tick()
{
    m_context->advance(1);
    uint64_t now = m_context->tick();
    if (m_before_tick)
        m_before_tick();
    if (m_root && m_root->is_playing())
        m_root->advance();
    if (m_root) {
        // The list's storage is kept from tick to tick; a tick run from inside this one gets its own. A clip
        // that an earlier one's frame destroys is blanked in it.
        WatchedClips clips(m_context, std::move(m_playing_scratch));
        collect_playing_clips(*m_root, clips, now);
        for (size_t i = 0; i < clips.clips().size(); ++i) {
            Clip* clip = clips.clips()[i];
            if (clip && clip->on_stage() && clip->is_playing())
                clip->advance();
        }
        m_playing_scratch = clips.release();
    }
    size_t n = m_ticks.size();
    for (size_t i = 0; i < n && i < m_ticks.size(); ++i) {
        auto& entry = m_ticks[i];
        if (entry.removed)
            continue;
        if (entry.has_owner && entry.owner.expired()) {
            entry.removed = true;
            m_ticks_removed = true;
            continue;
        }
        // Entries are only marked during the tick, never erased, so the function outlives its call even
        // when the list grows under it.
        auto* fn = entry.fn.get();
        (*fn)();
    }
    if (m_ticks_removed) {
        m_ticks_removed = false;
        std::erase_if(m_ticks, [](TickEntry const& e) { return e.removed; });
    }
    if (m_after_tick)
        m_after_tick();
}

static bool hidden(DisplayObject const& o)
{
    for (auto const* at = &o; at; at = at->parent())
        if (!at->visible())
            return true;
    return false;
}

// A clip whose advance runs no code and makes and removes nothing (its placed objects span all its frames), so that
// it is back in the same state after every loop, and whose frames nobody sees or all show the same picture: a tick
// that advances it changes nothing that can be seen.
static bool loops_quietly(Clip const& clip)
{
    return clip.loops_steadily() || (clip.loops_without_effects() && hidden(clip));
}

bool Stage::collect_quiet_loops(std::vector<Clip*>& clips) const
{
    if (!m_root || m_root->is_playing())
        return false;
    if (m_root->ticking_clips_within() == 0)
        return true;
    collect_playing_clips(*m_root, clips, m_context->tick() + 1);
    return std::all_of(clips.begin(), clips.end(), [](Clip const* clip) { return loops_quietly(*clip); });
}

Due Stage::next_change() const
{
    return next_change(true);
}

Due Stage::next_change(bool ask_before_tick) const
{
    // The cheap questions first: on a screen that moves, one of them answers.
    if (m_root && m_root->is_playing())
        return Due::every_poll();
    if (has_moving_tick_listener())
        return Due::every_poll();
    Due due = Due::never();
    if (m_before_tick && ask_before_tick) {
        due = m_before_tick_due ? m_before_tick_due() : Due::every_poll();
        if (due.is_every_poll())
            return due;
    }
    if (m_root && m_root->ticking_clips_within() > 0) {
        std::vector<Clip*> clips;
        if (!collect_quiet_loops(clips))
            return Due::every_poll();
    }
    if (m_after_tick_quiet) {
        uint64_t const quiet = m_after_tick_quiet();
        if (quiet != until_input) {
            // A wait that quiet_ticks() counts back as exactly that many ticks.
            auto const fps = static_cast<uint64_t>(std::max(1, m_size.fps));
            due = due.earliest(Due::after(std::chrono::milliseconds((quiet * 1000 + fps - 1) / fps)));
        }
    }
    return due;
}

uint64_t Stage::quiet_ticks() const
{
    Due due = next_change();
    if (due.is_never())
        return until_input;
    if (due.is_every_poll())
        return 0;
    // The tick that polls comes at or after the deadline.
    return static_cast<uint64_t>(due.wait().count()) * static_cast<uint64_t>(std::max(1, m_size.fps)) / 1000;
}

uint64_t Stage::pass_quiet_ticks(uint64_t n)
{
    return pass_quiet_ticks(n, true);
}

uint64_t Stage::pass_promised_quiet_ticks(uint64_t n)
{
    return pass_quiet_ticks(n, false);
}

uint64_t Stage::pass_quiet_ticks(uint64_t n, bool ask_before_tick)
{
    if (m_after_tick_quiet)
        n = std::min(n, m_after_tick_quiet());
    if (n == 0 || next_change(ask_before_tick).is_every_poll())
        return 0;
    std::vector<Clip*> loops;
    collect_quiet_loops(loops);
    m_context->advance(n);
    for (auto& e : m_ticks)
        if (!e.removed && e.rest.pass && !(e.has_owner && e.owner.expired()))
            e.rest.pass(n);
    // A loop of f frames is back where it was after every f ticks. One that went all the way round has entered each of
    // its frames again, as the ticks would have.
    for (Clip* clip : loops) {
        auto const frames = static_cast<uint64_t>(clip->frame_count());
        uint64_t steps = n % frames;
        if (steps == 0 && n >= frames)
            steps = frames;
        for (; steps > 0; --steps)
            clip->advance();
    }
    return n;
}

void Stage::add_tick(DisplayObject* owner, std::string const& key, std::function<void()> f)
{
    add_tick(owner, key, std::move(f), Rest {});
}

void Stage::add_tick(DisplayObject* owner, std::string const& key, std::function<void()> f, Rest rest)
{
    if (has_tick(owner, key))
        return;
    TickEntry e;
    if (owner) {
        e.owner = owner->weak_from_this();
        e.has_owner = true;
    }
    e.owner_id = owner;
    e.key = key;
    e.fn = std::make_shared<std::function<void()>>(std::move(f));
    e.rest = std::move(rest);
    m_ticks.push_back(std::move(e));
}

static bool same_owner(auto const& e, DisplayObject* owner)
{
    if (e.owner_id != owner)
        return false;
    return !e.has_owner || !e.owner.expired();
}

void Stage::remove_tick(DisplayObject* owner, std::string const& key)
{
    for (auto& e : m_ticks)
        if (!e.removed && e.key == key && same_owner(e, owner)) {
            e.removed = true;
            m_ticks_removed = true;
        }
}

bool Stage::has_tick(DisplayObject* owner, std::string const& key) const
{
    return std::any_of(m_ticks.begin(), m_ticks.end(), [&](TickEntry const& e) { return !e.removed && e.key == key && same_owner(e, owner); });
}

size_t Stage::tick_listener_count() const
{
    return std::count_if(m_ticks.begin(), m_ticks.end(), [](TickEntry const& e) { return !e.removed && !(e.has_owner && e.owner.expired()); });
}

bool Stage::has_moving_tick_listener() const
{
    return std::any_of(m_ticks.begin(), m_ticks.end(), [](TickEntry const& e) {
        return !e.removed && !(e.has_owner && e.owner.expired()) && !(e.rest.still && e.rest.still());
    });
}

void Stage::add_listener(EventType t, std::string const& key, Handler h) { m_listeners.add(t, key, std::move(h)); }
void Stage::remove_listener(EventType t, std::string const& key) { m_listeners.remove(t, key); }

namespace {

// One walk of the pointer-reachable tree in painting order (an object's own art, then its children bottom to top),
// numbering the objects as it goes: the last object whose art covers the point is the one on top there, and every
// small pointer target whose grown box covers the point is noted with the numbers its subtree spans.
struct HitWalk {
    struct Grown {
        DisplayObject* object;
        int last; // the number of the topmost object of its subtree
        double distance; // from the point to its box's centre
    };

    Point point;
    bool pruned { true };
    int next { 0 };
    DisplayObject* art { nullptr };
    int art_number { -1 };
    std::vector<Grown> grown;

    void walk(DisplayObject& o, Matrix const& parent_matrix)
    {
        if (!o.visible() || !o.mouse_enabled())
            return;
        Matrix m = parent_matrix * o.local_matrix();
        // Nothing in a subtree whose reach, with the room a small target's box grows by, misses the point can take it.
        // Passing it over leaves the numbers of the rest in painting order.
        if (pruned && m.determinant() != 0 && !m.apply(o.hit_reach()).inflated(minimum_hit_size / 2 + 1e-6).contains(point))
            return;
        int const number = next++;
        if (m.determinant() != 0 && o.own_art_contains(m.inverted().apply(point))) {
            art = &o;
            art_number = number;
        }
        if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
            for (auto const& child : static_cast<Container&>(o).children())
                walk(*child, m);
        if (!o.is_pointer_target())
            return;
        Rect const box = transformed_bounds(o, m);
        if (box.is_empty() || (box.width() >= minimum_hit_size && box.height() >= minimum_hit_size))
            return;
        if (!grown_to_minimum_hit_size(box).contains(point))
            return;
        double const dx = point.x - (box.min_x + box.max_x) / 2;
        double const dy = point.y - (box.min_y + box.max_y) / 2;
        grown.push_back({ &o, next - 1, std::hypot(dx, dy) });
    }
};

bool belongs_to_pointer_target(DisplayObject const* o)
{
    for (; o; o = o->parent())
        if (o->is_pointer_target())
            return true;
    return false;
}

}

DisplayObject* Stage::target_at(Point p, HitSearch search) const
{
    if (!m_root)
        return nullptr;
    HitWalk walk;
    walk.point = p;
    walk.pruned = search == HitSearch::Pruned;
    walk.walk(*m_root, Matrix {});
    DisplayObject* r = walk.art;
    if (!belongs_to_pointer_target(r)) {
        HitWalk::Grown const* best = nullptr;
        for (auto const& g : walk.grown) {
            // Art painted above the whole target covers its grown box too.
            if (walk.art_number > g.last)
                continue;
            // Nearest centre first; of equally near ones the one painted on top.
            if (!best || g.distance < best->distance || (g.distance == best->distance && g.last > best->last))
                best = &g;
        }
        if (best)
            r = best->object;
    }
    // Bare art is not a target: its nearest clip, container, text or bitmap is.
    while (r && r->kind() == ObjectKind::Shape)
        r = r->parent();
    return r;
}

void Stage::dispatch_pointer(EventType type, DisplayObject* target, Point p)
{
    Event e;
    e.type = type;
    e.target = target;
    e.stage_point = p;
    std::vector<ObjectRef> chain;
    for (DisplayObject* o = target; o; o = o->parent())
        chain.push_back(o->shared_from_this());
    for (auto& obj : chain) {
        for (auto& h : obj->listeners().snapshot(type)) {
            e.current_target = obj.get();
            (*h)(e);
        }
    }
    // Taken only now, so a screen-wide listener added while the object and its ancestors ran gets this event.
    e.current_target = nullptr;
    for (auto& h : m_listeners.snapshot(type))
        (*h)(e);
}

static void deliver_to_object_only(DisplayObject& o, EventType type, Point p)
{
    Event e;
    e.type = type;
    e.target = &o;
    e.current_target = &o;
    e.stage_point = p;
    for (auto& h : o.listeners().snapshot(type))
        (*h)(e);
}

void Stage::update_hover(DisplayObject* target)
{
    std::vector<ObjectRef> now;
    for (DisplayObject* o = target; o; o = o->parent())
        now.push_back(o->shared_from_this());
    std::vector<ObjectRef> before;
    for (auto& w : m_hover_chain)
        if (auto o = w.lock())
            before.push_back(o);
    m_hover_chain.clear();
    for (auto& o : now)
        m_hover_chain.push_back(o);
    for (auto& o : before)
        if (std::find(now.begin(), now.end(), o) == now.end())
            deliver_to_object_only(*o, EventType::PointerLeave, m_pointer);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            deliver_to_object_only(**it, EventType::PointerEnter, m_pointer);
}

void Stage::pointer_down(Point p)
{
    m_pointer = p;
    DisplayObject* t = target_at(p);
    update_hover(t);
    t = target_at(p);
    m_down_target = t ? t->weak_from_this() : std::weak_ptr<DisplayObject>();
    m_down_on_nothing = t == nullptr;
    ObjectRef keep = t ? t->shared_from_this() : nullptr;
    dispatch_pointer(EventType::PointerDown, t, p);
}

void Stage::pointer_up(Point p)
{
    m_pointer = p;
    DisplayObject* t = target_at(p);
    ObjectRef keep = t ? t->shared_from_this() : nullptr;
    dispatch_pointer(EventType::PointerUp, t, p);
    auto down = m_down_target.lock();
    bool click = t ? down.get() == t : m_down_on_nothing;
    m_down_target.reset();
    m_down_on_nothing = false;
    if (click)
        dispatch_pointer(EventType::Click, t, p);
}

void Stage::pointer_move(Point p)
{
    m_pointer = p;
    DisplayObject* t = target_at(p);
    update_hover(t);
    t = target_at(p);
    ObjectRef keep = t ? t->shared_from_this() : nullptr;
    dispatch_pointer(EventType::PointerMove, t, p);
}

void Stage::pointer_leave()
{
    std::vector<ObjectRef> before;
    for (auto& w : m_hover_chain)
        if (auto o = w.lock())
            before.push_back(o);
    m_hover_chain.clear();
    for (auto& o : before)
        deliver_to_object_only(*o, EventType::PointerLeave, m_pointer);
    Event e;
    e.type = EventType::PointerLeave;
    e.stage_point = m_pointer;
    for (auto& h : m_listeners.snapshot(EventType::PointerLeave))
        (*h)(e);
    m_down_target.reset();
    m_down_on_nothing = false;
}

bool Stage::key_press(std::string const& key)
{
    Event e;
    e.type = EventType::Key;
    e.key = key;
    for (auto& h : m_listeners.snapshot(EventType::Key)) {
        (*h)(e);
        if (e.consumed)
            break;
    }
    return e.consumed;
}

}
