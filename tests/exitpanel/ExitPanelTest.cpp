// The exit panel through the whole app: the bundled promotions, and a loopback promotion server that serves
// good, slow, failing and hostile resources.
#include "Helpers.h"
#include "PromoServer.h"
#include "engine/Bitmap.h"
#include "engine/TextField.h"
#include "platform/headless/MemoryLog.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sc::app {
namespace {

using test::panel_of;
using test::pictures_settled;
using test::tick_until;

// Tests the panel at three levels: the progress text as a plain function, the panel with its
// bundled resources, and the panel fetching from a local server. The bundled tests count exact
// ticks. The server answers on its own time, so its tests tick until a state is reached and check
// afterwards. Reading "opened" or "log" empties it, so the order of reads matters. This message is
// what the info box holds after a picture has failed, whether or not the box is visible.
constexpr char const* error_message = "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

std::string slot_link(std::string const& app_id) { return "https://play.google.com/store/apps/details?id=" + app_id; }

TEST(ExitPanelMessages, ProgressCountsWholeKilobytes)
{
    // Bytes are divided by 1024 and rounded down: 1536 is one and a half kilobytes and shows as 1,
    // while 1023 shows as 0.
    EXPECT_EQ(progress_message(1536, 10240), "Loading: 1 KB of 10 KB.");
    EXPECT_EQ(progress_message(1023, 10240), "Loading: 0 KB of 10 KB.");
    EXPECT_EQ(progress_message(0, 0), "Loading: 0 KB of 0 KB.");
    // 5ull << 30 is 5368709120, more than 32 bits hold, so the sizes must stay 64-bit until they
    // are divided; 5368709120 / 1024 is 5242880.
    EXPECT_EQ(progress_message(3u << 30, 5ull << 30), "Loading: 3145728 KB of 5242880 KB.");
}

TEST(ExitPanelBundled, PicturesCoverTheirPlaceholdersAndTextsAreStyledLinks)
{
    Driver d;
    d.run("tick 3");
    auto& panel = panel_of(d);
    EXPECT_EQ(panel.variant(), PanelVariant::BannerStaysHidden);
    for (int n = 1; n <= ExitPanel::slot_count; ++n) {
        auto slot = std::to_string(n);
        ASSERT_EQ(panel.slot(n).picture, PictureState::Shown) << n;
        // A slot lets go of its loader once the picture is up.
        EXPECT_FALSE(panel.slot(n).loaderAx);
        auto* picture = panel.child_by_name("image" + slot + "Ax");
        ASSERT_TRUE(picture && picture->kind() == ObjectKind::Bitmap);
        // Above all the panel's own children: the three pictures are its top three.
        EXPECT_GE(panel.child_index(*picture), static_cast<int>(panel.child_count()) - ExitPanel::slot_count);
        // Both rectangles are in the panel's coordinates, so they can be compared whatever scale
        // the picture itself has. The small tolerance allows for floating-point rounding in that
        // scaling.
        Rect want = panel.child_by_name("demo" + slot + "Ax")->bounds_in_parent();
        Rect got = picture->bounds_in_parent();
        EXPECT_NEAR(got.min_x, want.min_x, 1e-9);
        EXPECT_NEAR(got.min_y, want.min_y, 1e-9);
        EXPECT_NEAR(got.max_x, want.max_x, 1e-9);
        EXPECT_NEAR(got.max_y, want.max_y, 1e-9);
        auto* text = static_cast<TextField*>(panel.child_by_name("textA" + slot));
        // A single run means one style covers the whole text.
        ASSERT_EQ(text->runs().size(), 1u);
        EXPECT_EQ(text->runs()[0].weight, FontWeight::Bold);
        EXPECT_EQ(text->runs()[0].color->to_rgb(), 0x1D5FBFu);
    }
    EXPECT_EQ(panel.slot(1).url_xxd.rfind("file://", 0), 0u);
    EXPECT_EQ(d.run("text ExitClipe/textA2"), slot_link("com.starcount.balloons"));
    EXPECT_EQ(d.run("obj ExitClipe/infoBox").rfind("visible=false", 0), 0u);
}

TEST(ExitPanelBundled, YesQuitsAtOnce)
{
    Driver d;
    d.run("tick 3");
    d.run("tap button_x");
    // run_line is used because the result to check is a status and not a reply text.
    EXPECT_EQ(d.run_line("tap ExitClipe/button_yes").status, LineResult::Status::Quit);
    EXPECT_EQ(d.run("quitted"), "true");
}

TEST(ExitPanelBundled, MenuTwoCarriesTheVariantThatShowsTheBanner)
{
    Driver d;
    d.run("tick 3");
    d.run("tap button_2");
    d.run("tick 3");
    EXPECT_EQ(panel_of(d).variant(), PanelVariant::BannerBackOnNo);
    d.run("tap button_x");
    // The menu shows the banner, opening the panel hides it, and No brings it back. The home
    // screen's variant leaves it hidden at that last step.
    EXPECT_EQ(d.run("banner"), "hidden");
    d.run("tap ExitClipe/button_No");
    EXPECT_EQ(d.run("banner"), "shown");
}

// Taps are timed from the last one that opened something. In the fourth case the third tap comes
// 20 + 20 = 40 ticks after the first and opens, and the fourth comes 5 ticks later and does not.
// In the last case the taps fall at ticks 0, 5, 10, 15, 30 and 60, so taps 0, 4 and 5 open,
// whichever target they hit.
TEST(ExitPanelBundled, AnOpenLessThanASecondAfterTheLastOneIsIgnored)
{
    struct Tap {
        int after_ticks; // since the previous tap
        char const* target;
    };
    struct Case {
        char const* what;
        std::vector<Tap> taps;
        std::vector<int> opened; // which taps opened the browser
    };
    // At 30 ticks a second.
    std::vector<Case> const cases {
        { "twenty quick taps", std::vector<Tap>(20, Tap { 0, "image1Ax" }), { 0 } },
        { "one tick short of a second", { { 0, "image1Ax" }, { 29, "image1Ax" } }, { 0 } },
        { "a second apart", { { 0, "image1Ax" }, { 30, "image1Ax" } }, { 0, 1 } },
        { "counted from the last open, not the last tap", { { 0, "image1Ax" }, { 20, "image1Ax" }, { 20, "image1Ax" }, { 5, "image1Ax" } }, { 0, 2 } },
        { "every slot and the developer page share it",
            { { 0, "image1Ax" }, { 5, "image2Ax" }, { 5, "image3Ax" }, { 5, "ourApps1" }, { 15, "image2Ax" }, { 30, "ourApps1" } }, { 0, 4, 5 } },
    };
    for (auto const& c : cases) {
        // A new Driver for each case, so the time of the last open does not carry over.
        Driver d(test::gate_off());
        d.run("tick 3");
        // The tick counts in the table mean what their descriptions say only at this rate.
        ASSERT_EQ(d.stage().size().fps, 30);
        d.run("tap button_x");
        std::vector<int> opened;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (c.taps[i].after_ticks > 0)
                d.run("tick " + std::to_string(c.taps[i].after_ticks));
            d.run(std::string("tap ExitClipe/") + c.taps[i].target);
            // Read after every tap: reading clears the record, so an address found here belongs to
            // this tap.
            if (!d.run("opened").empty())
                opened.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(opened, c.opened) << c.what;
    }
}

class ExitPanelServer : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no Driver is launched
    // against a server that is not running.
    void SetUp() override { ASSERT_TRUE(m_server.ok()) << "the promotion server did not start"; }

