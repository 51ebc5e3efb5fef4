// The simulated advertising service: hand-over and loading times, showing and dismissal, tags, failures.
#include "platform/simulated/SimulatedAds.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Drives the simulated advertising service through its public calls and checks the state it
// reports after an exact number of polls. Creating a banner or loading an interstitial only starts
// the work; later polls, or deliver_banner in manual mode, bring the result. Requests are made by
// new_request, which stamps them with the settings held at that moment, and are then passed to
// load. Dismissal runs in two steps as well: dismiss changes the state at once, and the handler
// runs on the next poll.
class SimulatedAdsTest : public testing::Test {
protected:
    void polls(SimulatedAds& ads, int count)
    {
        for (int i = 0; i < count; ++i)
            ads.poll();
    }
    static AdRequestSettings child_tags() { return { .child_directed = true, .under_age_of_consent = true }; }
};

TEST_F(SimulatedAdsTest, BannerIsHandedOverOnTheThirdPollAndFollowsShowAndHide)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Automatic);
    Banner* handed = nullptr;
    // Success here means only that the creation was accepted. The banner itself arrives through
    // the callback, which is why handed is still null two polls later.
    ASSERT_FALSE(ads.create_banner([&](Banner& banner) { handed = &banner; }).is_error());
    polls(ads, 2);
    EXPECT_EQ(handed, nullptr);
    EXPECT_EQ(ads.banner_state_text(), "none");
    polls(ads, 1);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(ads.banner_state_text(), "hidden");
    ASSERT_FALSE(handed->show().is_error());
    EXPECT_EQ(ads.banner_state_text(), "shown");
    EXPECT_TRUE(ads.banner_visible());
    ASSERT_FALSE(handed->hide().is_error());
    EXPECT_EQ(ads.banner_state_text(), "hidden");
    polls(ads, 10);
    // One banner per service: a second creation is refused even long after the first was handed
    // over.
    EXPECT_TRUE(ads.create_banner([](Banner&) { }).is_error());
}

TEST_F(SimulatedAdsTest, ManualBannerWaitsForDelivery)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Manual);
    // Delivery needs a pending creation, so it fails before create_banner and again once the
    // banner has been handed over.
    EXPECT_TRUE(ads.deliver_banner().is_error());
    int handed = 0;
    ASSERT_FALSE(ads.create_banner([&](Banner&) { ++handed; }).is_error());
    polls(ads, 100);
    EXPECT_EQ(handed, 0);
    // The callback runs inside deliver_banner, with no poll in between, so the count is already 1
    // on the next line.
    ASSERT_FALSE(ads.deliver_banner().is_error());
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(ads.deliver_banner().is_error());
    polls(ads, 5);
    EXPECT_EQ(handed, 1);
}

TEST_F(SimulatedAdsTest, InterstitialLoadsFivePollsAfterEachRequestAndDismissesOnTheNextPoll)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Automatic);
    ASSERT_FALSE(ads.set_request_settings(child_tags()).is_error());
    auto created = ads.create_interstitial();
    ASSERT_FALSE(created.is_error());
    Interstitial& interstitial = *created.value();
    int dismissals = 0;
    ASSERT_FALSE(interstitial.set_on_dismissed([&] { ++dismissals; }).is_error());
    // The tags shown here belong to the last interstitial request, not to the settings held. Both
    // were switched on above, yet the line says false until a request has been loaded.
    EXPECT_EQ(ads.state_line(), "interstitial=none requests=0 childDirected=false underAgeOfConsent=false");
    EXPECT_TRUE(interstitial.show().is_error());

    ASSERT_FALSE(interstitial.load(ads.new_request()).is_error());
    // Four polls leave it loading and the fifth makes it loaded, counted from the load call.
    polls(ads, 4);
    EXPECT_EQ(ads.state_line(), "interstitial=loading requests=1 childDirected=true underAgeOfConsent=true");
    EXPECT_FALSE(interstitial.is_loaded().value());
    polls(ads, 1);
    EXPECT_TRUE(interstitial.is_loaded().value());
    EXPECT_EQ(ads.state_line(), "interstitial=loaded requests=1 childDirected=true underAgeOfConsent=true");

    ASSERT_FALSE(interstitial.show().is_error());
    EXPECT_TRUE(ads.interstitial_showing());
    // A load is refused while the interstitial is showing, and the refused request is not counted:
    // the state line after dismissal still says requests=1.
    EXPECT_TRUE(interstitial.load(ads.new_request()).is_error());
    ASSERT_FALSE(ads.dismiss().is_error());
    // The state has already gone back to none, but the handler waits for the next poll. Code that
    // reloads from the handler therefore never runs inside dismiss.
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(ads.state_line(), "interstitial=none requests=1 childDirected=true underAgeOfConsent=true");
    polls(ads, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(ads.dismiss().is_error());
    // Further polls must not repeat the handler, and the refused second dismiss must not have
    // queued another one.
    polls(ads, 5);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(SimulatedAdsTest, RequestAfterDismissalFromTheHandlerLoadsAgain)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Automatic);
    // The reference outlives the result it was taken from, so the test relies on the service
    // keeping the interstitial alive.
    Interstitial& interstitial = *ads.create_interstitial().value();
    (void)interstitial.set_on_dismissed([&] { (void)interstitial.load(ads.new_request()); });
    (void)interstitial.load(ads.new_request());
    polls(ads, 5);
    (void)interstitial.show();
    (void)ads.dismiss();
    // This poll runs the dismissal handler, which loads again at once. The poll itself does not
    // count towards the five of the new load, so four more still leave it loading and the one
    // after finishes it.
    polls(ads, 1);
    EXPECT_EQ(ads.interstitial_state(), InterstitialState::Loading);
    polls(ads, 4);
    EXPECT_EQ(ads.interstitial_state(), InterstitialState::Loading);
    polls(ads, 1);
    EXPECT_EQ(ads.interstitial_state(), InterstitialState::Loaded);
    EXPECT_EQ(ads.interstitial_requests().size(), 2u);
}

