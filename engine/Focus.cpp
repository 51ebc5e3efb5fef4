// Focus: the targets of the screen in reading order, the ring drawn over the one in focus, keys and the scan.
#include "Focus.h"
#include "Stage.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

// Moves a ring over the places where a tap would land, so that the stage can be played with keys
// or a timed scan. The constructor hooks into the stage's key listeners and its after-tick
// callback. A key or a due scan step picks from a target list built anew each time, and place_ring
// then draws the ring round the choice. The target is held weakly and read through focused(),
// which gives null once it is gone or hidden. A tap is played as a pointer press and release at a
// point where the target was found reachable.
constexpr char const* listener_key = "focus_ring";

// The ring: a dark band with a bright one inside it, so that it shows on light and dark art alike.
constexpr double ring_gap = 6;        // between the target's box and the ring's middle
// Both strokes follow the same path, so the bright band leaves (10 - 4) / 2 = 3 units of dark on
// either side of it.
constexpr double outer_width = 10;
constexpr double inner_width = 4;
constexpr uint32_t outer_colour = 0x141B3D;
constexpr uint32_t inner_colour = 0xFFD600;

// A target that covers this much of the screen is a backdrop that catches stray taps, not a place to tap.
constexpr double backdrop_share = 0.9;

// An object counts as within itself; a null o, as when the pointer reaches nothing, is within
// nothing.
bool is_within(DisplayObject const* o, DisplayObject const* ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// One hidden, mouse-disabled or fully transparent ancestor rules the object out, so the whole
// parent chain is checked.
bool shown(DisplayObject const& o)
{
    if (!o.on_stage())
        return false;
    for (auto const* at = &o; at; at = at->parent())
        if (!at->visible() || !at->mouse_enabled() || !(at->alpha() > 0))
            return false;
    return true;
}

bool listens_for_keys(DisplayObject const& o) { return o.listeners().has_any(EventType::Key); }

// walk casts to Container once this holds, so the kind test must stay. A field holding anything
// but a bool counts as false.
bool is_surface(DisplayObject const& o)
{
    auto const& value = o.field(focus_parts_field);
    return (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip) && std::holds_alternative<bool>(value) && std::get<bool>(value);
}

bool same_box(Rect const& a, Rect const& b) { return a.min_x == b.min_x && a.min_y == b.min_y && a.max_x == b.max_x && a.max_y == b.max_y; }

Point centre(Rect const& r) { return { (r.min_x + r.max_x) / 2, (r.min_y + r.max_y) / 2 }; }

// A box off the screen comes out inverted, which callers must test with is_empty: at width 800, a
// box from x 850 to 900 becomes 850 to 800.
Rect clipped(Rect const& r, StageSize const& size)
{
    return { std::max(r.min_x, 0.0), std::max(r.min_y, 0.0), std::min(r.max_x, size.width), std::min(r.max_y, size.height) };
}

// Points of a box from its centre outwards, on a 5 x 5 grid: enough for a target that something covers in part, and
// few, since each is a walk of the tree (a target covered but for a sliver between them is left out).
std::vector<Point> points_of(Rect const& box)
{
    Point const c = centre(box);
    std::vector<Point> points;
    constexpr int n = 4;
    for (int ix = 0; ix <= n; ++ix)
        for (int iy = 0; iy <= n; ++iy)
            points.push_back({ box.min_x + box.width() * ix / n, box.min_y + box.height() * iy / n });
    // The stable sort keeps equal distances in grid order. For a box 100 by 40 at the origin the
    // points start (50, 20), (50, 10), (50, 30), (50, 0).
    std::stable_sort(points.begin(), points.end(), [&](Point a, Point b) { return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(b.x - c.x, b.y - c.y); });
    return points;
}

struct Found {
    DisplayObject* object;
    Rect box;
};

struct Collect {
    StageSize size;
    std::vector<Found> found;

    // Only the part on the screen counts. On a 1000 by 600 stage the limit is 540000, so a box
    // showing 1000 by 560 is a backdrop and one showing 1000 by 500 is not.
    bool backdrop(Rect const& box) const
    {
        Rect const r = clipped(box, size);
        return !r.is_empty() && r.width() * r.height() >= backdrop_share * size.width * size.height;
    }

    void walk(DisplayObject& o)
    {
        if (!o.visible() || !o.mouse_enabled() || !(o.alpha() > 0))
            return;
        bool const target = o.is_pointer_target() || listens_for_keys(o);
        if (target && is_surface(o)) {
            // Parts are recorded without walking into them. Their own mouse_enabled is not read
            // here, but tap_point refuses a part that has it off, so targets() still drops it.
            for (auto const& part : static_cast<Container&>(o).children())
                if (part->visible() && part->alpha() > 0 && !part->stage_bounds().is_empty())
                    found.push_back({ part.get(), part->stage_bounds() });
            return;
        }
        size_t const before = found.size();
        if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
            for (auto const& child : static_cast<Container&>(o).children())
                walk(*child);
        // A target that holds targets of its own (a panel that keeps taps from the screen below) is reached through
        // them.
        if (!target || found.size() > before)
            return;
        Rect const box = o.stage_bounds();
        if (box.is_empty() || clipped(box, size).is_empty() || backdrop(box))
            return;
        found.push_back({ &o, box });
    }
};

}

