// Timeline rules: which placed objects survive a jump, entry actions, navigation, child clips, tweens.
#include "EngineFixture.h"

#include "engine/TextField.h"

#include <functional>

using namespace sc;
using namespace sc::test;

namespace {

using TimelineTest = EngineTest;

// What a jump did to the object of one name: kept the Same object, Removed it, made a Fresh one, or the
// name is on neither frame.
char outcome(ObjectRef const& before, ObjectRef const& after)
{
    if (!before && !after)
        return '-';
    if (before && !after)
        return before->parent() ? '?' : 'R';
    if (!before)
        return 'F';
    if (before == after)
        return 'S';
    return before->parent() ? '?' : 'F';
}

struct Jump {
    std::string from_scene;
    int from;
    std::string to_scene;
    int to;
    std::string expected; // outcome for a, b, c, d, e, f
};

// Spans in "Spans": a 1-6 (a clip), b 1-2, c 3-4, d 2-5, e 1-3 and another e 4-6, f 5 only.
TEST_F(TimelineTest, PlacedObjectsSurviveAJumpWhenTheirSpanHoldsBothFrames)
{
    std::vector<Jump> const jumps {
        { "Spans", 1, "Spans", 2, "SS-FS-" },
        { "Spans", 2, "Spans", 3, "SRFSS-" },
        { "Spans", 3, "Spans", 4, "S-SSF-" }, // the second e is a different object of the same name
        { "Spans", 1, "Spans", 6, "SR--F-" },
        { "Spans", 4, "Spans", 5, "S-RSSF" },
        { "Spans", 5, "Spans", 6, "S--RSR" }, // f has no "to": it lives on frame 5 only
        { "Spans", 6, "Spans", 2, "SF-FF-" },
        { "Spans", 5, "Spans", 3, "S-FSFR" },
        { "Spans", 3, "Spans", 3, "S-SSS-" }, // not a move at all
        { "Play", 1, "Spans", 3, "F-FFF-" },
        { "Spans", 3, "Play", 1, "R-RRR-" },
    };
    std::string const names = "abcdef";
    for (auto const& j : jumps) {
        SCOPED_TRACE(j.from_scene + " " + std::to_string(j.from) + " -> " + j.to_scene + " " + std::to_string(j.to));
        stand_at(j.from_scene, j.from);
        std::vector<ObjectRef> before;
        for (char n : names)
            before.push_back(child_ref(std::string(1, n)));
        root().go_to_scene(j.to_scene, j.to, Playback::Stop);
        std::string got;
        for (size_t i = 0; i < names.size(); ++i)
            got += outcome(before[i], child_ref(std::string(1, names[i])));
        EXPECT_EQ(got, j.expected);
    }
}

TEST_F(TimelineTest, AKeptClipKeepsItsStateAndPlayheadAndAFreshOneStartsOver)
{
    stand_at("Spans", 1);
    auto a = child_ref("a");
    a->set_field("Active", true);
    stage().tick();
    stage().tick();
    ASSERT_EQ(clip("a")->current_frame(), 3);
    root().go_to_scene("Spans", 6, Playback::Stop);
    EXPECT_EQ(child_ref("a"), a);
    EXPECT_EQ(clip("a")->current_frame(), 3);
    EXPECT_EQ(value_as_bool(a->field("Active")), true);

    stand_at("Play", 1);
    root().go_to_scene("Spans", 6, Playback::Stop);
    ASSERT_NE(child_ref("a"), a);
    EXPECT_EQ(clip("a")->current_frame(), 1);
    EXPECT_FALSE(child("a")->has_field("Active"));
}

TEST_F(TimelineTest, EntryActionsRunOnEveryEntryButNotForTheFrameAlreadyShown)
{
    // Launch: the fresh clip enters its frame 1 once everything is placed, then the frame's action runs.
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "a 1", "enter Spans 1" }));
    stage().tick(); // root to 2, a to 2: no actions there
    EXPECT_EQ(rec.take(), std::vector<std::string> {});
    stage().tick();
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "enter Spans 3", "a 3" }));

    root().go_to(1, Playback::Stop);
    EXPECT_EQ(rec.take(), std::vector<std::string> { "enter Spans 1" });
    root().go_to(1, Playback::Play); // already shown: only starts playing
    EXPECT_EQ(rec.take(), std::vector<std::string> {});
    EXPECT_TRUE(root().is_playing());
    root().go_to_label("Begin", Playback::Play);
    EXPECT_EQ(rec.take(), std::vector<std::string> {});

    stage().tick(); // root to 2, a to 4
    stage().tick(); // root to 3, a loops to 1
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "enter Spans 3", "a 1" }));
}

