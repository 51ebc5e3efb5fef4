// The writing board through the whole app: pens, strokes under the pointer, erase, next / previous, back.
#include "app/driver/Driver.h"
#include "AppModules.h"
#include "engine/Shape.h"
#include "spine/AppRoot.h"
#include "writing/Writing.h"

#include <gtest/gtest.h>

using namespace sc;
using namespace sc::app;

namespace {

// Drives the writing board with text commands to a Driver and checks both the driver's replies and
// the Writing module's own state. Tests reach the board through open_board(), which walks there
// from launch, and read drawn strokes back through ink_of(). Content defects fail a test at
// teardown and also before relaunch() replaces the driver, since the old driver's list goes with
// it.
class WritingBoard : public ::testing::Test {
protected:
    WritingBoard()
        : m_driver(std::make_unique<Driver>())
    {
    }
    // A fresh launch of the app.
    void relaunch()
    {
        check_no_content_defects();
        m_driver = std::make_unique<Driver>();
    }
    // Expects a freshly launched driver: the first tick leaves the start-up frame, and the style
    // tap is a toggle, so it gives Western numerals only when the app starts in Arabic. The ASSERT
    // below returns from this helper alone; the calling test carries on after a failure.
    void open_board(bool arabic = true)
    {
        auto& d = *m_driver;
        d.run("tick");
        if (!arabic) {
            d.run("tap Englsh_Num");
            d.run("tick");
        }
        d.run("tap button_1");
        d.run("tick");
        d.run("tap button_6");
        d.run("tick");
        ASSERT_EQ(d.run("frame"), std::string(arabic ? "Scene_6" : "Scene_7") + " 1 -");
        // Reading the cues also clears them, so the menu taps made here do not show up in a test's
        // own checks.
        d.run("sounds");
    }
    void check_no_content_defects()
    {
        for (auto const& line : m_driver->content_defects())
            ADD_FAILURE() << line;
    }
    void TearDown() override { check_no_content_defects(); }

    // The stroked part of a stroke shape: its line style and the points its path runs through.
    struct Ink {
        std::optional<StrokeStyle> style;
        std::vector<Point> points;
        int lines { 0 };
    };
    // Collects the points of all stroked items in drawing order and keeps the style of the last
    // one. Pressing at 300,200 and moving to 250,200 gives one line, with 250,200 as the last
    // point.
    static Ink ink_of(Shape const& s)
    {
        Ink ink;
        for (auto const& item : s.drawn()) {
            if (!item.stroke)
                continue;
            ink.style = item.stroke;
            for (auto const& c : item.path.commands()) {
                ink.points.push_back(c.p[0]);
                if (c.verb == PathVerb::Line)
                    ++ink.lines;
            }
        }
        return ink;
    }

