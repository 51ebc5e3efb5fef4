// The advertising service as the app uses it: the start-up set-up with child-directed tags, banner visibility,
// the full-screen advert and the ad-wait clip of the closing screens. No failure of the service reaches the
// child: it becomes a debug line.
#pragma once

#include "platform/Ads.h"
#include "spine/AppRoot.h"

namespace sc::app {

class Adverts final : public Module {
public:
    explicit Adverts(AppRoot&);
    // Binds the ad-wait clip's frame actions and registers ReadyAdOk.
    void install(AppRoot&) override;

    // The start-up frame's set-up: the service, the banner, the full-screen advert; hides the banner.
    void start_up();
    void AdMob_setVisibility_T();
    void AdMob_setVisibility_F();
    // Whether the app last asked for the banner to be shown (whether or not a banner has arrived).
    bool banner_wanted() const { return m_banner_wanted; }
    void AdMob__BanerBaene_installx();
    void dismissedHandler();
    void AdMob_showPending();
    void is_AdMob_showPending();

private:
    void on_banner_ready(Banner&);

    AppRoot& m_root;
    Banner* _adView { nullptr };
    Interstitial* _interstitial { nullptr };
    AdRequestSettings requestConfiguration;
    int ReadyAdOk { 0 };
    bool m_banner_wanted { false };
};

}