    // One scenario applies to all three slots; a list separated by commas gives one to each slot
    // in order, so "good,404,500" fails the second and third.
    std::unique_ptr<Driver> launch(std::string const& scenarios)
    {
        auto d = std::make_unique<Driver>(test::with_promotions(m_server.base(scenarios)));
        d->run("tick 2"); // the home screen, then the panel's set-up
        return d;
    }

    // Counts requests by the end of their path, because the scenario is part of the base in front
    // of it. The length is checked first, as the subtraction would wrap for a shorter path. The
    // list is fetched once so that both iterators belong to the same one.
    size_t requests_of(std::string const& path_end) const
    {
        auto all = m_server.requests();
        return std::count_if(all.begin(), all.end(), [&](std::string const& p) {
            return p.size() >= path_end.size() && p.compare(p.size() - path_end.size(), path_end.size(), path_end) == 0;
        });
    }

    // Belongs to the fixture, so each test starts with its own request list. The Driver is local
    // to the test body and is destroyed first, while the server still exists.
    test::PromoServer m_server;
};

TEST_F(ExitPanelServer, StalledPictureShowsItsProgressAndTheArrowStartsItOver)
{
    auto d = launch("stall");
    ASSERT_TRUE(tick_until(*d, [&] { return d->run("text ExitClipe/infoBox") == "Loading: 1 KB of 10 KB."; }));
    EXPECT_EQ(d->run("obj ExitClipe/infoBox").rfind("visible=true", 0), 0u);
    d->run("tap button_x");
    d->run("tap ExitClipe/btnLoad1Ax");
    EXPECT_EQ(d->run("text ExitClipe/infoBox"), "Loading starts...");
    EXPECT_EQ(d->run("obj ExitClipe/btnLoad1Ax").rfind("visible=false", 0), 0u);
    // Hiding the arrow is not all: its click listener is removed too, so this slot's load can be
    // restarted once.
    EXPECT_FALSE(panel_of(*d).child_by_name("btnLoad1Ax")->has_listener(EventType::Click, "doLoad1Ax"));
    // A second request for the same path shows that the load began again from the start.
    ASSERT_TRUE(tick_until(*d, [&] { return requests_of("/drive/1.jpg") == 2; }));
    ASSERT_TRUE(tick_until(*d, [&] { return d->run("text ExitClipe/infoBox") == "Loading: 1 KB of 10 KB."; }));
    // Leaving the screen with loads still running takes the panel and its loads away.
    d->run("tap ExitClipe/button_No");
    d->run("tap button_1");
    // Keeps ticking for a while after the panel has gone, so that a late answer to one of its
    // loads would show up here.
    test::tick_for(*d, 0.1);
    EXPECT_EQ(d->run("frame"), "Scene_MAin1 1 -");
}

