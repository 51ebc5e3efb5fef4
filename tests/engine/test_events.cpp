// Listeners and event delivery: keyed listener lists, pointer targets and delivery order, clicks, hover, keys.
#include "EngineFixture.h"

using namespace sc;
using namespace sc::test;

namespace {

// The "Play" scene, standing on its frame 1. Where things are on the stage:
Point const on_icon { 60, 150 };      // the icon clip inside the button
// Inside the button but off the icon, so a move or release between here and the icon changes the
// target while staying within the same parent.
Point const on_button { 44, 150 };    // the button's own art, beside the icon
// The ring's bounding box contains this point but its art does not, so a target search that went
// by boxes would wrongly find something here.
Point const in_ring_hole { 320, 150 };
Point const on_ring { 336, 150 };     // a bare shape placed on the root
Point const on_floor { 200, 290 };    // an unnamed bare shape placed on the root
Point const on_cover { 130, 210 };    // "cover" ignores the pointer; "under" lies below it
Point const on_hidden { 200, 40 };
Point const on_stamp { 260, 230 };    // a text symbol
Point const on_numeral { 340, 40 };   // the text child of a clip
Point const on_dot { 230, 190 };      // a named bare shape inside "nest/inner"
Point const empty_spot { 10, 100 };

// Handlers write strings into rec as they run, and rec.take() returns them in that order and
// empties it, so each expectation covers only what happened since the previous take.
class EventsTest : public EngineTest {
protected:
    // The positions above hold only for this scene and frame, so every test starts there once the
    // base set-up is done.
    void SetUp() override
    {
        EngineTest::SetUp();
        stand_at("Play", 1);
    }
    // The child is looked up by name on every call and dereferenced, so this must not be called
    // after the icon has been taken out of the button.
    DisplayObject& icon() { return *clip("button")->child_by_name("icon"); }
    // Records "TYPE CURRENT (TARGET)" for events of these types on an object, or screen-wide when null.
    void listen(DisplayObject* o, std::vector<EventType> const& types, std::string const& key = "rec")
    {
        for (auto type : types) {
            // A press on the icon heard by the button gives "pointer-down button (icon)".
            // Screen-wide handlers write the word "screen" instead of reading the current target.
            // Since a key counts once per object and type, a second listen() with the same key
            // there would record nothing extra.
            auto handler = [this, o](Event& e) {
                rec(std::string(event_type_name(e.type)) + " " + (o ? label_of(e.current_target) : "screen") + " (" + label_of(e.target) + ")");
            };
            if (o)
                o->add_listener(type, key, handler);
            else
                stage().add_listener(type, key, handler);
        }
    }
};

TEST_F(EventsTest, ThePointerReachesTheTopmostVisibleEnabledNonShapeObject)
{
    struct Case {
        char const* what;
        Point at;
        std::string target;
    };
    std::vector<Case> const cases {
        { "a clip inside a clip", on_icon, "icon" },
        { "the clip whose art is hit", on_button, "button" },
        { "a ring's hole lets the pointer through", in_ring_hole, "nothing" },
        { "bare art placed on the root: the root", on_ring, "root" },
        { "unnamed bare art: its parent", on_floor, "root" },
        { "a mouse-disabled object: the one below", on_cover, "under" },
        { "an invisible object is never hit", on_hidden, "nothing" },
        { "a text symbol", on_stamp, "stamp" },
        { "the text child of a clip", on_numeral, "t" },
        { "a named shape: its clip", on_dot, "inner" },
        { "empty screen", empty_spot, "nothing" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(label_of(stage().target_at(c.at)), c.target) << c.what;

    // Only the button's own flag changes, yet the icon inside it stops being a target too, and the
    // pointer does not fall back to the root.
    clip("button")->set_mouse_enabled(false); // the button and all inside it
    EXPECT_EQ(stage().target_at(on_icon), nullptr);
    // The cover still ignores the pointer, so with the object below it hidden nothing is left at
    // this point.
    clip("under")->set_visible(false);
    EXPECT_EQ(stage().target_at(on_cover), nullptr);
}

TEST_F(EventsTest, ListenersAreKeyedAndRunInTheOrderAdded)
{
    auto add = [&](DisplayObject* o, std::string const& key, std::string const& says) {
        auto h = [this, says](Event&) { rec(says); };
        if (o)
            o->add_listener(EventType::PointerDown, key, h);
        else
            stage().add_listener(EventType::PointerDown, key, h);
    };
    // "b" goes in before "a" so that the order of adding can be told apart from the order of the
    // keys.
    add(&icon(), "b", "b");
    add(&icon(), "a", "a");
    // A key already present for this event type keeps its first handler and its place in the list;
    // the second handler is dropped, not swapped in.
    add(&icon(), "b", "b added twice");
    add(nullptr, "s", "screen");
    add(nullptr, "s", "screen added twice");
    // Removing a key that is not there does nothing, and "a" survives the removal aimed at
    // PointerUp because a listener is found by type and key together.
    icon().remove_listener(EventType::PointerDown, "never added");
    icon().remove_listener(EventType::PointerUp, "a"); // another event type
    stage().remove_listener(EventType::PointerDown, "never added");
    stage().pointer_down(on_icon);
    stage().pointer_up(on_icon);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "b", "a", "screen" }));

