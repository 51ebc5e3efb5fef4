// The display tree: objects with a transform, colour transform, visibility, run-time fields and listeners.
#pragma once

#include "Color.h"
#include "Events.h"
#include "Geometry.h"
#include "Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class Container;
class Clip;
class Stage;
class TickContext;

enum class ObjectKind { Shape, Text, Bitmap, Container, Clip };

// How a point test treats an object: by the axis-aligned box of its art on screen, or by the art itself.
enum class HitTest { BoundingBox, Shape };

// The least width and height, in stage units, of the area that takes a pointer target's taps: about 9 mm on a
// ten-inch tablet, what a small child's fingertip needs.
inline constexpr double minimum_hit_size = 36;

// A box grown about its centre to minimum_hit_size in each direction where it is smaller (empty stays empty).
Rect grown_to_minimum_hit_size(Rect const&);

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    virtual ObjectKind kind() const = 0;

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    // The symbol (class) the object was made from; "Shape", "Text" or "Bitmap" for anonymous art.
    std::string const& class_name() const { return m_class_name; }
    void set_class_name(std::string name) { m_class_name = std::move(name); }

    Container* parent() const { return m_parent; }
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject& root();
    Stage* stage() const;
    bool on_stage() const { return stage() != nullptr; }
    // The context of the stage the object is on; off the stage, that of the stage the library of its nearest clip
    // makes objects for; null when neither has one.
    TickContext* tick_context() const;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scale_x() const { return m_scale_x; }
    double scale_y() const { return m_scale_y; }
    double rotation() const { return m_rotation; }
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    void set_x(double);
    void set_y(double);
    void set_position(Point p)
    {
        set_x(p.x);
        set_y(p.y);
    }
    Point position() const { return { m_x, m_y }; }
    void set_scale_x(double);
    void set_scale_y(double);
    void set_scale(double s)
    {
        set_scale_x(s);
        set_scale_y(s);
    }
    // Degrees; a value outside -180..180 is brought into range by adding or subtracting 360.
    void set_rotation(double degrees);
    void set_alpha(double);
    void set_visible(bool);

    ColorTransform const& color_transform() const { return m_color_transform; }
    void set_color_transform(ColorTransform const&);

    // Drawn from a cached bitmap of itself (for art that never changes once made).
    bool cache_as_bitmap() const { return m_cache_as_bitmap; }
    void set_cache_as_bitmap(bool);
    // Shows a pointing hand where a pointer is shown.
    bool button_mode() const { return m_button_mode; }
    void set_button_mode(bool b) { m_button_mode = b; }
    // Whether the pointer can target this object and its children at all.
    bool mouse_enabled() const { return m_mouse_enabled; }
    void set_mouse_enabled(bool b) { m_mouse_enabled = b; }

    // True for objects that code added (rather than the timeline placing them).
    bool added_by_code() const { return m_added_by_code; }

    // Run-time fields set by code.
    Value const& field(std::string const& name) const;
    void set_field(std::string const& name, Value);
    bool has_field(std::string const& name) const { return m_fields.contains(name); }

    // Transform from this object's coordinates to its parent's.
    Matrix local_matrix() const;
    // Transform from this object's coordinates to the stage's.
    Matrix global_matrix() const;
    Point local_to_global(Point p) const { return global_matrix().apply(p); }
    Point global_to_local(Point p) const { return global_matrix().inverted().apply(p); }

    // Bounds of the art and all visible children, in this object's own coordinates.
    virtual Rect local_bounds() const = 0;
    // Bounds in the parent's coordinates (the object's width and height are this box's).
    Rect bounds_in_parent() const;
    double width() const { return bounds_in_parent().width(); }
    double height() const { return bounds_in_parent().height(); }
    // Axis-aligned box on the stage.
    Rect stage_bounds() const;

    // Whether this object (or a visible child) covers a stage point.
    bool hit_test_point(Point stage_point, HitTest) const;
    // Whether the object's own art (not its children) covers a point given in its own coordinates.
    virtual bool own_art_contains(Point) const { return false; }
    // Whether taps are meant for this object: it listens for presses, releases or clicks, or shows a pointing hand.
    // Stage::target_at lets such an object take taps within its stage box grown to minimum_hit_size.
    bool is_pointer_target() const;
    // A box, in this object's own coordinates, outside which neither its art nor a visible descendant's can
    // answer own_art_contains (whatever their alpha); kept until something below changes.
    Rect const& hit_reach() const;

    // Listeners for pointer events on this object.
    void add_listener(EventType, std::string const& key, Handler);
    void remove_listener(EventType, std::string const& key);
    bool has_listener(EventType type, std::string const& key) const { return m_listeners.contains(type, key); }
    ListenerList const& listeners() const { return m_listeners; }

    // Removes the object from its parent, if any.
    void remove_from_parent();

    // The tick of its stage in which the object was made (a clip does not advance in the tick that made it).
    uint64_t created_tick() const { return m_created_tick; }
    // Order of making among the objects of its stage (newest is largest; 0 until stamped, see TickContext).
    uint64_t serial() const { return m_serial; }

    // The stage box of this object and its visible children as measured when the stage's damage was last
    // taken (empty when hidden then); the renderer skips objects that lie outside a damaged region.
    Rect const& painted_bounds() const { return m_painted; }

    // How many clips of this object's subtree, itself included, a tick would advance (playing, and with a frame
    // to go to or a stop to make): the tick visits only subtrees that hold one.
    uint32_t ticking_clips_within() const { return m_ticking_clips_within; }

protected:
    DisplayObject();
    // Something that changes how this object and its children look or where they show: the next damage
    // taken covers its old and new places.
    void note_change();

private:
    friend class Container;
    friend class Clip;
    friend struct DamageWalk;
    friend class TickContext;
    // Flags the path from this object up to the root, so the damage walk finds it.
    void flag_ancestors();
    // Marks the hit reach of this object and its ancestors to be measured again.
    void stale_hit_reach();
    mutable Rect m_hit_reach;
    mutable bool m_hit_reach_stale { true };
    bool m_changed { false };       // own look or placement changed since the damage was taken
    bool m_changed_below { false }; // a descendant changed, or a child was removed
    Rect m_painted;
    std::string m_name;
    std::string m_class_name;
    Container* m_parent { nullptr };
    double m_x { 0 }, m_y { 0 }, m_scale_x { 1 }, m_scale_y { 1 }, m_rotation { 0 }, m_alpha { 1 };
    bool m_visible { true };
    bool m_cache_as_bitmap { false };
    bool m_button_mode { false };
    bool m_mouse_enabled { true };
    bool m_added_by_code { false };
    ColorTransform m_color_transform;
    std::map<std::string, Value> m_fields;
    ListenerList m_listeners;
    uint64_t m_created_tick { 0 };
    uint64_t m_serial { 0 };
    int m_placed_depth { 0 }; // stacking order among timeline-placed siblings
protected:
    friend class Stage;
    Stage* m_owned_by_stage { nullptr }; // set on the root object of a stage
    uint32_t m_ticking_clips_within { 0 };
};

using ObjectRef = std::shared_ptr<DisplayObject>;

// The box of an object's art and visible children with every piece taken through its whole chain of transforms.
Rect transformed_bounds(DisplayObject const&, Matrix const&);

// Wraps a rotation into -180..180.
double wrap_rotation(double degrees);

}