TEST_F(ExitPanelServer, FirstPictureHidesTheInfoBoxForGood)
{
    // The second slot's failure is delayed so that it arrives after the first picture is up, and
    // the third slot never finishes. That gives the hidden info box a later error to ignore.
    auto d = launch("good,slow404,stall");
    ASSERT_TRUE(tick_until(*d, [&] { return panel_of(*d).slot(1).picture == PictureState::Shown; }));
    EXPECT_EQ(d->run("obj ExitClipe/infoBox").rfind("visible=false", 0), 0u);
    ASSERT_TRUE(tick_until(*d, [&] { return panel_of(*d).slot(2).picture == PictureState::Failed; }));
    // The later error still writes its message, where nobody can see it.
    EXPECT_EQ(d->run("text ExitClipe/infoBox"), error_message);
    d->run("tap button_x");
    EXPECT_EQ(d->run("obj ExitClipe/infoBox").rfind("visible=false", 0), 0u);
    EXPECT_EQ(panel_of(*d).slot(3).picture, PictureState::Loading);
}

TEST_F(ExitPanelServer, FailedPictureShowsTheErrorAndItsArrowAllowsOneMoreTry)
{
    auto d = launch("flaky");
    // All three first tries have to fail before an arrow is used. The scenario then answers the
    // second request for a picture properly.
    ASSERT_TRUE(tick_until(*d, [&] { return pictures_settled(panel_of(*d)); }));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(panel_of(*d).slot(n).picture, PictureState::Failed);
    EXPECT_EQ(d->run("text ExitClipe/infoBox"), error_message);
    d->run("tap button_x");
    // No picture has been shown yet, so the box is still visible; the successful retry below hides
    // it.
    EXPECT_EQ(d->run("obj ExitClipe/infoBox").rfind("visible=true", 0), 0u);
    d->run("tap ExitClipe/btnLoad2Ax");
    EXPECT_EQ(d->run("text ExitClipe/infoBox"), "Loading starts...");
    ASSERT_TRUE(tick_until(*d, [&] { return panel_of(*d).slot(2).picture == PictureState::Shown; }));
    EXPECT_EQ(d->run("class ExitClipe/image2Ax"), "Bitmap");
    EXPECT_EQ(d->run("obj ExitClipe/infoBox").rfind("visible=false", 0), 0u);
    EXPECT_EQ(requests_of("/drive/2.jpg"), 2u);
    // The arrow is gone: no third try.
    EXPECT_EQ(d->run_line("tap ExitClipe/btnLoad2Ax").status, LineResult::Status::Error);
    // A retry concerns its own slot: the first picture stays failed.
    EXPECT_EQ(panel_of(*d).slot(1).picture, PictureState::Failed);
}

