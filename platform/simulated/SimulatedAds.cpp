// The simulated advertising service.
#include "platform/simulated/SimulatedAds.h"

namespace sc {

// Plays an advertising service from counters and flags. Calls that can fail are logged first and
// then checked against the scripted failures, so a refused call still appears in calls(). Time
// passes only in poll(), which counts down the advert's load and the automatic banner and reports
// a dismissal. The app asks for the banner with create_banner() and receives it through the
// callback; the interstitial is returned at once, and needs load(), enough polls and show() before
// dismiss() accepts it.
class SimulatedAds::SimulatedBanner final : public Banner {
public:
    explicit SimulatedBanner(SimulatedAds& service)
        : m_service(service)
    {
    }

    ErrorOr set_unit_id(std::string const& unit_id) override
    {
        auto result = m_service.enter_action("banner.set_unit_id", unit_id);
        if (!result.is_error())
            m_service.m_banner_unit_id = unit_id;
        return result;
    }
    ErrorOr set_adaptive_size() override { return m_service.enter_action("banner.set_adaptive_size"); }
    ErrorOr align_bottom_centre() override { return m_service.enter_action("banner.align_bottom_centre"); }
    ErrorOr load(AdRequest const& request) override
    {
        auto result = m_service.enter_action("banner.load", tags_text(request.settings));
        if (!result.is_error())
            m_service.m_banner_requests.push_back(request);
        return result;
    }
    ErrorOr show() override
    {
        auto result = m_service.enter_action("banner.show");
        if (!result.is_error())
            m_service.m_banner_state = BannerState::Shown;
        return result;
    }
    ErrorOr hide() override
    {
        auto result = m_service.enter_action("banner.hide");
        if (!result.is_error())
            m_service.m_banner_state = BannerState::Hidden;
        return result;
    }

private:
    SimulatedAds& m_service;
};

class SimulatedAds::SimulatedInterstitial final : public Interstitial {
public:
    explicit SimulatedInterstitial(SimulatedAds& service)
        : m_service(service)
    {
    }