TEST_F(TimelineTest, AJumpInsideAnActionEntersTheNewFrameAtOnce)
{
    root().set_frame_action(1, [this](Clip& r) {
        rec("enter " + where());
        r.go_to_label("Shared", Playback::Stop);
        rec(std::string("after the jump: ") + where() + (child("c") ? " c" : "") + (child("b") ? " b" : ""));
    });
    stand_at("Spans", 2);
    root().go_to(1, Playback::Play);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "enter Spans 1", "enter Spans 3", "after the jump: Spans 3 c" }));
    EXPECT_FALSE(root().is_playing());
}

TEST_F(TimelineTest, AJumpInsideAHandlerEntersTheNewFrameAtOnce)
{
    stand_at("Spans", 1);
    child("e")->add_listener(EventType::PointerDown, "go", [this](Event&) {
        rec("e down");
        root().go_to_scene("Play", 1, Playback::Stop);
        rec(std::string("after the jump: ") + where() + (child("spinner") ? " spinner" : "") + (child("e") ? " e" : ""));
    });
    root().add_listener(EventType::PointerDown, "root", [this](Event& e) { rec("root down, target " + label_of(e.target)); });
    stage().pointer_down(point_in(*child("e")));
    EXPECT_EQ(rec.take(),
        (std::vector<std::string> { "e down", "spinner 1", "enter Play 1", "after the jump: Play 1 spinner", "root down, target e" }));
}

// A fresh clip whose frame 1 jumps its parent must not leave the other fresh clips of that frame unentered.
TEST_F(TimelineTest, AFreshClipJumpingItsParentLeavesItsFreshSiblingsEntered)
{
    bool armed = true;
    library().bind_frame_action("Spinner", 1, [&](Clip& c) {
        rec(label_of(&c) + " 1");
        if (std::exchange(armed, false))
            root().go_to_label("Shared", Playback::Stop);
    });
    stand_at("Play", 1);
    armed = true;
    root().go_to_scene("Spans", 1, Playback::Stop);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "a 1", "enter Spans 3" }));
    EXPECT_EQ(where(), "Spans 3");
    ASSERT_NE(clip("e"), nullptr); // e (1-3) was made for frame 1 and is kept on frame 3
    EXPECT_EQ(clip("e")->current_frame(), 1);
}

TEST_F(TimelineTest, CodeAddedObjectsSurviveEveryJumpAndStayAbovePlacedOnes)
{
    stand_at("Spans", 1);
    auto overlay = Container::create();
    overlay->set_name("overlay");
    root().add_child(overlay);
    EXPECT_EQ(child_names(root()), (std::vector<std::string> { "a", "b", "e", "overlay" }));

    root().go_to_scene("Spans", 3, Playback::Stop); // c and d are made and go in below the overlay, by depth
    EXPECT_EQ(child_names(root()), (std::vector<std::string> { "a", "c", "d", "e", "overlay" }));
    root().go_to_scene("Tail", 1, Playback::Stop);
    EXPECT_EQ(child_names(root()), (std::vector<std::string> { "puff", "overlay" }));
    auto badge = Container::create();
    badge->set_name("badge");
    root().add_child(badge);
    root().go_to_scene("Spans", 5, Playback::Stop);
    EXPECT_EQ(child_names(root()), (std::vector<std::string> { "a", "d", "e", "f", "overlay", "badge" }));
    EXPECT_EQ(overlay->parent(), &root());
    EXPECT_TRUE(overlay->added_by_code());
    EXPECT_FALSE(child("a")->added_by_code());
}

struct Navigation {
    std::string name;
    std::string start; // "SCENE LOCAL", standing (or playing, with a trailing " playing")
    std::function<void(Clip&)> move;
    std::string end;   // "SCENE LOCAL LABEL playing|stopped", label "-" for none
    std::vector<std::string> entries;
    std::string defect; // the content line the move writes, if any
};

