// The simulated advertising service, the one the desktop window and the web page run with: scriptable, records
// every call and every request with its tags, and keeps the state that the headless driver prints and the window
// and the page draw placeholders from.
#pragma once

#include "platform/Ads.h"
#include "platform/AdsChoice.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sc {

enum class BannerState {
    None, // not handed over yet
    Shown,
    Hidden,
};

enum class InterstitialState {
    None,
    Loading,
    Loaded,
    Showing,
};

class SimulatedAds final : public AdService {
public:
    static constexpr int banner_delay_polls = 3;
    static constexpr int interstitial_load_polls = 5;

    SimulatedAds(AdsMode mode, BannerDelivery delivery);
    ~SimulatedAds() override;

    Result<bool> is_supported() override;
    Result<bool> supports_admob() override;
    ErrorOr setup_admob() override;
    Result<AdRequestSettings> request_settings() override;
    ErrorOr set_request_settings(AdRequestSettings settings) override;
    ErrorOr initialize() override;
    AdRequest new_request() override;
    ErrorOr create_banner(std::function<void(Banner&)> on_ready) override;
    Result<bool> supports_interstitial() override;
    Result<Interstitial*> create_interstitial() override;
    void poll() override;
    Due poll_due() const override;

    // Scripting. deliver_banner() hands the banner over at once (call it between ticks, where poll() runs);
    // dismiss() closes the showing advert and reports the dismissal on the next poll.
    ErrorOr deliver_banner();
    ErrorOr dismiss();
    // Makes every later call of this operation fail with the message ("initialize", "banner.show", ...).
    void set_failure(std::string const& operation, std::string message);
    void clear_failures() { m_failures.clear(); }

    // What can be seen.
    BannerState banner_state() const { return m_banner_state; }
    bool banner_visible() const { return m_banner_state == BannerState::Shown; }
    InterstitialState interstitial_state() const { return m_interstitial_state; }
    bool interstitial_showing() const { return m_interstitial_state == InterstitialState::Showing; }
    // "none", "shown" or "hidden".
    std::string banner_state_text() const;
    // "interstitial=none|loading|loaded|showing requests=N childDirected=B underAgeOfConsent=B": the full-screen
    // advert's state, how many requests it was loaded with, and the tags of the last of them.
    std::string state_line() const;

    // What was asked, in order: one entry per call, e.g. "banner.load childDirected=true underAgeOfConsent=true".
    std::vector<std::string> const& calls() const { return m_calls; }
    std::vector<std::string> take_calls() { return std::exchange(m_calls, {}); }
    std::vector<AdRequest> const& banner_requests() const { return m_banner_requests; }
    std::vector<AdRequest> const& interstitial_requests() const { return m_interstitial_requests; }
    std::string const& banner_unit_id() const { return m_banner_unit_id; }
    std::string const& interstitial_unit_id() const { return m_interstitial_unit_id; }

private:
    class SimulatedBanner;
    class SimulatedInterstitial;

    // Records the call and says whether it fails.
    std::optional<Error> enter(std::string const& operation, std::string const& details = {});
    ErrorOr enter_action(std::string const& operation, std::string const& details = {});
    static std::string tags_text(AdRequestSettings const& settings);
    void hand_over_banner();

    AdsMode m_mode;
    BannerDelivery m_delivery;
    AdRequestSettings m_settings;
    std::map<std::string, std::string> m_failures;
    std::vector<std::string> m_calls;

    std::unique_ptr<SimulatedBanner> m_banner;
    std::function<void(Banner&)> m_on_banner_ready;
    bool m_banner_requested { false };
    int m_banner_countdown { 0 };
    BannerState m_banner_state { BannerState::None };
    std::vector<AdRequest> m_banner_requests;
    std::string m_banner_unit_id;

    std::unique_ptr<SimulatedInterstitial> m_interstitial;
    InterstitialState m_interstitial_state { InterstitialState::None };
    int m_load_countdown { 0 };
    bool m_dismissal_pending { false };
    std::function<void()> m_on_dismissed;
    std::vector<AdRequest> m_interstitial_requests;
    std::string m_interstitial_unit_id;
};

}