    // Once removed, the key is free again, but the new handler joins at the end: "a" now runs
    // before "b again".
    icon().remove_listener(EventType::PointerDown, "b");
    add(&icon(), "b", "b again");
    stage().pointer_down(on_icon);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "a", "b again", "screen" }));
    EXPECT_TRUE(icon().has_listener(EventType::PointerDown, "b"));
    EXPECT_FALSE(icon().has_listener(EventType::PointerUp, "b"));
}

TEST_F(EventsTest, PointerEventsGoToTheTargetItsAncestorsThenScreenWide)
{
    // The null entry makes listen() register screen-wide.
    for (auto* o : std::vector<DisplayObject*> { &root(), clip("button"), &icon(), nullptr })
        listen(o, { EventType::PointerDown, EventType::PointerMove });
    // The target's handler adds a screen-wide listener during the delivery: it gets this same event.
    icon().add_listener(EventType::PointerDown, "adds", [this](Event&) {
        // Added while the icon is handling the press, this still runs for the same press, so the
        // screen-wide list must not be fixed before the objects' handlers have run.
        stage().add_listener(EventType::PointerDown, "late", [this](Event& e) { rec("late screen (" + label_of(e.target) + ")"); });
    });
    stage().pointer_down(on_icon);
    EXPECT_EQ(rec.take(),
        (std::vector<std::string> {
            "pointer-down icon (icon)", "pointer-down button (icon)", "pointer-down root (icon)", "pointer-down screen (icon)",
            "late screen (icon)" }));
    // With no target there is no object to visit, and only the screen-wide listeners hear the
    // move.
    stage().pointer_move(empty_spot);
    EXPECT_EQ(rec.take(), std::vector<std::string> { "pointer-move screen (nothing)" });
    stage().pointer_move(on_ring);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "pointer-move root (root)", "pointer-move screen (root)" }));
}

TEST_F(EventsTest, AClickIsDownAndUpOnTheSameObject)
{
    struct Case {
        char const* what;
        Point down, up;
        std::vector<std::string> calls;
    };
    // Sharing an ancestor is not enough for a click: pressing the icon and releasing on the
    // button's art gives none, not even for the button that holds both. Empty screen at both ends
    // does count as the same target, so the click is then heard screen-wide with no target.
    std::vector<Case> const cases {
        { "down and up on the icon", on_icon, on_icon,
            { "pointer-down icon (icon)", "pointer-down button (icon)", "pointer-down screen (icon)", "pointer-up icon (icon)",
                "pointer-up button (icon)", "pointer-up screen (icon)", "click icon (icon)", "click button (icon)",
                "click screen (icon)" } },
        { "up on the button's art, beside the icon", on_icon, on_button,
            { "pointer-down icon (icon)", "pointer-down button (icon)", "pointer-down screen (icon)",
                "pointer-up button (button)", "pointer-up screen (button)" } },
        { "down beside the icon, up on it", on_button, on_icon,
            { "pointer-down button (button)", "pointer-down screen (button)", "pointer-up icon (icon)",
                "pointer-up button (icon)", "pointer-up screen (icon)" } },
        { "up on empty screen", on_icon, empty_spot,
            { "pointer-down icon (icon)", "pointer-down button (icon)", "pointer-down screen (icon)",
                "pointer-up screen (nothing)" } },
        { "down and up on empty screen", empty_spot, empty_spot,
            { "pointer-down screen (nothing)", "pointer-up screen (nothing)", "click screen (nothing)" } },
    };
    std::vector<EventType> const types { EventType::PointerDown, EventType::PointerUp, EventType::Click };
    // The root is not listened to here, so its absence from the expected calls does not mean it
    // was skipped.
    listen(&icon(), types);
    listen(clip("button"), types);
    listen(nullptr, types);
    // All cases share one stage, so each press has to replace whatever the previous one left
    // behind.
    for (auto const& c : cases) {
        stage().pointer_down(c.down);
        stage().pointer_up(c.up);
        EXPECT_EQ(rec.take(), c.calls) << c.what;
    }
}

