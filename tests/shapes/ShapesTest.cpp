// The shapes screen through the whole app: reached from menu 2 in both numeral styles, a tapped shape is gone and
// can no longer be tapped, and the screen is whole again on the next visit.
#include "app/driver/Driver.h"
#include "AppModules.h"
#include "shapes/Shapes.h"
#include "spine/AppRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace sc;
using namespace sc::app;

namespace {

// Each test runs twice, once per numeral style, and starts with the shapes screen already open.
// SetUp launches a fresh driver, picks the style on the first menu and walks through menu 2. The
// tests then send text commands through run and read the module's counters through shapes().
// TearDown turns each content defect the driver gathered into a failure, so a test can fail there
// even when its own checks pass.
class ShapesScreen : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        m_driver = std::make_unique<Driver>(DriverOptions {});
        ASSERT_TRUE(m_driver->ok()) << m_driver->launch_error();
        run("tick");
        if (GetParam())
            run("tap Englsh_Num");
        run("tap button_2");
        run("tick 5");
        run("tap button_shapes");
    }

    void TearDown() override
    {
        if (m_driver)
            for (auto const& line : m_driver->content_defects())
                ADD_FAILURE() << line;
    }

    std::string run(std::string const& line) { return m_driver->run(line); }
    AppRoot& root() { return m_driver->root(); }
    Shapes& shapes() { return module<Shapes>(root()); }

    std::unique_ptr<Driver> m_driver;
};

TEST_P(ShapesScreen, MenuTwoOpensItWithItsCaptionAndTheBannerHidden)
{
    EXPECT_EQ(run("frame"), "Scene_Shapes 1 -");
    EXPECT_EQ(run("banner"), "hidden");
    EXPECT_EQ(root().The_Scene, "Scene_Shapes");
    run("tap button_back");
    EXPECT_EQ(run("frame"), "Scene_MAin2 1 EXitPanel");
    std::string const caption = GetParam() ? "Shapes" : "الأشكال";
    std::string const texts = run("texts");
    // Only the tail is compared, so the caption has to be the last text listed. Both sizes count
    // bytes, which keeps the cut right for the Arabic caption too.
    EXPECT_EQ(texts.substr(texts.size() - caption.size()), caption) << texts;
}

TEST_P(ShapesScreen, ATappedShapeIsGoneUntilTheNextVisit)
{
    run("sounds");
    run("tap shape_square");
    EXPECT_EQ(shapes().shapes_tapped, 1);
    EXPECT_FALSE(require_child(root(), "shape_square").visible());
    // A hidden shape refuses the tap by throwing, and the count stays at 1.
    EXPECT_THROW(run("tap shape_square"), std::exception);
    EXPECT_EQ(shapes().shapes_tapped, 1);

    run("tap shape_circle");
    EXPECT_EQ(shapes().shapes_cleared, 0);
    run("tap shape_triangle");
    EXPECT_EQ(shapes().shapes_cleared, 1);

    run("tap button_back");
    run("tick 5");
    run("tap button_shapes");
    for (char const* name : { "shape_circle", "shape_square", "shape_triangle" })
        EXPECT_TRUE(require_child(root(), name).visible()) << name;
    run("tap shape_square");
    // The counters run on across visits: three taps before leaving and one now make 4, while one
    // shape gone is not another clearing.
    EXPECT_EQ(shapes().shapes_tapped, 4);
    EXPECT_EQ(shapes().shapes_cleared, 1);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, ShapesScreen, ::testing::Values(false, true),
                         [](auto const& info) { return info.param ? "Western" : "Arabic"; });

}
