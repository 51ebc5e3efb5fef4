// Clips that go on looping while nothing they show changes: on view when every frame shows the same picture, or
// hidden; the ticks a host passes without running them move such a loop on exactly as running them would.
#include "engine/Stage.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace sc;

namespace {

struct LoopRig {
    Stage stage;
    std::shared_ptr<Clip> root;
    std::shared_ptr<Clip> loop;

    // A stopped root holding one playing clip made from `def`, with `inner` (if any) added inside it by code.
    LoopRig(std::shared_ptr<TimelineDef const> def, std::shared_ptr<TimelineDef const> inner, bool hidden)
    {
        root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
        stage.set_root(root);
        root->stop();
        loop = Clip::create(std::move(def), nullptr);
        loop->set_name("loop");
        loop->enter_first_frame();
        if (inner) {
            auto clip = Clip::create(std::move(inner), nullptr);
            clip->set_name("inner");
            clip->enter_first_frame();
            loop->add_child(clip);
        }
        if (!loop->timeline().text_child.empty()) {
            auto text = TextField::create();
            text->set_name(loop->timeline().text_child);
            loop->add_child(text);
        }
        loop->set_visible(!hidden);
        root->add_child(loop);
    }

    Clip* inner() const { return static_cast<Clip*>(loop->child_by_name("inner")); }

    // What a tick could change here: the frames, and where each placed or added object stands.
    std::string state() const
    {
        std::string out;
        std::function<void(DisplayObject const&)> walk = [&](DisplayObject const& o) {
            out += o.name() + "@" + std::to_string(o.x()) + "," + std::to_string(o.alpha());
            if (o.kind() == ObjectKind::Clip)
                out += "#" + std::to_string(static_cast<Clip const&>(o).current_frame());
            if (o.kind() == ObjectKind::Text)
                out += "'" + static_cast<TextField const&>(o).plain_text() + "'";
            out += " ";
            if (o.kind() == ObjectKind::Clip || o.kind() == ObjectKind::Container)
                for (auto const& child : static_cast<Container const&>(o).children())
                    walk(*child);
        };
        walk(*loop);
        return out;
    }
};

Placement picture(int first, int last)
{
    Placement p;
    p.name = "picture";
    p.symbol = "Picture";
    p.first = first;
    p.last = last;
    p.props.x = 10;
    return p;
}

std::shared_ptr<TimelineDef> timeline(int frames, std::function<void(TimelineDef&)> shape = {})
{
    auto def = std::make_shared<TimelineDef>();
    def->frame_count = frames;
    def->placements.push_back(picture(1, frames));
    if (shape)
        shape(*def);
    return def;
}

void tween_it(TimelineDef& def)
{
    Keyframe from, to;
    from.frame = 1;
    from.props.x = 10;
    from.props.alpha = 1;
    to.frame = 3;
    to.props.x = 40;
    to.props.alpha = 0.5;
    def.placements[0].tween = { from, to };
}

}