    std::unique_ptr<Driver> m_driver;
    // Must stay declared after m_driver, because members are initialised in declaration order. It
    // is bound once, to the first driver, so code that runs after relaunch() has to take *m_driver
    // again.
    Driver& d = *m_driver;
};

TEST_F(WritingBoard, StrokesFollowThePointerInTheColourChosenAtPointerDown)
{
    open_board();
    d.run("tap pen_3");
    d.run("down 300,150");
    d.run("move 320,171");
    d.run("move 361,222");
    d.run("up 361,222");
    // The second pen is chosen after the first stroke is finished; the checks below expect that
    // stroke to keep the colour of pen_3.
    d.run("tap pen_5");
    d.run("down 450,120");
    d.run("move 480,200");
    d.run("up 480,200");

    auto& root = d.root();
    ASSERT_EQ(module<Writing>(root).BoxArray.size(), 2u);
    EXPECT_EQ(module<Writing>(root).pencilDraw, module<Writing>(root).BoxArray[1]);
    auto& board = require_child(root, "board");
    for (auto const& stroke : module<Writing>(root).BoxArray)
        EXPECT_EQ(stroke->parent(), &board);
    // The newest stroke lies on top of the older one.
    auto& kids = static_cast<Container&>(board).children();
    EXPECT_EQ(kids.back(), module<Writing>(root).BoxArray[1]);

    auto first = ink_of(*module<Writing>(root).BoxArray[0]);
    ASSERT_TRUE(first.style);
    EXPECT_EQ(first.style->paint.color.to_rgb(), 0xE71313u);
    // The ink reaches 9 to each side of the path. The segment from 320,171 to 361,222 passes x =
    // 340 at y of about 195.9, so the hit test at 340,196 falls on it.
    EXPECT_EQ(first.style->width, 18);
    EXPECT_EQ(first.style->cap, LineCap::Round);
    EXPECT_EQ(first.style->join, LineJoin::Round);
    EXPECT_EQ(first.points, (std::vector<Point> { { 300, 150 }, { 320, 171 }, { 361, 222 } }));
    auto second = ink_of(*module<Writing>(root).BoxArray[1]);
    EXPECT_EQ(second.style->paint.color.to_rgb(), 0x2B9809u);
    EXPECT_EQ(second.points, (std::vector<Point> { { 450, 120 }, { 480, 200 } }));

    // The ink is under the pointer: the stage point where it was drawn hits the board through the stroke.
    EXPECT_TRUE(module<Writing>(root).BoxArray[0]->hit_test_point({ 340, 196 }, HitTest::Shape));
}

TEST_F(WritingBoard, AStrokeThatLeavesTheBoardEndsThere)
{
    open_board();
    d.run("down 300,200");
    d.run("move 250,200");
    d.run("move pen_2"); // off the board: the stroke ends
    // The pointer is still down here, but coming back must not resume the ended stroke, so the
    // count below stays at one line.
    d.run("move 260,260");
    d.run("move 300,300");
    d.run("up 300,300");
    auto ink = ink_of(*module<Writing>(d.root()).pencilDraw);
    EXPECT_EQ(ink.lines, 1);
    EXPECT_EQ(ink.points.back(), (Point { 250, 200 }));
    // Moves with no pointer down on the board draw nothing either.
    d.run("move 320,320");
    EXPECT_EQ(ink_of(*module<Writing>(d.root()).pencilDraw).lines, 1);
}

TEST_F(WritingBoard, ATapOnTheBoardMakesAnEmptyStroke)
{
    open_board();
    // A tap presses and releases without a move: the stroke is created and listed, but no line is
    // added to it.
    d.run("tap 400,240");
    ASSERT_EQ(module<Writing>(d.root()).BoxArray.size(), 1u);
    EXPECT_EQ(ink_of(*module<Writing>(d.root()).pencilDraw).lines, 0);
    EXPECT_TRUE(module<Writing>(d.root()).pencilDraw->stage_bounds().width() < 1);
}

TEST_F(WritingBoard, ChoosingAPenShrinksThePreviousOneAndGrowsItself)
{
    open_board();
    struct Step {
        int pen;
        char const* cue;
    };
    // Re-choosing the chosen pen leaves its size as it was; another pen shrinks the previous one first.
    for (auto step : { Step { 1, "d" }, Step { 1, "d" }, Step { 4, "d" }, Step { 2, "e" }, Step { 6, "FWF" }, Step { 3, "FWF" } }) {
        SCOPED_TRACE(step.pen);
        d.run("tap pen_" + std::to_string(step.pen));
        // Each read clears the cues, so every step sees the sound of its own tap only.
        EXPECT_EQ(d.run("sounds"), step.cue);
        EXPECT_EQ(d.run("get pen_"), std::to_string(step.pen));
        EXPECT_EQ(module<Writing>(d.root()).currentColor, Writing::pen(step.pen).colour);
        EXPECT_TRUE(require_clip(d.root(), "star_" + std::to_string(step.pen)).is_playing());
        // All six pens are checked at every step, so a previous pen left enlarged is caught. After
        // the step from 4 to 2, only pen 2 may have the larger scale.
        for (int p = 1; p <= 6; ++p) {
            bool chosen = p == step.pen;
            auto line = d.run("obj pen_" + std::to_string(p));
            EXPECT_NE(line.find(chosen ? "scaleX=1.2 scaleY=1.25" : "scaleX=1 scaleY=1"), std::string::npos) << p << ": " << line;
        }
    }
}

TEST_F(WritingBoard, EraseClearsEveryStrokeAndPlaysItsCue)
{
    open_board();
    d.run("tap btnErase"); // on an empty board too
    EXPECT_EQ(d.run("sounds"), "ERASER");
    for (int i = 0; i < 3; ++i) {
        // The strokes start at heights 100, 160 and 220, and each ends 20 lower on the stage.
        d.run("down 250," + std::to_string(100 + 60 * i));
        d.run("move 500," + std::to_string(120 + 60 * i));
        d.run("up 500," + std::to_string(120 + 60 * i));
    }
    // Copies the list, because the erase empties BoxArray and the strokes still have to be
    // inspected afterwards.
    auto strokes = module<Writing>(d.root()).BoxArray;
    d.run("tap btnErase");
    EXPECT_EQ(d.run("sounds"), "ERASER");
    EXPECT_TRUE(module<Writing>(d.root()).BoxArray.empty());
    for (auto const& s : strokes) {
        EXPECT_TRUE(s->drawn().empty());
        EXPECT_TRUE(s->on_stage()); // emptied strokes stay in the board, drawing nothing
    }
}

TEST_F(WritingBoard, NextAndPreviousStepThroughTheNumeralsWithoutACue)
{
    for (bool arabic : { true, false }) {
        SCOPED_TRACE(arabic ? "Arabic-Indic" : "Western");
        // Each pass needs a new launch: open_board() starts from the home screen and the default
        // style, while the previous pass ended on the board.
        relaunch();
        // Hides the fixture's d, which still refers to the driver that relaunch() has just
        // destroyed.
        auto& d = *m_driver;
        open_board(arabic);
        std::string scene = arabic ? "Scene_6" : "Scene_7";
        auto expect_numeral = [&](int n) {
            // Numeral 0 sits on frame 1, so numeral n is on frame n + 1 of the scene.
            EXPECT_EQ(d.run("frame"), scene + " " + std::to_string(n + 1) + " -");
            EXPECT_EQ(d.run("get Later"), std::to_string(n));
            // The Western labels lie 100 frames after the Arabic-Indic ones. At numeral 3 the next
            // arrow is on frame 4 or 104, and the previous arrow on 2 or 102.
            int offset = arabic ? 0 : 100;
            // Frames below 1 clamp to 1.
            EXPECT_EQ(require_clip(require_child(d.root(), "NEXT_S"), "Sayılar").current_frame(), n + 1 + offset);
            // The clamp matters for Arabic-Indic labels only: numerals 0 and 1 would give frames
            // -1 and 0, whereas the Western ones give 99 and 100.
            EXPECT_EQ(require_clip(require_child(d.root(), "Prev_S"), "Sayılar").current_frame(), std::max(1, n - 1 + offset));
            // The board's ends offer no way out of it.
            EXPECT_EQ(require_child(d.root(), "NEXT_S").visible(), n < 10);
            EXPECT_EQ(require_child(d.root(), "Prev_S").visible(), n > 0);
        };
        expect_numeral(0);
        for (int n = 1; n <= 10; ++n) {
            // A stroke is drawn before each step so that there is ink to clear; the pointer to it
            // is kept because the step empties the list.
            d.run("down 300,200");
            d.run("move 350,250");
            d.run("up 350,250");
            auto stroke = module<Writing>(d.root()).pencilDraw;
            d.run("tap NEXT_S");
            expect_numeral(n);
            EXPECT_TRUE(stroke->drawn().empty());
            EXPECT_TRUE(module<Writing>(d.root()).BoxArray.empty());
        }
        for (int n = 9; n >= 0; --n) {
            d.run("tap Prev_S");
            expect_numeral(n);
        }
        // open_board() has already cleared the menu cues, so an empty reply covers all twenty
        // steps of this pass.
        EXPECT_EQ(d.run("sounds"), "");
        EXPECT_EQ(d.run("get The_Scene"), scene);
    }
}

TEST_F(WritingBoard, TheArrowLabelsFollowTheNumeralStyleNotTheScene)
{
    open_board();
    d.run("tap NEXT_S");
    d.run("tap NEXT_S");
    // Changes the style without leaving the scene. The next step reaches numeral 3, so the frame
    // stays in Scene_6 while the labels turn to Western 4 and 2.
    d.run("set En_OR_Ar false");
    d.run("tap NEXT_S");
    EXPECT_EQ(d.run("frame"), "Scene_6 4 -");
    EXPECT_EQ(d.run("text NEXT_S/Sayılar"), "4");
    EXPECT_EQ(d.run("text Prev_S/Sayılar"), "2");
    d.run("set En_OR_Ar true");
    // Two steps back from numeral 3 reach numeral 1, whose neighbours are zero and two, now in
    // Arabic-Indic digits again.
    d.run("tap Prev_S");
    d.run("tap Prev_S");
    // The previous arrow of numeral 1 shows zero although its frame 0 clamps to 1.
    EXPECT_EQ(d.run("text Prev_S/Sayılar"), "٠");
    EXPECT_EQ(d.run("text NEXT_S/Sayılar"), "٢");
}

TEST_F(WritingBoard, BackReturnsToMenuOneAndThePenCarriesOver)
{
    open_board();
    d.run("tap pen_2");
    d.run("down 300,200");
    d.run("move 350,250");
    d.run("up 350,250");
    // Clears the cue of the pen tap, so the check after going back sees the click of the back
    // button alone.
    d.run("sounds");
    d.run("tap button_back_6");
    EXPECT_EQ(d.run("frame"), "Scene_MAin1 1 -");
    EXPECT_EQ(d.run("sounds"), "double_down_click");
    // The strokes left with the board; the list is emptied by the next erase, next or previous.
    ASSERT_EQ(module<Writing>(d.root()).BoxArray.size(), 1u);
    EXPECT_FALSE(module<Writing>(d.root()).BoxArray[0]->on_stage());

    d.run("tap button_6");
    d.run("tick");
    EXPECT_EQ(d.run("frame"), "Scene_6 1 -");
    // This is still the colour of pen_2, chosen on the earlier visit; no pen has been tapped since
    // the board was reopened.
    EXPECT_EQ(module<Writing>(d.root()).currentColor, 0xE713E4u);
    EXPECT_NE(d.run("obj pen_2").find("scaleX=1.2 scaleY=1.25"), std::string::npos);
    // Choosing another pen must shrink pen 2, which shows that the earlier choice is still known
    // as the previous pen.
    d.run("tap pen_4");
    EXPECT_NE(d.run("obj pen_2").find("scaleX=1 scaleY=1"), std::string::npos);
    // The list still held the stroke from the first visit, and this erase is what empties it.
    d.run("tap btnErase");
    EXPECT_TRUE(module<Writing>(d.root()).BoxArray.empty());
}

}