TEST_F(ExitPanelServer, ASecondFailureLeavesNoArrow)
{
    auto d = launch("404");
    ASSERT_TRUE(tick_until(*d, [&] { return pictures_settled(panel_of(*d)); }));
    d->run("tap button_x");
    d->run("tap ExitClipe/btnLoad3Ax");
    ASSERT_TRUE(tick_until(*d, [&] { return panel_of(*d).slot(3).picture == PictureState::Failed; }));
    EXPECT_EQ(d->run("text ExitClipe/infoBox"), error_message);
    EXPECT_EQ(d->run("obj ExitClipe/btnLoad3Ax").rfind("visible=false", 0), 0u);
    EXPECT_EQ(requests_of("/drive/3.jpg"), 2u);
    // The one retry is counted for each slot, so the untouched first slot still has its arrow.
    EXPECT_EQ(d->run("obj ExitClipe/btnLoad1Ax").rfind("visible=true", 0), 0u);
}

TEST_F(ExitPanelServer, GoingToAMenuAndBackFetchesEverythingAgain)
{
    auto d = launch("good");
    // The counts must match exactly, so a path fetched twice on one screen would keep this false
    // just as a missing one would.
    auto all_six = [&](size_t times) {
        for (char const* end : { "/drive/1.txt", "/drive/2.txt", "/drive/3.txt", "/drive/1.jpg", "/drive/2.jpg", "/drive/3.jpg" })
            if (requests_of(end) != times)
                return false;
        return true;
    };
    ASSERT_TRUE(tick_until(*d, [&] { return all_six(1) && pictures_settled(panel_of(*d)); }));
    d->run("tap button_2"); // menu 2 carries a panel of its own
    d->run("tick 2");
    ASSERT_TRUE(tick_until(*d, [&] { return all_six(2) && pictures_settled(panel_of(*d)); }));
    d->run("tap button_back");
    d->run("tick 1");
    ASSERT_TRUE(tick_until(*d, [&] { return all_six(3) && pictures_settled(panel_of(*d)); }));
    // A counted request may not have been answered yet, and pictures_settled speaks for the
    // pictures alone, so the text gets a wait of its own.
    ASSERT_TRUE(tick_until(*d, [&] { return d->run("text ExitClipe/textA3") == slot_link("com.starcount.littlehouse"); }));
    // Three screens with six resources each, and no request beyond those.
    EXPECT_EQ(m_server.requests().size(), 18u);
}

