// Objects that code keeps after their container is gone.
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

TEST(Lifetime, AChildKeptByCodeOutlivesItsContainer)
{
    sc::Stage stage;
    auto root = sc::Clip::create(std::make_shared<sc::TimelineDef>(), nullptr);
    stage.set_root(root);
    std::shared_ptr<sc::Shape> stroke = sc::Shape::create();
    {
        auto board = sc::Container::create();
        root->add_child(board);
        board->add_child(stroke);
        EXPECT_TRUE(stroke->on_stage());
        root->remove_child(*board);
    }
    // The board is gone; the stroke must not reach it through its parent link.
    EXPECT_EQ(stroke->parent(), nullptr);
    EXPECT_FALSE(stroke->on_stage());
    EXPECT_EQ(stroke->global_matrix().tx, 0);
}
