// The exit panel: asks before the app quits, shows three promotions fetched from the promotion server and
// links to the maker's developer page. One class serves both variants; they differ only in what "no" does.
#pragma once

#include "engine/Clip.h"
#include "engine/Image.h"
#include "platform/Http.h"
#include "spine/Module.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sc {
class TextField;
}

namespace sc::app {

class AppRoot;
class Adverts;
class Gate;

// Where a slot's picture stands: loading (from set-up or a retry), shown, or failed with the error message.
enum class PictureState { Loading, Shown, Failed };

enum class PanelVariant {
    BannerStaysHidden, // Symbol3copy27_59, over the home screen
    BannerBackOnNo,    // Symbol3copy16_108, over menu 2, which shows the banner
};

// The infoBox line for a picture load's progress.
std::string progress_message(uint64_t loaded, uint64_t total);

class ExitPanel final : public Clip {
public:
    static constexpr int slot_count = 3;

    ExitPanel(TimelineRef, Library*, PanelVariant, Adverts&, Gate&);
    ~ExitPanel() override;

    PanelVariant variant() const { return m_variant; }

    // The entry action of the panel's own frame 2.
    void set_up();

    // Handlers; slots are numbered 1 to 3, as the children and handler names are.
    void fl_CloseWindoww1();
    void fl_CloseWindowwn1();
    void fl_GoogolePlayButton2();
    void completeHandler_xxd(int slot, std::string const& body);
    void debug_text_failed(int slot, std::string const& message);
    void fl_ClickToGoToWebPage(int slot);
    void doLoadAx(int slot);
    void updateInfoAx(int slot, uint64_t loaded, uint64_t total);
    void loadingErrorAx(int slot, std::string const& message);
    void doneLoadAx(int slot, ImageRef const& image);

    // A slot's picture loader: fetches the slot's picture and reports to the panel while it listens.
    class PictureLoader;

    // Slot n holds url_xxd<n>, loadit_xxd<n>, loader<n>Ax and image<n>Ax.
    struct Slot {
        std::string url_xxd;
        // The whole text the slot's fetch received, as plain text: what a tap opens. The field shows it shortened.
        std::string address;
        std::shared_ptr<HttpRequest> loadit_xxd;
        std::unique_ptr<PictureLoader> loaderAx;
        ImageRef imageAx;
        PictureState picture { PictureState::Loading };
    };
    Slot const& slot(int n) const { return m_slots.at(static_cast<size_t>(n - 1)); }

private:
    AppRoot* app();
    Slot& slot_ref(int n) { return m_slots.at(static_cast<size_t>(n - 1)); }
    TextField* text_child(std::string const& name);
    std::string resource(std::string const& path);
    void show_info(std::string const& text);
    // Opens an address in the browser once a grown-up passed the gate, unless the panel opened one less than a
    // second ago (on the stage's clock); `what` names the opener in debug lines.
    void open_in_browser(std::string const& address, std::string const& what);
    void open_now(std::string const& address, std::string const& what);

    PanelVariant m_variant;
    Adverts& m_adverts;
    Gate& m_gate;
    std::array<Slot, slot_count> m_slots;
    // The stage tick of the last open; none yet.
    std::optional<uint64_t> m_last_open_tick;
    // Loaders dropped from their slots; kept until the panel goes, as one may be reporting when it is dropped.
    std::vector<std::unique_ptr<PictureLoader>> m_retired;
};

// The exit panel's service: binds the panel class and its set-up to both panel symbols, which the home screen and
// menu 2 place (the shell shows them).
class ExitPanelService final : public Module {
public:
    ExitPanelService(Adverts&, Gate&);
    void install(AppRoot&) override;

private:
    Adverts& m_adverts;
    Gate& m_gate;
};

}