Focus::Focus(Stage& stage)
    : m_stage(stage)
{
    m_stage.add_listener(EventType::Key, listener_key, [this](Event& e) {
        if (key(e.key))
            e.consumed = true;
    });
    m_stage.set_after_tick([this] { after_tick(); }, [this] { return quiet_ticks(); });
}

Focus::~Focus()
{
    // The listener and both callbacks hold a raw this, so they must come off the stage before the
    // object goes. The root shares ownership of the ring, which would otherwise stay in the tree.
    m_stage.remove_listener(EventType::Key, listener_key);
    m_stage.set_after_tick({}, {});
    if (m_ring)
        m_ring->remove_from_parent();
}

void Focus::set_direction(std::function<ReadingDirection()> direction) { m_direction = std::move(direction); }

ReadingDirection Focus::direction() const { return m_direction ? m_direction() : ReadingDirection::LeftToRight; }

// Takes the first grid point, within the on-screen part of the box, where the stage's own lookup
// gives this object or something inside it. Nothing comes back for an object that is hidden, off
// the screen or covered at all 25 points.
std::optional<Point> Focus::tap_point(DisplayObject const& o) const
{
    if (!shown(o))
        return std::nullopt;
    Rect const box = clipped(o.stage_bounds(), m_stage.size());
    if (box.is_empty())
        return std::nullopt;
    auto const* parent = o.parent();
    bool const part = parent && is_surface(*parent);
    for (Point p : points_of(box)) {
        auto const* reached = m_stage.target_at(p);
        if (!part) {
            if (is_within(reached, &o))
                return p;
            continue;
        }
        // A part of a surface: the surface takes the tap, and this part's art is the topmost there.
        if (!is_within(reached, parent) || !o.hit_test_point(p, HitTest::Shape))
            continue;
        auto const& parts = parent->children();
        // Searched from the last child back, since later children lie on top. Only the topmost
        // visible part may claim the point, so a tap meant for one part does not land on another
        // that overlaps it.
        auto const above = std::find_if(parts.rbegin(), parts.rend(), [&](ObjectRef const& c) { return c->visible() && c->hit_test_point(p, HitTest::Shape); });
        if (above != parts.rend() && above->get() == &o)
            return p;
    }
    return std::nullopt;
}

// Walks the tree at each call, drops candidates without a tap point, then groups the rest in rows.
// The pointers own nothing, so the list must not be kept across handlers that may change the tree.
std::vector<DisplayObject*> Focus::targets() const
{
    if (!m_stage.root_ref())
        return {};
    Collect collect { m_stage.size(), {} };
    collect.walk(m_stage.root());
    std::erase_if(collect.found, [&](Found const& f) { return !tap_point(*f.object); });

    // Rows: top to bottom by their top edges; a target joins the row of the first one whose height holds its centre.
    auto& found = collect.found;
    std::stable_sort(found.begin(), found.end(), [](Found const& a, Found const& b) { return a.box.min_y < b.box.min_y; });
    std::vector<std::vector<Found>> rows;
    for (auto const& f : found) {
        double const y = centre(f.box).y;
        // With a row whose first box spans y 0 to 100, a centre at 60 joins it and one at 120
        // opens a new row.
        if (!rows.empty() && y >= rows.back().front().box.min_y && y <= rows.back().front().box.max_y)
            rows.back().push_back(f);
        else
            rows.push_back({ f });
    }
    bool const rtl = direction() == ReadingDirection::RightToLeft;
    std::vector<DisplayObject*> order;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&](Found const& a, Found const& b) {
            double const ax = centre(a.box).x, bx = centre(b.box).x;
            if (ax != bx)
                return rtl ? ax > bx : ax < bx;
            return centre(a.box).y < centre(b.box).y;
        });
        for (auto const& f : row)
            order.push_back(f.object);
    }
    return order;
}