// What one scenario must lead to. Pictures and texts succeed or fail separately: "notjpeg" shows
// no picture, yet its links appear and open.
struct BadCase {
    char const* scenario;
    bool pictures_shown;
    char const* text1;                  // what slot 1 shows
    std::vector<std::string> opened;    // what taps on the three slots open
    bool logs_refusal;                  // a tap found text that is not a web address
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ExitPanelBadResources : public ExitPanelServer, public testing::WithParamInterface<BadCase> { };

TEST_P(ExitPanelBadResources, LeaveThePanelWorkingAndOpenNothingTheyShouldNot)
{
    auto const& c = GetParam();
    auto d = launch(c.scenario);
    // Six requests are three texts and three pictures. Settled pictures alone would not prove that
    // the texts had been asked for.
    ASSERT_TRUE(tick_until(*d, [&] { return pictures_settled(panel_of(*d)) && m_server.requests().size() >= 6; }, 20));
    test::tick_for(*d, 0.2); // texts that fail say nothing; give them time to arrive if they would
    auto& panel = panel_of(*d);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(panel.slot(n).picture, c.pictures_shown ? PictureState::Shown : PictureState::Failed) << n;
        EXPECT_EQ(panel.child_by_name("image" + std::to_string(n) + "Ax") != nullptr, c.pictures_shown);
    }
    EXPECT_EQ(d->run("text ExitClipe/textA1"), c.text1);
    if (!c.pictures_shown) {
        EXPECT_EQ(d->run("text ExitClipe/infoBox"), error_message);
    }
    // Empties the log, so that the refusal looked for below can come only from the taps.
    d->run("log");

    d->run("tap button_x");
    // A slot's picture, once shown, takes the taps of the placeholder it covers.
    // A second apart: the panel ignores an open that comes sooner.
    auto a_second = "tick " + std::to_string(d->stage().size().fps);
    for (char const* n : { "1", "2", "3" }) {
        d->run(std::string("tap ExitClipe/") + (c.pictures_shown ? "image" : "demo") + n + "Ax");
        // The wait after the third tap matters as well: it lets the developer page open further
        // down, since that shares the same one-second limit.
        d->run(a_second);
    }
    // Builds the reply "opened" gives for several addresses: joined by single spaces in the order
    // of the taps, and empty when none opened.
    std::string opened;
    for (size_t i = 0; i < c.opened.size(); ++i)
        opened += (i ? " " : "") + c.opened[i];
    EXPECT_EQ(d->run("opened"), opened);
    EXPECT_EQ(d->run("log").find("shows no web address") != std::string::npos, c.logs_refusal);

    // Still a working panel: no closes it, the close button opens it again, the developer page opens.
    d->run("tap ExitClipe/button_No");
    EXPECT_EQ(d->run("obj ExitClipe").rfind("visible=false", 0), 0u);
    d->run("tap button_x");
    d->run("tap ExitClipe/ourApps1");
    EXPECT_EQ(d->run("opened"), "https://play.google.com/store/apps/developer?id=starcount-dev");
    EXPECT_EQ(d->run("quitted"), "false");
}

TEST_F(ExitPanelServer, ATapOpensTheWholeAddressTheSlotReceivedNotTheShortenedOneItShows)
{
    auto d = launch("long");
    // The server answers the three texts in its own order: wait for all of them.
    ASSERT_TRUE(tick_until(*d, [&] {
        // Waits for the address and for the visible text in each slot, as the checks below compare
        // the two.
        auto& panel = panel_of(*d);
        for (int n = 1; n <= 3; ++n)
            if (panel.slot(n).address.empty() || d->run("text ExitClipe/textA" + std::to_string(n)).empty())
                return false;
        return pictures_settled(panel);
    }));
    auto fps = std::to_string(d->stage().size().fps);
    d->run("tap button_x");
    for (int n = 1; n <= 3; ++n) {
        auto slot = std::to_string(n);
        auto whole = "https://play.google.com/store/apps/details?id=long." + slot + "&referrer=";
        auto shown = d->run("text ExitClipe/textA" + slot);
        // The slot shows 150 characters of a 400-character address. They are a plain prefix with
        // no mark of shortening, so the opened address can be checked to start with them.
        EXPECT_EQ(shown.size(), 150u) << n; // ASCII: one byte a character
        EXPECT_TRUE(shown.starts_with(whole)) << shown;
        d->run("tap ExitClipe/image" + slot + "Ax");
        // Moves past the one-second limit before the next slot is tapped; what this tap opened is
        // still there to be read afterwards.
        d->run("tick " + fps);
        auto opened = d->run("opened");
        EXPECT_EQ(opened.size(), 400u) << n;
        EXPECT_TRUE(opened.starts_with(shown)) << opened;
        EXPECT_EQ(opened, panel_of(*d).slot(n).address);
    }
}

