// Two stages in one process: each keeps its own tick count, order of making, open clip lists, stand-in and debug
// lines, whatever the other one does and whichever of them is running.
#include "EngineFixture.h"

#include "engine/Library.h"

namespace sc::test {
namespace {

struct SideStage {
    Content content;
    std::unique_ptr<Stage> stage;
    std::shared_ptr<Clip> root;
    std::vector<std::string> lines;

    SideStage()
    {
        auto loaded = load_content(content_folder());
        EXPECT_FALSE(loaded.is_error()) << loaded.error();
        content = loaded.release_value();
        stage = std::make_unique<Stage>(content.stage);
        stage->set_debug_sink([this](std::string const& line) { lines.push_back(line); });
        root = make_root(content);
        stage->set_root(root);
        root->stop();
    }
    Library& library() { return *content.library; }
    std::shared_ptr<Clip> spinner()
    {
        auto clip = library().create_clip("Spinner");
        root->add_child(clip);
        return clip;
    }
};

TEST(TwoStages, CountTicksAndNumberWhatTheyMakeEachOnItsOwn)
{
    SideStage a, b;
    for (int i = 0; i < 5; ++i)
        a.stage->tick();
    EXPECT_EQ(a.stage->tick_count(), 5u);
    EXPECT_EQ(b.stage->tick_count(), 0u);

    // A clip is stamped with the tick of the stage it is made for, and that stage's next tick moves it on.
    auto on_a = a.spinner();
    auto on_b = b.spinner();
    EXPECT_EQ(on_a->created_tick(), 5u);
    EXPECT_EQ(on_b->created_tick(), 0u);
    b.stage->tick();
    EXPECT_EQ(on_b->current_frame(), 2);
    EXPECT_EQ(on_a->current_frame(), 1);

    // What one stage makes takes no place in the other's order.
    auto first = b.library().create("Box");
    for (int i = 0; i < 50; ++i)
        a.library().create("Box");
    auto second = b.library().create("Box");
    EXPECT_EQ(second->serial(), first->serial() + 1);

    // Objects that no library made are stamped by the stage they join.
    auto loose = Container::create();
    EXPECT_EQ(loose->serial(), 0u);
    b.root->add_child(loose);
    EXPECT_EQ(loose->serial(), second->serial() + 1);
    EXPECT_EQ(loose->created_tick(), 1u);
}

TEST(TwoStages, OpenClipListsBelongToTheStageWhoseTickIsRunning)
{
    SideStage a, b;
    a.spinner();
    auto spinning = b.spinner();
    size_t open_on_a = 99, open_on_b = 99;
    // Frame 3 of a Spinner carries an entry action; it runs while B's tick walks its clips.
    spinning->set_frame_action(3, [&](Clip&) {
        open_on_a = a.stage->tick_context().watched_lists().size();
        open_on_b = b.stage->tick_context().watched_lists().size();
    });
    b.stage->tick();
    b.stage->tick();
    EXPECT_EQ(spinning->current_frame(), 3);
    EXPECT_EQ(open_on_a, 0u);
    EXPECT_EQ(open_on_b, 1u);
    EXPECT_TRUE(b.stage->tick_context().watched_lists().empty());
}

TEST(TwoStages, DefectLinesAndStandInsStayWithTheStageTheObjectBelongsTo)
{
    SideStage a, b;
    // Code of B that asks A's tree for a missing object, while B's tick runs: the line is A's.
    b.stage->add_tick(nullptr, "ask the other", [&] { require_child(*a.root, "nowhere"); });
    b.stage->tick();
    b.stage->remove_tick(nullptr, "ask the other");
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0].rfind("content: missing object 'nowhere'", 0), 0u) << a.lines[0];
    EXPECT_TRUE(b.lines.empty());

    // A symbol missing from a library is written where its stage's lines go.
    EXPECT_EQ(b.library().create("NoSuchSymbol"), nullptr);
    EXPECT_EQ(b.lines, std::vector<std::string> { "content: missing symbol 'NoSuchSymbol'" });

    // Each stage hands out its own stand-in: what code does to one is not seen through the other.
    auto& stand_in_a = require_clip(*a.root, "missing");
    auto& stand_in_b = require_clip(*b.root, "missing");
    EXPECT_NE(&stand_in_a, &stand_in_b);
    stand_in_a.set_x(123);
    EXPECT_EQ(stand_in_b.x(), 0);
    EXPECT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(b.lines.size(), 2u);
}

}
}