TEST_F(SimulatedAdsTest, RequestsCarryTheSettingsHeldWhenTheyWereMade)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Manual);
    // The settings are copied into the request when it is made. Changing them afterwards leaves
    // this one untagged, while the one made below carries both tags.
    AdRequest before = ads.new_request();
    ASSERT_FALSE(ads.set_request_settings(child_tags()).is_error());
    AdRequest after = ads.new_request();
    EXPECT_FALSE(before.settings.child_directed);
    EXPECT_TRUE(after.settings.child_directed);
    EXPECT_TRUE(after.settings.under_age_of_consent);
    EXPECT_TRUE(ads.request_settings().value().under_age_of_consent);

    Banner* banner = nullptr;
    (void)ads.create_banner([&](Banner& handed) { banner = &handed; });
    (void)ads.deliver_banner();
    ASSERT_NE(banner, nullptr);
    (void)banner->set_unit_id("banner-unit");
    (void)banner->load(after);
    EXPECT_EQ(ads.banner_unit_id(), "banner-unit");
    ASSERT_EQ(ads.banner_requests().size(), 1u);
    // The tags travel with the request through load, so what the banner received can be checked
    // after the call.
    EXPECT_TRUE(ads.banner_requests()[0].settings.child_directed);
}

TEST_F(SimulatedAdsTest, RecordsEveryCallInOrder)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Automatic);
    (void)ads.is_supported();
    (void)ads.setup_admob();
    (void)ads.set_request_settings(child_tags());
    (void)ads.initialize();
    (void)ads.create_banner([&](Banner& banner) {
        (void)banner.set_adaptive_size();
        (void)banner.align_bottom_centre();
        (void)banner.load(ads.new_request());
        (void)banner.show();
    });
    // The third poll runs the banner callback, so the calls made inside it are logged after
    // create_banner. new_request comes before banner.load because it is evaluated as the argument
    // of load.
    polls(ads, 3);
    std::vector<std::string> expected {
        "is_supported",
        "setup_admob",
        "set_request_settings childDirected=true underAgeOfConsent=true",
        "initialize",
        "create_banner",
        "banner.set_adaptive_size",
        "banner.align_bottom_centre",
        "new_request childDirected=true underAgeOfConsent=true",
        "banner.load childDirected=true underAgeOfConsent=true",
        "banner.show",
    };
    EXPECT_EQ(ads.take_calls(), expected);
    // Taking the calls empties the log, so a later check sees only what happened since.
    EXPECT_TRUE(ads.take_calls().empty());
}

TEST_F(SimulatedAdsTest, ScriptedFailuresAreReturnedAndChangeNothing)
{
    SimulatedAds ads(AdsMode::Simulated, BannerDelivery::Manual);
    // Failures are keyed by the same call names that the call log uses, and the text given here
    // comes back as the error of that call.
    ads.set_failure("initialize", "service unavailable");
    ads.set_failure("interstitial.is_loaded", "internal error");
    auto initialized = ads.initialize();
    ASSERT_TRUE(initialized.is_error());
    EXPECT_EQ(initialized.error(), "service unavailable");
    Interstitial& interstitial = *ads.create_interstitial().value();
    EXPECT_TRUE(interstitial.is_loaded().is_error());

    ads.set_failure("banner.show", "no fill");
    Banner* banner = nullptr;
    (void)ads.create_banner([&](Banner& handed) { banner = &handed; });
    (void)ads.deliver_banner();
    EXPECT_TRUE(banner->show().is_error());
    // The failed show must leave the banner hidden. Once the failures are cleared, the same call
    // succeeds and changes the state.
    EXPECT_EQ(ads.banner_state(), BannerState::Hidden);
    ads.clear_failures();
    EXPECT_FALSE(banner->show().is_error());
    EXPECT_EQ(ads.banner_state(), BannerState::Shown);
}

TEST_F(SimulatedAdsTest, NoServiceModeSupportsNothing)
{
    SimulatedAds ads(AdsMode::None, BannerDelivery::Automatic);
    // The questions still succeed and answer false; only the calls that would set up or create
    // something return errors.
    EXPECT_FALSE(ads.is_supported().value());
    EXPECT_FALSE(ads.supports_admob().value());
    EXPECT_FALSE(ads.supports_interstitial().value());
    EXPECT_TRUE(ads.setup_admob().is_error());
    EXPECT_TRUE(ads.create_banner([](Banner&) { }).is_error());
    EXPECT_TRUE(ads.create_interstitial().is_error());
    polls(ads, 10);
    EXPECT_EQ(ads.banner_state_text(), "none");
    EXPECT_EQ(ads.state_line(), "interstitial=none requests=0 childDirected=false underAgeOfConsent=false");
}

}
}