TEST_F(EventsTest, NoClickWhenTheObjectPressedWasReplaced)
{
    listen(nullptr, { EventType::Click });
    stage().pointer_down(on_icon);
    // The pressed icon is swapped for a new object before the release. The release may land on the
    // newcomer, but a click is matched by object and not by place, so none is sent.
    clip("button")->remove_child(icon());
    auto fresh = library().create("Pad");
    fresh->set_scale(0.3);
    clip("button")->add_child(fresh);
    stage().pointer_up(on_icon);
    EXPECT_EQ(rec.take(), std::vector<std::string> {});
}

TEST_F(EventsTest, EnterAndLeaveGoToThatObjectOnly)
{
    std::vector<EventType> const types { EventType::PointerEnter, EventType::PointerLeave };
    for (auto* o : std::vector<DisplayObject*> { &root(), clip("button"), &icon(), nullptr })
        listen(o, types);
    struct Move {
        Point to;
        std::vector<std::string> calls;
    };
    // Each move starts where the previous one ended. Entering runs from the root inwards; leaving
    // the icon for the button's art tells only the icon, since the button and root are still under
    // the pointer. Target and current object are the same in every record because these events do
    // not travel to ancestors, and the screen-wide listener stays silent.
    std::vector<Move> const moves {
        { empty_spot, {} },
        { on_icon, { "pointer-enter root (root)", "pointer-enter button (button)", "pointer-enter icon (icon)" } },
        { { 61, 151 }, {} },
        { on_button, { "pointer-leave icon (icon)" } },
        { on_ring, { "pointer-leave button (button)" } },
        { empty_spot, { "pointer-leave root (root)" } },
        { on_icon, { "pointer-enter root (root)", "pointer-enter button (button)", "pointer-enter icon (icon)" } },
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        stage().pointer_move(moves[i].to);
        EXPECT_EQ(rec.take(), moves[i].calls) << "move " << i;
    }
    // The pointer leaves the screen altogether: the objects are told from the innermost outwards,
    // then the screen-wide listeners hear one leave without a target. Moving to an empty spot
    // sends no such event.
    stage().pointer_leave();
    EXPECT_EQ(rec.take(),
        (std::vector<std::string> { "pointer-leave icon (icon)", "pointer-leave button (button)", "pointer-leave root (root)",
            "pointer-leave screen (nothing)" }));
}

TEST_F(EventsTest, HandlersStayWithTheirObjectAndAFreshObjectHasNone)
{
    clip("tinted")->add_listener(EventType::Click, "tap", [](Event&) { });
    // Frame 4 of the same scene keeps the same object, so its listener is still there.
    root().go_to_scene("Play", 4, Playback::Stop);
    EXPECT_TRUE(clip("tinted")->has_listener(EventType::Click, "tap"));
    // Passing through another scene makes the return to frame 4 build a new object under the same
    // name, which starts without listeners.
    stand_at("Spans", 1);
    root().go_to_scene("Play", 4, Playback::Stop);
    EXPECT_FALSE(clip("tinted")->has_listener(EventType::Click, "tap"));
}

TEST_F(EventsTest, KeysGoToAppWideListenersInOrderUntilOneConsumesThem)
{
    stage().add_listener(EventType::Key, "first", [this](Event& e) { rec("first " + e.key); });
    // Consumes only "back"; other keys pass on to the handlers added later.
    stage().add_listener(EventType::Key, "back", [this](Event& e) {
        rec("back handler " + e.key);
        if (e.key == "back")
            e.consumed = true;
    });
    stage().add_listener(EventType::Key, "last", [this](Event& e) { rec("last " + e.key); });
    // The result of key_press tells whether some handler consumed the key. "a" goes through all
    // three and gives false, while "back" gives true and never reaches "last".
    EXPECT_FALSE(stage().key_press("a"));
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "first a", "back handler a", "last a" }));
    EXPECT_TRUE(stage().key_press("back"));
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "first back", "back handler back" }));
}

}