TEST(QuietLoops, ALoopIsQuietWhenNothingItShowsChangesOnViewOrNotOnlyWhenHidden)
{
    struct Case {
        char const* name;
        std::shared_ptr<TimelineDef> def;
        std::shared_ptr<TimelineDef> inner; // a clip added inside it
        bool steady; // its own frames all show the same
        bool quiet_on_view;
        bool quiet_hidden;
    };
    Case const cases[] = {
        { "three frames of the same picture", timeline(3), nullptr, true, true, true },
        { "frames with nothing placed", [] { auto d = timeline(4); d->placements.clear(); return d; }(), nullptr, true, true, true },
        { "two steady loops, one inside the other", timeline(3), timeline(5), true, true, true },
        { "a picture that moves and fades", timeline(3, tween_it), nullptr, false, false, true },
        { "a text track", timeline(3, [](TimelineDef& d) {
             d.text_child = "caption";
             d.frame_texts = { { 1, "one" }, { 2, "two" } };
         }), nullptr, false, false, true },
        { "a steady loop holding one that moves", timeline(3), timeline(3, tween_it), true, false, true },
        // A loop that makes or drops objects, stops, takes itself off or runs code is never passed over.
        { "a picture on two of its three frames", timeline(3, [](TimelineDef& d) { d.placements[0] = picture(1, 2); }), nullptr, false, false, false },
        { "a frame that stops it", timeline(3, [](TimelineDef& d) { d.stop_frames = { 3 }; }), nullptr, false, false, false },
        { "a frame that takes it off", timeline(3, [](TimelineDef& d) { d.remove_frames = { 3 }; }), nullptr, false, false, false },
        { "a steady loop holding one that drops its picture", timeline(3), timeline(3, [](TimelineDef& d) { d.placements[0] = picture(2, 3); }), true, false, false },
    };
    for (auto const& c : cases) {
        for (bool hidden : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (hidden ? ", hidden" : ", on view"));
            bool const quiet = hidden ? c.quiet_hidden : c.quiet_on_view;
            LoopRig rig(c.def, c.inner, hidden);
            EXPECT_EQ(rig.loop->loops_steadily(), c.steady);
            EXPECT_EQ(rig.stage.quiet_ticks(), quiet ? Stage::until_input : 0u);
            // Quiet or not, a tick on keeps to what it said.
            rig.stage.tick();
            EXPECT_EQ(rig.stage.quiet_ticks(), quiet ? Stage::until_input : 0u);
            if (!quiet) {
                EXPECT_EQ(rig.stage.pass_quiet_ticks(10), 0u);
            }
        }
    }

    // Code that gives the same clip an entry action makes it run code on its way round: it ticks again.
    LoopRig rig(timeline(3), nullptr, false);
    ASSERT_EQ(rig.stage.quiet_ticks(), Stage::until_input);
    int entered = 0;
    rig.loop->set_frame_action(2, [&](Clip&) { ++entered; });
    EXPECT_EQ(rig.stage.quiet_ticks(), 0u);
    rig.stage.tick();
    EXPECT_EQ(entered, 1);
}

TEST(QuietLoops, PassedTicksMoveQuietLoopsOnAsRunningThemWould)
{
    struct Case {
        char const* name;
        std::shared_ptr<TimelineDef> def, inner;
        bool hidden;
    };
    Case const cases[] = {
        { "a steady loop on view", timeline(3), nullptr, false },
        { "steady loops of 3 and 7 frames, one inside the other", timeline(3), timeline(7), false },
        { "a hidden loop that moves, holding a steady one", timeline(3, tween_it), timeline(4), true },
        { "a hidden text track", timeline(3, [](TimelineDef& d) {
             d.text_child = "caption";
             d.frame_texts = { { 1, "one" }, { 3, "three" } };
         }), nullptr, true },
    };
    for (auto const& c : cases) {
        for (uint64_t n : { 1u, 2u, 3u, 6u, 7u, 20u, 21u, 30u * 3600u + 1u }) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " ticks");
            LoopRig ran(c.def, c.inner, c.hidden), passed(c.def, c.inner, c.hidden);
            for (auto* rig : { &ran, &passed }) {
                rig->stage.tick();
                // Code moves the tweened picture aside while nobody sees it; the next frame entered puts it back.
                if (auto* picture = rig->loop->child_by_name("picture"))
                    picture->set_x(999);
            }
            for (uint64_t i = 0; i < n; ++i)
                ran.stage.tick();
            ASSERT_EQ(passed.stage.pass_quiet_ticks(n), n);
            EXPECT_EQ(passed.stage.tick_count(), ran.stage.tick_count());
            EXPECT_EQ(passed.state(), ran.state());
            // And both tick on alike.
            ran.stage.tick();
            passed.stage.tick();
            EXPECT_EQ(passed.state(), ran.state());
        }
    }
}
