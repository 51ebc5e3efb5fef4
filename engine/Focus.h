// Play without a pointer: a focus ring over the places a tap would reach, moved by keys (Tab, Shift+Tab, the
// arrows) or stepping on its own clock (a one-switch scan), and Enter or Space tapping what it rings.
#pragma once

#include "Shape.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sc {

class Stage;

enum class ReadingDirection { LeftToRight, RightToLeft };

// A pointer target with this run-time field set to true is a surface of several places (the regions of a
// colouring page): the ring visits each of its visible children instead of it, and a tap on one is made at a
// point of that child's own art.
inline constexpr char const* focus_parts_field = "focus_parts";

class Focus {
public:
    // The names of the keys the ring answers, as hosts report them to Stage::key_press.
    static constexpr char const* key_next = "tab";
    static constexpr char const* key_previous = "shift+tab";
    static constexpr char const* key_enter = "enter";
    static constexpr char const* key_space = "space";

    // Listens for keys on the stage (before any listener added later) and follows every tick it runs.
    explicit Focus(Stage&);
    ~Focus();
    Focus(Focus const&) = delete;
    Focus& operator=(Focus const&) = delete;

    // Where a row of the screen begins: asked at every step, so a change of language takes effect at once.
    void set_direction(std::function<ReadingDirection()>);

    // The ring steps to the next target on its own every `ms` milliseconds of the stage's clock (0: only keys move
    // it). A scan shows the ring at once.
    void set_scan_ms(int ms);
    int scan_ms() const { return m_scan_ms; }

    // Handles one key: the ring's movement keys, and Enter or Space once the ring shows. An object that listens for
    // keys itself is offered the key first while the ring is on it. True when the key was used.
    bool key(std::string const& name);

    // The places a tap would reach now, in reading order: rows from top to bottom, each in the reading direction.
    // Pointer targets and objects that listen for keys themselves, shown, reachable by the pointer at some point of
    // their box and smaller than the screen; the parts of a surface (focus_parts_field) in its place.
    std::vector<DisplayObject*> targets() const;
    // The object the ring is on (null: none).
    DisplayObject* focused() const;
    // Whether the ring is drawn.
    bool showing() const;
    // The ring itself, while it is drawn on the stage (null before the first key).
    Shape const* ring() const { return m_ring.get(); }

    // The point where a tap on the object lands: where the pointer reaches it (or, for a part of a surface, where
    // the surface is reached over that part's art) first, trying from the centre of its box outwards.
    std::optional<Point> tap_point(DisplayObject const&) const;

private:
    void step(int delta);
    void step_row(int delta);
    void move_to(DisplayObject*);
    void tap();
    void after_tick();
    uint64_t quiet_ticks() const;
    void restart_scan();
    void place_ring();
    ReadingDirection direction() const;

    Stage& m_stage;
    std::function<ReadingDirection()> m_direction;
    std::weak_ptr<DisplayObject> m_focused;
    std::shared_ptr<Shape> m_ring;
    Rect m_ring_box;
    bool m_keys_used { false }; // a movement key was pressed
    bool m_active { false };    // keys were used, or the scan is on: the ring shows
    int m_scan_ms { 0 };
    uint64_t m_next_scan_tick { 0 };
};

}