// Hiding the target does not clear m_focused, so it regains the focus when shown again unless a
// step has moved on. The result owns nothing; callers that run handlers take a reference first.
DisplayObject* Focus::focused() const
{
    auto o = m_focused.lock();
    return o && shown(*o) ? o.get() : nullptr;
}

bool Focus::showing() const { return m_ring && m_ring->parent() && m_ring->visible(); }

bool Focus::key(std::string const& name)
{
    bool const moves = name == key_next || name == key_previous || name == "left" || name == "right" || name == "up" || name == "down";
    bool const taps = name == key_enter || name == key_space;
    if (!moves && !taps)
        return false;
    if (taps && !m_active)
        return false; // before the first key that shows the ring, these keys mean what they meant before
    if (auto* o = focused(); o && listens_for_keys(*o)) {
        Event e;
        e.type = EventType::Key;
        e.target = o;
        e.current_target = o;
        e.key = name;
        // A handler may drop the last other reference to the object while the event still points
        // at it.
        ObjectRef keep = o->shared_from_this();
        for (auto& h : o->listeners().snapshot(EventType::Key)) {
            (*h)(e);
            if (e.consumed)
                break;
        }
        if (e.consumed) {
            // A consumed key also gives the scan a full interval again, and the ring is placed
            // anew in case the handler moved its target.
            restart_scan();
            place_ring();
            return true;
        }
    }
    // Both are set before the ring is placed, since place_ring shows nothing while m_active is
    // false. m_keys_used also keeps the ring up when the scan is later switched off.
    m_keys_used = true;
    m_active = true;
    bool const rtl = direction() == ReadingDirection::RightToLeft;
    if (name == key_next)
        step(+1);
    else if (name == key_previous)
        step(-1);
    else if (name == "right")
        step(rtl ? -1 : +1);
    else if (name == "left")
        step(rtl ? +1 : -1);
    else if (name == "down")
        step_row(+1);
    else if (name == "up")
        step_row(-1);
    else
        tap();
    restart_scan();
    place_ring();
    return true;
}

void Focus::step(int delta)
{
    auto const list = targets();
    if (list.empty()) {
        move_to(nullptr);
        return;
    }
    // A null or no longer reachable focus is not in the list, so a forward step then begins at the
    // first target and a backward one at the last.
    auto const at = std::find(list.begin(), list.end(), focused());
    if (at == list.end()) {
        move_to(delta > 0 ? list.front() : list.back());
        return;
    }
    auto const n = static_cast<long>(list.size());
    // Adding n keeps the remainder from going negative: with four targets, a step of -1 from index
    // 0 gives (0 - 1 + 4) % 4 = 3, the last one.
    long const i = ((at - list.begin()) + delta % n + n) % n;
    move_to(list[static_cast<size_t>(i)]);
}

void Focus::step_row(int delta)
{
    auto const list = targets();
    auto* current = focused();
    auto const at = std::find(list.begin(), list.end(), current);
    if (at == list.end()) {
        step(delta);
        return;
    }
    // The rows as targets() made them: a new row begins where a centre leaves the first one's height.
    std::vector<std::vector<DisplayObject*>> rows;
    Rect first;
    for (auto* o : list) {
        Rect const box = o->stage_bounds();
        double const y = centre(box).y;
        if (rows.empty() || y < first.min_y || y > first.max_y) {
            rows.push_back({});
            first = box;
        }
        rows.back().push_back(o);
    }
    size_t row = 0;
    for (; row < rows.size(); ++row)
        if (std::find(rows[row].begin(), rows[row].end(), current) != rows[row].end())
            break;
    auto const n = static_cast<long>(rows.size());
    auto const& to = rows[static_cast<size_t>(((static_cast<long>(row) + delta) % n + n) % n)];
    double const x = centre(current->stage_bounds()).x;
    // Keeps the column as nearly as it can: from a centre at x 200, a row with centres at 50, 180
    // and 400 gives 180. On a tie the earlier in reading order wins.
    auto nearest = std::min_element(to.begin(), to.end(), [&](DisplayObject* a, DisplayObject* b) {
        return std::abs(centre(a->stage_bounds()).x - x) < std::abs(centre(b->stage_bounds()).x - x);
    });
    move_to(*nearest);
}

void Focus::move_to(DisplayObject* o) { m_focused = o ? o->weak_from_this() : std::weak_ptr<DisplayObject>(); }

void Focus::tap()
{
    auto* o = focused();
    if (!o)
        return;
    auto p = tap_point(*o);
    if (!p)
        return;
    // The press may run handlers that remove the object, so a reference is held until the release
    // is done. Both use the point found before the press.
    ObjectRef keep = o->shared_from_this();
    m_stage.pointer_down(*p);
    m_stage.pointer_up(*p);
}