TEST_F(TimelineTest, NavigationMovesThePlayheadAndEntersFrames)
{
    std::vector<Navigation> const cases {
        { "label of the current scene", "Spans 1", [](Clip& r) { r.go_to_label("Shared", Playback::Stop); },
            "Spans 3 Shared stopped", { "enter Spans 3" }, "" },
        { "the same label in another scene is not seen", "Play 4", [](Clip& r) { r.go_to_label("Shared", Playback::Stop); },
            "Play 2 Shared stopped", {}, "" },
        { "play from a label", "Play 3", [](Clip& r) { r.go_to_label("Top", Playback::Play); },
            "Play 1 Top playing", { "enter Play 1" }, "" },
        { "a label of another scene only", "Spans 2", [](Clip& r) { r.go_to_label("Top", Playback::Stop); },
            "Spans 2 - stopped", {}, "content: missing label 'Top' in scene Spans" },
        { "scene and local frame, play", "Spans 1", [](Clip& r) { r.go_to_scene("Tail", 1, Playback::Play); },
            "Tail 1 - playing", { "enter Tail 1" }, "" },
        { "a scene that does not exist", "Spans 1", [](Clip& r) { r.go_to_scene("Nowhere", 1, Playback::Play); },
            "Spans 1 Begin stopped", {}, "content: missing scene 'Nowhere'" },
        { "next frame crosses into the next scene", "Spans 6 playing", [](Clip& r) { r.next_frame(); },
            "Play 1 Top stopped", { "spinner 1", "enter Play 1" }, "" },
        { "previous frame crosses back", "Play 1 playing", [](Clip& r) { r.prev_frame(); },
            "Spans 6 - stopped", { "a 1", "enter Spans 6" }, "" },
        { "next frame at the very end stays", "Tail 2 playing", [](Clip& r) { r.next_frame(); },
            "Tail 2 - stopped", {}, "" },
        { "previous frame at the very start stays", "Spans 1 playing", [](Clip& r) { r.prev_frame(); },
            "Spans 1 Begin stopped", {}, "" },
        { "go to the frame shown, play", "Play 3", [this](Clip& r) { r.go_to(global_frame("Play", 3), Playback::Play); },
            "Play 3 - playing", {}, "" },
        { "go to the frame shown, stop", "Play 3 playing", [this](Clip& r) { r.go_to(global_frame("Play", 3), Playback::Stop); },
            "Play 3 - stopped", {}, "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto space = c.start.find(' ');
        stand_at(c.start.substr(0, space), std::stoi(c.start.substr(space + 1)));
        if (c.start.ends_with(" playing"))
            root().play();
        c.move(root());
        std::string label = root().current_label();
        EXPECT_EQ(where() + " " + (label.empty() ? "-" : label) + (root().is_playing() ? " playing" : " stopped"), c.end);
        EXPECT_EQ(rec.take(), c.entries);
        auto lines = m_debug.take();
        EXPECT_EQ(lines, c.defect.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.defect });
    }
}

// After each tick: where the root stands and what was entered.
struct Step {
    std::string at;
    std::vector<std::string> entries;
};

TEST_F(TimelineTest, ThePlayingRootCrossesScenesStopsOnStopFramesAndAtItsEnd)
{
    stand_at("Spans", 5);
    root().play();
    std::vector<Step> const steps {
        { "Spans 6", { "enter Spans 6" } },
        { "Play 1", { "spinner 1", "enter Play 1" } },
        { "Play 2", {} },
        { "Play 3", { "enter Play 3", "spinner 3" } },
        { "Play 4", {} },
        { "Play 5", { "spinner 1" } }, // a stop frame of the scene
        { "Play 5", {} },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        stage().tick();
        EXPECT_EQ(where(), steps[i].at);
        EXPECT_EQ(rec.take(), steps[i].entries);
    }
    EXPECT_FALSE(root().is_playing());

    root().go_to_scene("Tail", 1, Playback::Play);
    EXPECT_EQ(rec.take(), std::vector<std::string> { "enter Tail 1" });
    stage().tick();
    EXPECT_EQ(rec.take(), std::vector<std::string> { "enter Tail 2" });
    for (int i = 0; i < 3; ++i)
        stage().tick();
    EXPECT_EQ(where(), "Tail 2");
    EXPECT_EQ(rec.take(), std::vector<std::string> { "puff 4" }); // the puff still plays; the root does not re-enter
    EXPECT_FALSE(root().is_playing());
}

TEST_F(TimelineTest, ChildClipsPlayFromFrameOneWhetherTheRootPlaysOrStands)
{
    stand_at("Play", 1);
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) {
        stage().tick();
        frames.push_back(std::to_string(clip("spinner")->current_frame()) + "/" + std::to_string(clip("stopper")->current_frame()));
    }
    // The spinner loops; the stopper halts on its stop frame.
    EXPECT_EQ(frames, (std::vector<std::string> { "2/2", "3/3", "4/3", "1/3", "2/3" }));
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "spinner 3", "spinner 1" }));
    EXPECT_TRUE(clip("spinner")->is_playing());
    EXPECT_FALSE(clip("stopper")->is_playing());

    // Standing clip of one frame and a numeral that stops on frame 1 stay where they are.
    EXPECT_EQ(clip("numeral")->current_frame(), 1);
    EXPECT_EQ(clip("button")->current_frame(), 1);
}

