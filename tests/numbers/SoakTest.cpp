// A long session: many lesson rewards, gift taps and sparkle bursts leave no ticks or objects behind.
#include "NumbersFixture.h"
#include "TreeCount.h"

#include <cstdlib>
#include <functional>

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;

namespace {

// A thousand visits by default keep the test quick; STARCOUNT_SOAK_REWARDS=10000 runs the long session.
int rewards_to_run()
{
    if (char const* v = std::getenv("STARCOUNT_SOAK_REWARDS"))
        return std::max(1, std::atoi(v));
    return 1000;
}

class Soak : public NumbersScreen {
protected:
    void tick_while(std::function<bool()> const& busy, int max = 300)
    {
        for (int t = 0; t < max && busy(); ++t)
            m_driver->app().tick();
        ASSERT_FALSE(busy()) << "stuck at " << frame();
    }
};

}

TEST_F(Soak, RewardsAndGiftTapsKeepTicksAndObjectsBounded)
{
    int const rewards = rewards_to_run();
    open_board();
    open_lesson(1);
    auto& stage = m_driver->stage();
    size_t most_ticks = 0, most_objects = 0, first_ticks = 0, first_objects = 0;
    std::weak_ptr<DisplayObject> earlier_container, earlier_gift;

    for (int k = 0; k < rewards; ++k) {
        run("tap Symbol35_293/G1");
        tick_while([&] { return !obj("button_next").visible(); });
        std::weak_ptr<DisplayObject> container = root().container;
        std::weak_ptr<DisplayObject> gift = root().container->children().back();
        run("tap @Gift");
        ASSERT_EQ(root().current_label(), "Gift_1");
        run("tap palette_" + str(k % 17));
        m_driver->app().tick();

        size_t ticks = stage.tick_listener_count();
        size_t objects = objects_below(root());
        if (k == 0) {
            first_ticks = ticks;
            first_objects = objects;
        }
        most_ticks = std::max(most_ticks, ticks);
        most_objects = std::max(most_objects, objects);

        run("tap button_back_2");
        tick_while([&] { return root().current_label() != "THE_Main_NUMBERS"; });
        run("tap Arabic_Board/Number_1");
        tick_while([&] { return root().current_label() != "NUMBER_1"; });
        auto& counting = clip_at("Symbol35_293");
        tick_while([&] { return counting.current_frame() != 18; });

        // What the visit before the last one made is gone for good by now.
        EXPECT_TRUE(earlier_container.expired()) << "reward " << k;
        EXPECT_TRUE(earlier_gift.expired()) << "reward " << k;
        earlier_container = container;
        earlier_gift = gift;
        if (::testing::Test::HasFailure())
            break;
    }
    size_t ticks_at_end = stage.tick_listener_count();
    size_t objects_at_end = objects_below(root());
    std::printf("%d rewards: tick listeners %zu on the first page, at most %zu, %zu at the end; display objects %zu on the "
                "first page, at most %zu, %zu at the end\n",
        rewards, first_ticks, most_ticks, ticks_at_end, first_objects, most_objects, objects_at_end);
    RecordProperty("rewards", rewards);
    RecordProperty("most_tick_listeners", static_cast<int>(most_ticks));
    RecordProperty("most_display_objects", static_cast<int>(most_objects));
    // Measured at the same point of every visit, the figures never grow.
    EXPECT_EQ(most_ticks, first_ticks);
    EXPECT_EQ(most_objects, first_objects);
    EXPECT_EQ(root().particleArray.size(), 0u);
}
