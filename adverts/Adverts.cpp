// Adverts: the start-up set-up, banner visibility, the full-screen advert and the ad-wait clip.
#include "adverts/Adverts.h"

namespace sc::app {

// Drives the platform's advertising service for a banner and a full-screen advert. start_up
// configures the service and asks for a banner, which arrives through a callback into
// on_banner_ready; from then on the visibility methods act on the stored _adView. The full-screen
// advert is created once and then reloaded after each dismissal. The ad-wait clip ties both
// together through ReadyAdOk, which decides at frame 2 whether the clip plays on to the advert or
// leaves. Service errors end in a debug line or are dropped, so callers get no result.
static constexpr char const* no_ad = " no ad present to change visibility of!";

Adverts::Adverts(AppRoot& root)
    : m_root(root)
{
}

void Adverts::start_up()
{
    auto& ads = m_root.platform().ads;
    // A lambda, so that the first failure leaves only this sequence and the steps after it still
    // run. An unsupported platform returns Empty, which logs nothing.
    auto set_up = [&]() -> ErrorOr {
        auto supported = ads.is_supported();
        if (supported.is_error())
            return Error { supported.error() };
        auto admob = supported.value() ? ads.supports_admob() : Result<bool>(false);
        if (admob.is_error())
            return Error { admob.error() };
        if (!supported.value() || !admob.value())
            return Empty {};
        if (auto r = ads.setup_admob(); r.is_error())
            return r;
        auto settings = ads.request_settings();
        if (settings.is_error())
            return Error { settings.error() };
        requestConfiguration = settings.value();
        // Only these two tags change; the other settings go back as the service gave them. They
        // are set before initialize and before the banner's first load.
        requestConfiguration.under_age_of_consent = true;
        requestConfiguration.child_directed = true;
        if (auto r = ads.set_request_settings(requestConfiguration); r.is_error())
            return r;
        if (auto r = ads.initialize(); r.is_error())
            return r;
        return ads.create_banner([this](Banner& banner) { on_banner_ready(banner); });
    };
    if (auto r = set_up(); r.is_error())
        m_root.debug(r.error());
    ReadyAdOk = 0;
    AdMob_setVisibility_F();
    AdMob__BanerBaene_installx();
}

void Adverts::on_banner_ready(Banner& banner)
{
    _adView = &banner;
    // The braced list makes all five calls, left to right, before the loop looks at a result, so
    // one failure doesn't stop the later calls.
    for (auto r : { banner.set_unit_id(m_root.settings().banner_unit_id), banner.set_adaptive_size(), banner.align_bottom_centre(),
             banner.load(m_root.platform().ads.new_request()), banner.show() })
        if (r.is_error())
            m_root.debug(r.error());
}

void Adverts::AdMob_setVisibility_T()
{
    m_banner_wanted = true;
    if (!_adView || _adView->show().is_error())
        m_root.debug(no_ad);
}

void Adverts::AdMob_setVisibility_F()
{
    m_banner_wanted = false;
    if (!_adView || _adView->hide().is_error())
        m_root.debug(no_ad);
}

void Adverts::AdMob__BanerBaene_installx()
{
    m_root.debug("loadInterstitial");
    auto& ads = m_root.platform().ads;
    auto supported = ads.is_supported();
    if (supported.is_error() || !supported.value())
        return;
    auto full_screen = ads.supports_interstitial();
    if (full_screen.is_error() || !full_screen.value())
        return;
    // Later calls skip this block and only load again, so the dismissal handler is set once per
    // advert object.
    if (!_interstitial) {
        auto created = ads.create_interstitial();
        if (created.is_error()) {
            m_root.debug(created.error());
            return;
        }
        _interstitial = created.value();
        if (auto r = _interstitial->set_unit_id(m_root.settings().interstitial_unit_id); r.is_error())
            m_root.debug(r.error());
        if (auto r = _interstitial->set_on_dismissed([this] { dismissedHandler(); }); r.is_error())
            m_root.debug(r.error());
    }
    if (auto r = _interstitial->load(ads.new_request()); r.is_error())
        m_root.debug(r.error());
}

void Adverts::dismissedHandler()
{
    if (!_interstitial)
        return;
    if (auto r = _interstitial->load(m_root.platform().ads.new_request()); r.is_error())
        m_root.debug(r.error());
}

void Adverts::AdMob_showPending()
{
    m_root.debug("showInterstitial");
    if (!_interstitial)
        return;
    auto loaded = _interstitial->is_loaded();
    if (loaded.is_error()) {
        m_root.debug(no_ad);
        return;
    }
    ErrorOr r = Empty {};
    // Sounds stop only when an advert is about to show; otherwise this call just requests one.
    if (loaded.value()) {
        m_root.cues().stop_all_sounds();
        r = _interstitial->show();
    } else {
        r = _interstitial->load(m_root.platform().ads.new_request());
    }
    if (r.is_error())
        m_root.debug(no_ad);
}

void Adverts::is_AdMob_showPending()
{
    if (!_interstitial)
        return;
    auto loaded = _interstitial->is_loaded();
    if (loaded.is_error())
        return;
    // Nothing here sets ReadyAdOk back, so the caller must clear it between checks.
    if (loaded.value())
        ReadyAdOk = 111;
    else
        (void)_interstitial->load(m_root.platform().ads.new_request());
}

// The ad-wait clip checks at its frame 2, shows the advert at 18 and the banner again at 48.
void Adverts::install(AppRoot& root)
{
    root.fields().add("ReadyAdOk", ReadyAdOk);
    static constexpr char const* wait_clip = "SymbolWitePcopy2_106";
    auto& lib = root.lib();
    lib.bind_frame_action(wait_clip, 2, [this](Clip& clip) {
        is_AdMob_showPending();
        if (ReadyAdOk != 111)
            clip.go_to_label("EXitPanelWait", Playback::Stop);
        else
            AdMob_setVisibility_F();
        // Cleared after use: a 111 left over would let the next pass play on with no advert
        // loaded.
        ReadyAdOk = 0;
    });
    lib.bind_frame_action(wait_clip, 18, [this](Clip&) { AdMob_showPending(); });
    lib.bind_frame_action(wait_clip, 48, [this](Clip& clip) {
        clip.stop();
        AdMob_setVisibility_T();
    });
}

}