TEST_F(TimelineTest, AClipMadeDuringATickStaysOnFrameOneUntilTheNextTick)
{
    // Made by the root entering a frame in the tick.
    stand_at("Spans", 6);
    root().play();
    stage().tick();
    ASSERT_EQ(where(), "Play 1");
    EXPECT_EQ(clip("spinner")->current_frame(), 1);
    stage().tick();
    EXPECT_EQ(clip("spinner")->current_frame(), 2);

    // Made by code in a tick listener, and by code between ticks.
    root().stop();
    std::shared_ptr<Clip> in_tick;
    stage().add_tick(nullptr, "maker", [&] {
        if (!in_tick) {
            in_tick = library().create_clip("Spinner");
            root().add_child(in_tick);
        }
    });
    stage().tick();
    auto between = library().create_clip("Spinner");
    root().add_child(between);
    EXPECT_EQ(in_tick->current_frame(), 1);
    EXPECT_EQ(between->current_frame(), 1);
    stage().tick();
    EXPECT_EQ(in_tick->current_frame(), 2);
    EXPECT_EQ(between->current_frame(), 2);
}

TEST_F(TimelineTest, ChildClipNavigationUsesItsOwnLabelsAndEntersItsFrames)
{
    stand_at("Play", 1);
    auto& spinner = *clip("spinner");
    spinner.go_to_label("spin_c", Playback::Stop);
    EXPECT_EQ(spinner.current_frame(), 3);
    EXPECT_EQ(spinner.current_label(), "spin_c");
    EXPECT_NE(spinner.child_by_name("blade"), nullptr);
    spinner.next_frame();
    EXPECT_EQ(spinner.child_by_name("blade"), nullptr);
    spinner.go_to_label("spin_a", Playback::Play);
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "spinner 3", "spinner 1" }));
    stage().tick();
    EXPECT_EQ(spinner.current_frame(), 2);
    EXPECT_EQ(spinner.current_label(), "");
}

TEST_F(TimelineTest, ATextTrackShowsTheTextOfEachListedFrameAndNothingElsewhere)
{
    stand_at("Play", 1);
    auto& numeral = *clip("numeral");
    auto text = [&] { return static_cast<TextField*>(numeral.child_by_name("t"))->plain_text(); };
    EXPECT_EQ(text(), "0");
    std::vector<std::pair<int, std::string>> const frames { { 4, "3" }, { 11, "10" }, { 12, "" }, { 2, "1" } };
    for (auto const& [frame, shown] : frames) {
        numeral.go_to(frame, Playback::Stop);
        EXPECT_EQ(text(), shown) << "frame " << frame;
    }
    stage().tick();
    EXPECT_EQ(numeral.current_frame(), 2);
}

TEST_F(TimelineTest, RemovesFrameTakesTheClipOffItsParentForGood)
{
    stand_at("Tail", 1);
    auto puff = std::weak_ptr<DisplayObject>(child_ref("puff"));
    ASSERT_FALSE(puff.expired());
    // Bound after this puff was made: it keeps the action it was made with.
    library().bind_frame_action("Puff", 4, [this](Clip& c) { rec(std::string("puff 4, parent ") + label_of(c.parent())); });
    for (int i = 0; i < 3; ++i)
        stage().tick();
    EXPECT_EQ(rec.take(), std::vector<std::string> { "puff 4" });
    EXPECT_EQ(child("puff"), nullptr);
    EXPECT_TRUE(puff.expired());

    root().go_to_scene("Tail", 2, Playback::Stop); // the placement holds both frames: nothing comes back
    EXPECT_EQ(child("puff"), nullptr);
    stand_at("Spans", 1);
    root().go_to_scene("Tail", 1, Playback::Stop);
    ASSERT_NE(clip("puff"), nullptr);
    EXPECT_EQ(clip("puff")->current_frame(), 1);
    for (int i = 0; i < 3; ++i)
        stage().tick();
    EXPECT_EQ(rec.take(), (std::vector<std::string> { "enter Tail 1", "puff 4, parent nothing" }));
    EXPECT_EQ(child("puff"), nullptr);
}

TEST_F(TimelineTest, ATweenSetsItsObjectOnEveryEntryAndEasesBetweenKeyframes)
{
    struct Pose {
        int frame;
        double x, alpha;
    };
    // Keyframes: 1 x 20 easing in, 3 x 60, 5 x 100 alpha 0.5.
    std::vector<Pose> const poses { { 5, 100, 0.5 }, { 2, 30, 1 }, { 4, 80, 0.75 }, { 1, 20, 1 }, { 3, 60, 1 } };
    stand_at("Play", 1);
    auto mover = child_ref("mover");
    for (auto const& p : poses) {
        root().go_to_scene("Play", p.frame, Playback::Stop);
        EXPECT_EQ(child_ref("mover"), mover);
        EXPECT_DOUBLE_EQ(mover->x(), p.x) << "frame " << p.frame;
        EXPECT_DOUBLE_EQ(mover->alpha(), p.alpha) << "frame " << p.frame;
        EXPECT_DOUBLE_EQ(mover->y(), 230);
    }
    stand_at("Spans", 1);
    root().go_to_scene("Play", 4, Playback::Stop);
    EXPECT_NE(child_ref("mover"), mover);
    EXPECT_DOUBLE_EQ(child("mover")->x(), 80);
}

}