    ErrorOr set_unit_id(std::string const& unit_id) override
    {
        auto result = m_service.enter_action("interstitial.set_unit_id", unit_id);
        if (!result.is_error())
            m_service.m_interstitial_unit_id = unit_id;
        return result;
    }
    ErrorOr set_on_dismissed(std::function<void()> on_dismissed) override
    {
        auto result = m_service.enter_action("interstitial.set_on_dismissed");
        if (!result.is_error())
            m_service.m_on_dismissed = std::move(on_dismissed);
        return result;
    }
    ErrorOr load(AdRequest const& request) override
    {
        auto result = m_service.enter_action("interstitial.load", tags_text(request.settings));
        if (result.is_error())
            return result;
        // A load while showing is logged in calls() but not added to the requests. A load while
        // Loading or Loaded starts the countdown afresh, so is_loaded() answers false again until
        // five more polls have passed.
        if (m_service.m_interstitial_state == InterstitialState::Showing)
            return Error { "a full-screen advert is showing" };
        m_service.m_interstitial_requests.push_back(request);
        m_service.m_interstitial_state = InterstitialState::Loading;
        m_service.m_load_countdown = interstitial_load_polls;
        return result;
    }
    Result<bool> is_loaded() override
    {
        if (auto error = m_service.enter("interstitial.is_loaded"))
            return *error;
        return m_service.m_interstitial_state == InterstitialState::Loaded;
    }
    ErrorOr show() override
    {
        auto result = m_service.enter_action("interstitial.show");
        if (result.is_error())
            return result;
        // One load pays for one show: a second show() without another load() fails here.
        if (m_service.m_interstitial_state != InterstitialState::Loaded)
            return Error { "no full-screen advert is loaded" };
        m_service.m_interstitial_state = InterstitialState::Showing;
        return result;
    }

private:
    SimulatedAds& m_service;
};

SimulatedAds::SimulatedAds(AdsMode mode, BannerDelivery delivery)
    : m_mode(mode)
    , m_delivery(delivery)
{
}

// Defined here because the unique_ptr members need the complete SimulatedBanner and
// SimulatedInterstitial to destroy them, and the header only declares those classes.
SimulatedAds::~SimulatedAds() = default;

std::optional<Error> SimulatedAds::enter(std::string const& operation, std::string const& details)
{
    m_calls.push_back(details.empty() ? operation : operation + " " + details);
    // Failures are looked up by the bare operation name, so one set for "banner.load" matches
    // whatever tags were logged with the call. It stays in force until clear_failures().
    if (auto it = m_failures.find(operation); it != m_failures.end())
        return Error { it->second };
    return std::nullopt;
}

ErrorOr SimulatedAds::enter_action(std::string const& operation, std::string const& details)
{
    if (auto error = enter(operation, details))
        return *error;
    return Empty {};
}

std::string SimulatedAds::tags_text(AdRequestSettings const& settings)
{
    return std::string("childDirected=") + (settings.child_directed ? "true" : "false")
        + " underAgeOfConsent=" + (settings.under_age_of_consent ? "true" : "false");
}

void SimulatedAds::set_failure(std::string const& operation, std::string message)
{
    m_failures[operation] = std::move(message);
}

static Error not_available() { return Error { "no advertising service on this device" }; }

Result<bool> SimulatedAds::is_supported()
{
    if (auto error = enter("is_supported"))
        return *error;
    // Without a service this answers false and is no error; the setup calls below fail with
    // not_available() instead.
    return m_mode == AdsMode::Simulated;
}

Result<bool> SimulatedAds::supports_admob()
{
    if (auto error = enter("supports_admob"))
        return *error;
    return m_mode == AdsMode::Simulated;
}

ErrorOr SimulatedAds::setup_admob()
{
    if (auto error = enter("setup_admob"))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    return Empty {};
}

Result<AdRequestSettings> SimulatedAds::request_settings()
{
    if (auto error = enter("request_settings"))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    return m_settings;
}

ErrorOr SimulatedAds::set_request_settings(AdRequestSettings settings)
{
    if (auto error = enter("set_request_settings", tags_text(settings)))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    m_settings = settings;
    return Empty {};
}

ErrorOr SimulatedAds::initialize()
{
    if (auto error = enter("initialize"))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    return Empty {};
}

// The return type has no room for an error, so this skips enter(): scripted failures do not apply,
// and it works in AdsMode::None too.
AdRequest SimulatedAds::new_request()
{
    m_calls.push_back("new_request " + tags_text(m_settings));
    return AdRequest { m_settings };
}

ErrorOr SimulatedAds::create_banner(std::function<void(Banner&)> on_ready)
{
    if (auto error = enter("create_banner"))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    // Tests the request, not the object, so a second call is refused even while the first banner
    // is still on its way.
    if (m_banner_requested)
        return Error { "the banner was already created" };
    m_banner_requested = true;
    m_on_banner_ready = std::move(on_ready);
    // With any other delivery the countdown stays 0 and poll() never hands the banner over;
    // deliver_banner() has to.
    if (m_delivery == BannerDelivery::Automatic)
        m_banner_countdown = banner_delay_polls;
    return Empty {};
}

Result<bool> SimulatedAds::supports_interstitial()
{
    if (auto error = enter("supports_interstitial"))
        return *error;
    return m_mode == AdsMode::Simulated;
}

Result<Interstitial*> SimulatedAds::create_interstitial()
{
    if (auto error = enter("create_interstitial"))
        return *error;
    if (m_mode == AdsMode::None)
        return not_available();
    // Later calls return the same object, with its unit id and load state. The service owns it, so
    // the pointer is good only as long as the service lives.
    if (!m_interstitial)
        m_interstitial = std::make_unique<SimulatedInterstitial>(*this);
    return static_cast<Interstitial*>(m_interstitial.get());
}

void SimulatedAds::hand_over_banner()
{
    m_banner_countdown = 0;
    m_banner = std::make_unique<SimulatedBanner>(*this);
    // Set before the callback runs, so that a show() made inside it is not overwritten.
    m_banner_state = BannerState::Hidden;
    // Moved out first, so the callback runs from a local and the member is already empty while it
    // does.
    auto on_ready = std::move(m_on_banner_ready);
    m_on_banner_ready = nullptr;
    if (on_ready)
        on_ready(*m_banner);
}

void SimulatedAds::poll()
{
    // The countdown goes before the handlers, so a load() made by the dismissal handler below is
    // not counted in this poll: it starts at 5 and reaches Loaded on the fifth poll after this
    // one.
    if (m_interstitial_state == InterstitialState::Loading && --m_load_countdown <= 0)
        m_interstitial_state = InterstitialState::Loaded;
    // Starts at 3 and fires once, on the third poll after create_banner(); at 0 the first test
    // stops the counting.
    bool banner_due = m_banner_countdown > 0 && --m_banner_countdown == 0 && !m_banner;
    bool dismissal_due = std::exchange(m_dismissal_pending, false);

    if (dismissal_due && m_on_dismissed) {
        // Called through a copy, because the handler may call set_on_dismissed() and replace the
        // function while it runs.
        auto on_dismissed = m_on_dismissed;
        on_dismissed();
    }
    if (banner_due)
        hand_over_banner();
}

ErrorOr SimulatedAds::deliver_banner()
{
    if (!m_banner_requested)
        return Error { "no banner was asked for" };
    if (m_banner)
        return Error { "the banner was already handed over" };
    hand_over_banner();
    return Empty {};
}

ErrorOr SimulatedAds::dismiss()
{
    if (m_interstitial_state != InterstitialState::Showing)
        return Error { "no full-screen advert is showing" };
    // The state is None at once while the handler waits for poll(), so a new load() is accepted
    // even before the app hears of the dismissal.
    m_interstitial_state = InterstitialState::None;
    m_dismissal_pending = true;
    return Empty {};
}

std::string SimulatedAds::banner_state_text() const
{
    switch (m_banner_state) {
    case BannerState::None:
        return "none";
    case BannerState::Shown:
        return "shown";
    case BannerState::Hidden:
        return "hidden";
    }
    return "none";
}

std::string SimulatedAds::state_line() const
{
    char const* state = "none";
    switch (m_interstitial_state) {
    case InterstitialState::None:
        state = "none";
        break;
    case InterstitialState::Loading:
        state = "loading";
        break;
    case InterstitialState::Loaded:
        state = "loaded";
        break;
    case InterstitialState::Showing:
        state = "showing";
        break;
    }
    // Before the first accepted load the line shows the tags of default settings.
    AdRequestSettings last;
    if (!m_interstitial_requests.empty())
        last = m_interstitial_requests.back().settings;
    return std::string("interstitial=") + state + " requests=" + std::to_string(m_interstitial_requests.size()) + " "
        + tags_text(last);
}

}

namespace sc {

Due SimulatedAds::poll_due() const
{
    // The countdowns are counted in polls.
    bool counting = m_interstitial_state == InterstitialState::Loading || m_banner_countdown > 0 || m_dismissal_pending;
    return counting ? Due::every_poll() : Due::never();
}

}