TEST_F(ExitPanelServer, AFailedTextFetchWritesOneLineNamingTheSlotAndTheReason)
{
    auto d = launch("good,404,500");
    // Uses all_lines because it can be polled again and again, whereas reading through the "log"
    // command would remove the lines it returned.
    auto failed_lines = [&] {
        std::vector<std::string> failed;
        for (auto const& line : d->log().all_lines())
            if (line.starts_with("exit panel: text "))
                failed.push_back(line);
        return failed;
    };
    // The server answers on its own time: wait for both failures, then a while longer for any third line.
    ASSERT_TRUE(tick_until(*d, [&] { return pictures_settled(panel_of(*d)) && failed_lines().size() >= 2; }));
    test::tick_for(*d, 0.2);
    auto failed = failed_lines();
    // Exactly two: the first slot's text arrived, and a successful fetch writes no such line.
    ASSERT_EQ(failed.size(), 2u) << d->run("log");
    std::sort(failed.begin(), failed.end()); // a real server answers in its own order
    EXPECT_TRUE(failed[0].starts_with("exit panel: text 2 failed: ")) << failed[0];
    EXPECT_NE(failed[0].find("404"), std::string::npos) << failed[0];
    EXPECT_TRUE(failed[1].starts_with("exit panel: text 3 failed: ")) << failed[1];
    EXPECT_NE(failed[1].find("500"), std::string::npos) << failed[1];
    EXPECT_EQ(d->run("text ExitClipe/textA1"), slot_link("com.starcount.seafriends"));
}

// In slot order, which is also the order in which the test taps the slots.
std::vector<std::string> bundled_links()
{
    return { slot_link("com.starcount.seafriends"), slot_link("com.starcount.balloons"), slot_link("com.starcount.littlehouse") };
}

// An empty text1 marks the scenarios in which the texts fail along with the pictures. In "markup"
// the first slot shows its tags as plain characters, taps find text that is no web address, and
// only the third slot's link opens. The names get an "s" in front, so "404" becomes "s404".
INSTANTIATE_TEST_SUITE_P(Scenarios, ExitPanelBadResources,
    testing::Values(BadCase { "404", false, "", {}, false }, BadCase { "500", false, "", {}, false },
        BadCase { "truncated", false, "", {}, false }, BadCase { "huge", false, "", {}, false },
        BadCase { "empty", false, "", {}, false },
        BadCase { "notjpeg", false, "https://play.google.com/store/apps/details?id=com.starcount.seafriends", bundled_links(), false },
        BadCase { "giant", false, "https://play.google.com/store/apps/details?id=com.starcount.seafriends", bundled_links(), false },
        BadCase { "markup", true, "<script>window.location=\"https://evil.example/steal\"</script><img src=x onerror=\"alert(1)\">",
            { slot_link("ok.three") }, true },
        BadCase { "badaddr", true, "javascript:alert(document.cookie)", {}, true },
        BadCase { "slow", true, "https://play.google.com/store/apps/details?id=com.starcount.seafriends", bundled_links(), false }),
    [](testing::TestParamInfo<BadCase> const& info) { return std::string("s") + info.param.scenario; });

}
}
