// Adverts against the simulated service: child-directed tags, the banner across screens, the ad-wait clip on
// the closing screens, dismissal, and an app with no advertising service at all.
#include "Helpers.h"
#include "platform/simulated/SimulatedAds.h"

#include <gtest/gtest.h>

namespace sc::app {
namespace {

// Drives the app with text commands such as "tap" and "tick", then compares the banner, the
// interstitial, the clip and the log with exact strings. Every test builds its own Driver, so
// request counts and logs start afresh. Time passes in ticks, which makes the tick counts part of
// what is expected: an advert still loading after one tick is loaded after six. The clip tests
// jump straight to a closing screen with go_to_scene, while the banner tests get there by tapping.
// The leading space in this text belongs to the log line.
constexpr char const* no_ad = " no ad present to change visibility of!";

// The closing screens of the series, which carry the ad-wait clip.
struct ClosingScreen {
    char const* scene;
    // The frame go_to_scene lands on. The clip must already stand there, because the check follows
    // the jump without a tick.
    int frame;
};
constexpr ClosingScreen closing_screens[] = { { "Scene_2", 100 }, { "Scene_3", 100 }, { "Scene_4", 100 }, { "Scene_5", 100 },
    { "Scene_9", 100 }, { "Scene_8", 500 } };

std::string wait_clip_frame(Driver& d)
{
    auto line = d.run("obj waitPanelS");
    // Six is the length of "frame=". The whole rest of the line is returned, so the frame has to
    // be its last field, and callers compare text such as "17", not a number.
    return line.substr(line.rfind("frame=") + 6);
}

TEST(Adverts, EveryRequestIsTaggedChildDirectedAndUnderTheAgeOfConsent)
{
    Driver d;
    d.run("tick 8");
    d.run("tap button_1");
    d.run("tick 2");
    auto& ads = d.ads();
    // Without these two checks the loops below would pass on empty lists.
    ASSERT_FALSE(ads.banner_requests().empty());
    ASSERT_FALSE(ads.interstitial_requests().empty());
    for (auto const& request : ads.banner_requests())
        EXPECT_TRUE(request.settings.child_directed && request.settings.under_age_of_consent);
    for (auto const& request : ads.interstitial_requests())
        EXPECT_TRUE(request.settings.child_directed && request.settings.under_age_of_consent);
    // The tags are set before the service starts and before anything is asked of it.
    auto const& calls = ads.calls();
    // Gives the index of the first call that starts with the prefix; rfind from position 0 can
    // match nowhere else. A prefix that is not found gives calls.size(), past every real index, so
    // a missing call on the left of a comparison fails it.
    auto at = [&](std::string const& prefix) {
        auto it = std::find_if(calls.begin(), calls.end(), [&](std::string const& c) { return c.rfind(prefix, 0) == 0; });
        return it - calls.begin();
    };
    EXPECT_LT(at("set_request_settings childDirected=true underAgeOfConsent=true"), at("initialize"));
    EXPECT_LT(at("initialize"), at("create_banner"));
    EXPECT_EQ(d.run("ad state"), "interstitial=loaded requests=1 childDirected=true underAgeOfConsent=true");
}

TEST(Adverts, BannerHandedOverLateShowsUntilTheNextHide)
{
    DriverOptions options;
    // Holds the banner back until "ad deliver", which is why there is still "none" after three
    // ticks.
    options.banner_manual = true;
    Driver d(options);
    d.run("tick 3");
    EXPECT_EQ(d.run("banner"), "none");
    d.run("ad deliver");
    EXPECT_EQ(d.run("banner"), "shown"); // on the home screen, which hid the banner before it existed
    d.run("tap button_x");
    EXPECT_EQ(d.run("banner"), "hidden");
    d.run("tap ExitClipe/button_No");
    EXPECT_EQ(d.run("banner"), "hidden"); // the home screen's panel leaves it hidden
    d.run("tap button_1");
    d.run("tick");
    EXPECT_EQ(d.run("banner"), "shown");
    d.run("tap button_back");
    d.run("tick");
    EXPECT_EQ(d.run("banner"), "hidden");
}

struct ActivityCase {
    char const* menu_button;
    char const* activity_button;
    char const* scene;
};

class BannerOnActivities : public testing::TestWithParam<ActivityCase> { };

TEST_P(BannerOnActivities, MenuShowsItAndTheActivityHidesIt)
{
    auto const& c = GetParam();
    Driver d;
    d.run("tick 5");
    d.run(std::string("tap ") + c.menu_button);
    d.run("tick");
    EXPECT_EQ(d.run("banner"), "shown");
    d.run(std::string("tap ") + c.activity_button);
    d.run("tick");
    // The space after the name keeps Scene_1 from matching a longer name that begins the same way.
    EXPECT_EQ(d.run("frame").rfind(std::string(c.scene) + " ", 0), 0u) << d.run("frame");
    EXPECT_EQ(d.run("banner"), "hidden");
}

// The scene doubles as the test's name suffix, so it has to be unique in this list and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryActivity, BannerOnActivities,
    testing::Values(ActivityCase { "button_1", "button_1", "Scene_1" }, ActivityCase { "button_1", "button_6", "Scene_6" },
        ActivityCase { "button_1", "button_8", "Scene_8" }, ActivityCase { "button_1", "button_9", "Scene_9" },
        ActivityCase { "button_2", "button_2", "Scene_2" }, ActivityCase { "button_2", "button_3", "Scene_3" },
        ActivityCase { "button_2", "button_4", "Scene_4" }, ActivityCase { "button_2", "button_5", "Scene_5" }),
    [](testing::TestParamInfo<ActivityCase> const& info) { return std::string(info.param.scene); });

TEST(AdWaitClip, StandsOnEveryClosingScreenOfTheSeries)
{
    for (auto const& screen : closing_screens) {
        // A new Driver for each screen, so that no earlier jump can have left the clip behind.
        Driver d;
        d.run("tick");
        d.root().go_to_scene(screen.scene, screen.frame, Playback::Stop);
        EXPECT_EQ(d.run("class waitPanelS"), "SymbolWitePcopy2_106") << screen.scene;
    }
    // And nowhere a child is busy or just arrived.
    Driver d;
    d.run("tick");
    EXPECT_EQ(d.run("exists waitPanelS"), "false");
}

TEST(AdWaitClip, WithNoAdvertLoadedItRequestsOneAndStandsOnItsLabel)
{
    Driver d;
    d.run("tick"); // the advert asked for at start-up is still loading
    EXPECT_EQ(d.run("ad state"), "interstitial=loading requests=1 childDirected=true underAgeOfConsent=true");
    // The jump comes while the first advert is still loading, so the clip finds none ready and
    // asks again: requests goes from 1 to 2.
    d.root().go_to_scene("Scene_4", 100, Playback::Stop);
    d.run("tick");
    EXPECT_EQ(require_clip(d.root(), "waitPanelS").current_label(), "EXitPanelWait");
    EXPECT_EQ(d.run("get ReadyAdOk"), "0");
    EXPECT_EQ(d.run("ad state"), "interstitial=loading requests=2 childDirected=true underAgeOfConsent=true");
    auto standing = wait_clip_frame(d);
    // Long enough for the advert to finish loading, and longer than the 48 frames the clip plays
    // when it has one. The unchanged frame shows that an advert arriving late does not set the
    // clip going.
    d.run("tick 60");
    EXPECT_EQ(wait_clip_frame(d), standing);
    EXPECT_EQ(d.run("ad state").rfind("interstitial=loaded", 0), 0u); // loaded, never shown
    EXPECT_EQ(d.run("banner"), "shown"); // as the hand-over left it: the clip changed nothing
}

TEST(AdWaitClip, WithAnAdvertLoadedItHidesTheBannerShowsTheAdvertAndShowsTheBannerAgain)
{
    Driver d;
    d.run("tick 6");
    ASSERT_EQ(d.run("ad state").rfind("interstitial=loaded", 0), 0u);
    ASSERT_EQ(d.run("banner"), "shown");
    // From here the clip's frame follows the ticks: 2 after the first, 17 after 15 more, 18 when
    // the advert shows, 47 after another 29, and 48 when the banner returns. Ten further ticks
    // leave it at 48, where it has stopped.
    d.root().go_to_scene("Scene_9", 100, Playback::Stop);
    d.run("tick");
    EXPECT_EQ(wait_clip_frame(d), "2");
    EXPECT_EQ(d.run("banner"), "hidden");
    EXPECT_EQ(d.run("get ReadyAdOk"), "0");
    EXPECT_EQ(d.run("ad state").rfind("interstitial=loaded", 0), 0u);
    d.run("tick 15");
    EXPECT_EQ(wait_clip_frame(d), "17");
    // Started one tick before the advert is due, so that the silence checked after that tick is
    // the doing of frame 18.
    d.root().cues().sound_Piano();
    ASSERT_NE(d.run("playingsounds"), "");
    d.run("tick");
    EXPECT_EQ(wait_clip_frame(d), "18");
    EXPECT_EQ(d.run("playingsounds"), "");
    EXPECT_EQ(d.run("ad state").rfind("interstitial=showing requests=1", 0), 0u);
    // The first read of the log, so it covers the whole run: the same three entries the test
    // without a service finds after one tick, then the advert's own.
    EXPECT_EQ(d.run("log"), std::string(" no ad present to change visibility of! | loadInterstitial | ") + no_ad + " | showInterstitial");
    d.run("tick 29");
    EXPECT_EQ(wait_clip_frame(d), "47");
    EXPECT_EQ(d.run("banner"), "hidden");
    d.run("tick");
    EXPECT_EQ(wait_clip_frame(d), "48");
    EXPECT_EQ(d.run("banner"), "shown");
    d.run("tick 10");
    EXPECT_EQ(wait_clip_frame(d), "48");

    // Closing the advert asks for the next one at once.
    d.run("ad dismiss");
    d.run("tick");
    EXPECT_EQ(d.run("ad state"), "interstitial=loading requests=2 childDirected=true underAgeOfConsent=true");
}

TEST(AdvertsWithoutAService, EveryShowAndHideOnlyWritesItsLine)
{
    DriverOptions options;
    options.ads = false;
    Driver d(options);
    d.run("tick");
    // Reading the log empties it, so each check sees what was written since the one before: three
    // entries at start-up, one for the menu, two for opening and closing the panel.
    EXPECT_EQ(d.run("log"), std::string(no_ad) + " | loadInterstitial | " + no_ad);
    d.run("tap button_2");
    d.run("tick 3");
    EXPECT_EQ(d.run("log"), no_ad);
    d.run("tap button_x");
    d.run("tap ExitClipe/button_No");
    EXPECT_EQ(d.run("log"), std::string(no_ad) + " | " + no_ad);
    EXPECT_EQ(d.run("banner"), "none");
    EXPECT_EQ(d.run("ad state"), "interstitial=none requests=0 childDirected=false underAgeOfConsent=false");

    d.root().go_to_scene("Scene_5", 100, Playback::Stop);
    // More ticks than the clip needs to play through. With no service it stays on its waiting
    // label and writes no line, not even for a load.
    d.run("tick 60");
    EXPECT_EQ(require_clip(d.root(), "waitPanelS").current_label(), "EXitPanelWait");
    EXPECT_EQ(d.run("get ReadyAdOk"), "0");
    EXPECT_EQ(d.run("log"), "");
}

}
}
