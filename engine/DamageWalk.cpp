// Taking a stage's damage: a walk down the flagged paths of the tree that measures what changed, before
// and after, and keeps each object's painted box for the next time.
#include "Stage.h"

namespace sc {

struct DamageWalk {
    Stage::InkBounds const& ink;
    Damage& damage;

    static bool shows(DisplayObject const& o) { return o.visible() && o.alpha() > 0; }

    Rect own_ink(DisplayObject const& o) const { return ink ? ink(o) : o.local_bounds(); }

    // Measures a subtree afresh, keeping every visible object's painted box and clearing its marks.
    Rect measure(DisplayObject& o, Matrix const& m)
    {
        o.m_changed = false;
        o.m_changed_below = false;
        Rect r;
        if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip) {
            auto& c = static_cast<Container&>(o);
            c.m_lost.clear();
            for (auto const& child : c.m_children) {
                if (shows(*child)) {
                    r.include(measure(*child, m * child->local_matrix()));
                } else {
                    // Unmarked, so that showing it again marks it; what lies below it waits till then.
                    child->m_changed = false;
                    child->m_changed_below = false;
                    child->m_painted = {};
                }
            }
        } else {
            r = m.apply(own_ink(o));
        }
        o.m_painted = r;
        return r;
    }

    // Follows the marks below `o`, whose transform to the stage is `m`. Objects under a hidden one are not
    // visited: nothing there was drawn, and whatever makes the hidden one show again marks it.
    void walk(DisplayObject& o, Matrix const& m)
    {
        if (o.m_changed) {
            damage.add(o.m_painted);
            if (shows(o)) {
                damage.add(measure(o, m));
            } else {
                o.m_painted = {};
                o.m_changed = false;
                o.m_changed_below = false;
            }
            return;
        }
        if (!o.m_changed_below)
            return;
        o.m_changed_below = false;
        if (!shows(o) || (o.kind() != ObjectKind::Container && o.kind() != ObjectKind::Clip))
            return;
        auto& c = static_cast<Container&>(o);
        for (auto const& lost : c.m_lost)
            damage.add(lost);
        c.m_lost.clear();
        Rect r;
        for (auto const& child : c.m_children) {
            if (child->m_changed || child->m_changed_below)
                walk(*child, m * child->local_matrix());
            if (shows(*child))
                r.include(child->m_painted);
        }
        o.m_painted = r;
    }
};

bool Stage::has_damage() const
{
    return m_damaged_everything || (m_root && (m_root->m_changed || m_root->m_changed_below));
}

Damage Stage::take_damage(InkBounds const& ink)
{
    Damage damage;
    if (!m_root)
        return damage;
    DamageWalk walk { ink, damage };
    if (m_damaged_everything) {
        m_damaged_everything = false;
        damage.add_everything();
        // Measured all the same, so the next damage knows where everything was.
        m_root->m_changed = true;
    }
    walk.walk(*m_root, m_root->local_matrix());
    return damage;
}

}