void Focus::set_scan_ms(int ms)
{
    m_scan_ms = std::max(0, ms);
    // Switching the scan off takes the ring away unless a key has worked it before.
    m_active = m_keys_used || m_scan_ms > 0;
    if (m_scan_ms > 0 && !focused())
        step(+1);
    restart_scan();
    place_ring();
}

void Focus::restart_scan()
{
    if (m_scan_ms <= 0)
        return;
    auto const fps = static_cast<uint64_t>(std::max(1, m_stage.size().fps));
    // Counts in ticks, rounded down but at least one: 1500 ms at 24 fps is 36 ticks, while 20 ms
    // would come to 0 and is raised to 1.
    m_next_scan_tick = m_stage.tick_count() + std::max<uint64_t>(1, static_cast<uint64_t>(m_scan_ms) * fps / 1000);
}

void Focus::after_tick()
{
    if (!m_active)
        return;
    if (m_scan_ms > 0 && m_stage.tick_count() >= m_next_scan_tick) {
        step(+1);
        restart_scan();
    }
    // Done even when no step was due, so that the ring follows a moving target and stays above
    // children added since.
    place_ring();
}

uint64_t Focus::quiet_ticks() const
{
    if (!m_active || m_scan_ms <= 0)
        return Stage::until_input;
    // With the step due at tick 136 and the count at 100, ticks 101 to 135 are quiet, which makes
    // 35. The comparison comes first because the unsigned subtraction would wrap for a step
    // already due.
    uint64_t const now = m_stage.tick_count();
    // The tick that makes the step is not quiet, the ones before it are.
    return m_next_scan_tick > now + 1 ? m_next_scan_tick - now - 1 : 0;
}

void Focus::place_ring()
{
    if (!m_stage.root_ref())
        return;
    auto* o = m_active ? focused() : nullptr;
    if (!o) {
        // While active, a ring without a target is only hidden and keeps its place in the tree; it
        // is taken out once neither keys nor a scan use it.
        if (m_ring && m_ring->visible())
            m_ring->set_visible(false);
        if (!m_active && m_ring && m_ring->parent())
            m_ring->remove_from_parent();
        return;
    }
    if (!m_ring) {
        m_ring = Shape::create();
        m_ring->set_name("focus_ring");
        m_ring->set_class_name("FocusRing");
        // Makes walk pass over the ring, so it cannot become a target itself.
        m_ring->set_mouse_enabled(false);
    }
    // Kept on the screen whole, however close to its edge the target stands.
    auto const& size = m_stage.size();
    Rect box = o->stage_bounds();
    // Half the outer stroke lies outside the path, hence the margin of 5. A target whose left edge
    // is at 0 gets max(0 - 6, 5) = 5, and the stroke then begins exactly at the screen's edge.
    box = { std::max(box.min_x - ring_gap, outer_width / 2), std::max(box.min_y - ring_gap, outer_width / 2),
        std::min(box.max_x + ring_gap, size.width - outer_width / 2), std::min(box.max_y + ring_gap, size.height - outer_width / 2) };
    // A target beyond the edge leaves an inverted box after the clamping; a small one round its
    // centre gives the path a positive size.
    if (box.is_empty())
        box = Rect::from_xywh(centre(o->stage_bounds()).x - 1, centre(o->stage_bounds()).y - 1, 2, 2);
    // Called after every tick while active, so the art is built again only when the box has
    // changed. The path starts at the origin and the shape's position carries the offset.
    if (!same_box(box, m_ring_box) || !m_ring->art()) {
        m_ring_box = box;
        double const w = box.width(), h = box.height();
        // Half the shorter side caps the corner: a box 40 by 20 gets a radius of 10, not 16.
        double const radius = std::min(16.0, std::min(w, h) / 2);
        auto art = std::make_shared<ArtList>();
        for (auto [width, colour] : { std::pair { outer_width, outer_colour }, std::pair { inner_width, inner_colour } }) {
            ArtItem item;
            item.path.add_rect(0, 0, w, h, radius);
            item.stroke = StrokeStyle { Paint::solid(Color::from_rgb(colour)), width, LineCap::Round, LineJoin::Round };
            art->push_back(std::move(item));
        }
        m_ring->set_art(std::move(art));
        m_ring->set_position({ box.min_x, box.min_y });
    }
    if (!m_ring->visible())
        m_ring->set_visible(true);
    auto& root = m_stage.root();
    auto const& children = root.children();
    // Being last among the root's children draws the ring on top, so it is added again whenever
    // something else has taken that place.
    if (children.empty() || children.back().get() != m_ring.get())
        root.add_child(m_ring);
}

}
