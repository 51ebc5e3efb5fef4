// The exit panel: set-up, yes and no, the developer page, the three text fetches and picture loads.
#include "exitpanel/ExitPanel.h"
#include "engine/Bitmap.h"
#include "engine/Debug.h"
#include "engine/Library.h"
#include "engine/TextField.h"
#include "platform/Address.h"
#include "adverts/Adverts.h"
#include "gate/Gate.h"
#include "richtext/Addresses.h"
#include "richtext/RichText.h"
#include "spine/AppRoot.h"
#include "spine/Names.h"

#include <algorithm>
#include <cmath>

namespace sc::app {

namespace {

// Runs from the entry action of the panel's frame 2: set_up hides the panel, wires its children by
// name and starts a text fetch and a picture load for each slot. Replies arrive through callbacks
// that hold the panel weakly. A text becomes the slot's address and its shortened field; a picture
// becomes a bitmap laid over the placeholder. A tap on either goes through fl_ClickToGoToWebPage,
// then the gate, then open_now. The service at the end ties the class and set_up to both symbols.
constexpr char const* message_set_up = "Click the arrow button to load an image.";
constexpr char const* message_loading = "Loading starts...";
constexpr char const* message_error = "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// What a slot's text may ask for: the slot's row is small.
RichTextLimits const slot_text_limits { .max_visible_chars = 150, .min_size = 8, .max_size = 20 };

// Shrinks a slot's text (its field size and any sizes its markup gave) until its longest word and its lines
// fit the field's box. The app has no font metrics, so widths are estimated from an average glyph width.
void fit_to_box(TextField& field, std::vector<TextRun>& runs)
{
    constexpr double glyph_width = 0.56; // of the size, for the app's fonts; on the generous side
    constexpr double line_height = 1.25;
    constexpr double smallest = 7;
    double base = field.style().size;
    Rect box = field.box();
    // Negated comparisons make a NaN leave the text alone too, as zero and negative sizes do.
    if (!(base > 0) || !(box.width() > 0) || !(box.height() > 0))
        return;
    // Widths at the artwork's size: of each paragraph, of the longest word, and the largest size asked for.
    std::vector<double> paragraphs { 0 };
    double word = 0, longest = 0, largest = base;
    for (auto const& run : runs) {
        double size = run.size.value_or(base);
        largest = std::max(largest, size);
        for (unsigned char c : run.text) {
            if ((c & 0xC0) == 0x80)
                continue; // inside a character
            if (c == '\n') {
                paragraphs.push_back(0);
                word = 0;
                continue;
            }
            // Ten letters at size 16 come to 89.6. In a box 80 wide with room for the line's
            // height, the loop below settles at scale 0.85, where they take 76.16.
            double w = glyph_width * size;
            paragraphs.back() += w;
            word = c == ' ' ? 0 : word + w;
            longest = std::max(longest, word);
        }
    }
    double scale = 1;
    // A base size of 7 or less never enters the loop, so such a text keeps its sizes.
    for (; scale * base > smallest; scale -= 0.05) {
        // Every paragraph counts for at least one line, since an empty one still takes up height.
        // Line height follows the largest size in use, so mixed sizes are judged by the tallest.
        double lines = 0;
        for (double p : paragraphs)
            lines += std::max(1.0, std::ceil(p * scale / box.width()));
        if (longest * scale <= box.width() && lines * line_height * largest * scale <= box.height())
            break;
    }
    if (scale >= 1)
        return;
    auto style = field.style();
    style.size = base * scale;
    field.set_style(style);
    // Runs without a size of their own follow the field's style, changed above; the others need
    // the same factor to keep their proportion to it.
    for (auto& run : runs)
        if (run.size)
            run.size = *run.size * scale;
}

}

// Whole kilobytes, rounded down: 1536 of 4096 bytes reads "Loading: 1 KB of 4 KB.", and a total
// below 1024 bytes reads as 0 KB.
std::string progress_message(uint64_t loaded, uint64_t total)
{
    return "Loading: " + std::to_string(loaded / 1024) + " KB of " + std::to_string(total / 1024) + " KB.";
}

// The panel owns its loaders through its slots, so a loader holds the panel weakly; a strong
// reference would keep both alive for good.
class ExitPanel::PictureLoader {
public:
    // shared_from_this needs a panel already owned by a shared_ptr, so a loader can be made in
    // set_up but not in the panel's constructor.
    PictureLoader(ExitPanel& panel, int slot)
        : m_panel(std::static_pointer_cast<ExitPanel>(panel.shared_from_this()))
        , m_slot(slot)
    {
    }

    // Starts the load, or starts it over: a load still running is cancelled and reports nothing more.
    void load(Http& http, std::string const& url)
    {
        if (m_request)
            m_request->cancel();
        ImageCallbacks callbacks;
        callbacks.on_progress = [this](uint64_t loaded, uint64_t total) {
            if (auto panel = listener())
                panel->updateInfoAx(m_slot, loaded, total);
        };
        callbacks.on_complete = [this](ImageRef image) {
            if (auto panel = listener())
                panel->doneLoadAx(m_slot, image);
        };
        callbacks.on_error = [this](std::string message) {
            if (auto panel = listener())
                panel->loadingErrorAx(m_slot, message);
        };
        // A cancelled request never reports, and the loader cancels its request before it goes: `this` is
        // alive whenever one of these runs.
        m_request = http.fetch_image(url, std::move(callbacks));
    }

    // Reports that arrive while this is off are dropped, not kept for later.
    void set_listening(bool on) { m_listening = on; }

    ~PictureLoader()
    {
        if (m_request)
            m_request->cancel();
    }

private:
    std::shared_ptr<ExitPanel> listener() const { return m_listening ? m_panel.lock() : nullptr; }

    std::weak_ptr<ExitPanel> m_panel;
    int m_slot;
    bool m_listening { false };
    std::shared_ptr<HttpRequest> m_request;
};

// Adverts and gate are kept as references and must outlive the panel. Anything that needs the
// parent or shared_from_this waits for set_up.
ExitPanel::ExitPanel(TimelineRef timeline, Library* library, PanelVariant variant, Adverts& adverts, Gate& gate)
    : Clip(std::move(timeline), library)
    , m_variant(variant)
    , m_adverts(adverts)
    , m_gate(gate)
{
}

// Only the text fetches need cancelling here: the picture loaders, in slots or retired, cancel
// their own requests when the members are destroyed.
ExitPanel::~ExitPanel()
{
    for (auto& s : m_slots)
        if (s.loadit_xxd)
            s.loadit_xxd->cancel();
}

// Looks at the direct parent only, so the result is null while the panel is off the root or nested
// deeper; callers check for that before using it.
AppRoot* ExitPanel::app()
{
    auto* root = dynamic_cast<AppRoot*>(parent());
    if (!root)
        content_defect(*this, "the exit panel '" + name() + "' is not placed on the root timeline");
    return root;
}

// The kind is checked first because the cast below is unchecked.
TextField* ExitPanel::text_child(std::string const& name)
{
    auto& o = require_child(*this, name);
    if (o.kind() != ObjectKind::Text) {
        content_defect(*this, "object '" + name + "' of the exit panel is not a text field");
        return nullptr;
    }
    return static_cast<TextField*>(&o);
}

std::string ExitPanel::resource(std::string const& path)
{
    auto* root = app();
    std::string base = root ? root->settings().promo_base : std::string();
    // Paths passed in start with a slash, so trailing ones are taken off the base to leave exactly
    // one between them.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

// The three slots share this one line, so the latest message replaces whatever another slot wrote.
void ExitPanel::show_info(std::string const& text)
{
    if (auto* info = text_child("infoBox"))
        info->set_text(text);
}

void ExitPanel::set_up()
{
    auto* root = app();
    if (!root)
        return;
    Http& http = root->platform().http;
    auto self = std::static_pointer_cast<ExitPanel>(shared_from_this());
    std::weak_ptr<ExitPanel> weak = self;
    // Wraps a handler as a listener. The listeners sit on the panel's own children, so a strong
    // reference here would form a cycle and the panel would never be freed.
    auto with_panel = [weak](auto fn) {
        return [weak, fn](Event&) {
            if (auto panel = weak.lock())
                fn(*panel);
        };
    };

    require_child(*this, "ourApps1").add_listener(EventType::PointerUp, "fl_GoogolePlayButton2",
        with_panel([](ExitPanel& p) { p.fl_GoogolePlayButton2(); }));
    stop();
    set_visible(false);
    require_clip(*this, "playHand").stop();
    require_child(*this, "button_yes").add_listener(EventType::PointerDown, "fl_CloseWindoww1",
        with_panel([](ExitPanel& p) { p.fl_CloseWindoww1(); }));
    require_child(*this, "button_No").add_listener(EventType::PointerDown, "fl_CloseWindowwn1",
        with_panel([](ExitPanel& p) { p.fl_CloseWindowwn1(); }));

    for (int n = 1; n <= slot_count; ++n) {
        auto& s = slot_ref(n);
        s.url_xxd = resource(numbered("/drive/", n, ".txt"));
        // If set_up runs again, the earlier fetch is dropped and its address cleared, so a tap
        // opens nothing until the new text arrives.
        if (s.loadit_xxd)
            s.loadit_xxd->cancel();
        s.address.clear();
        HttpCallbacks callbacks;
        callbacks.on_complete = [weak, n](std::string body) {
            if (auto panel = weak.lock())
                panel->completeHandler_xxd(n, body);
        };
        callbacks.on_error = [weak, n](std::string message) {
            if (auto panel = weak.lock())
                panel->debug_text_failed(n, message);
        };
        s.loadit_xxd = http.fetch(s.url_xxd, std::move(callbacks));
    }

    for (int n = 1; n <= slot_count; ++n)
        require_child(*this, numbered("demo", n, "Ax")).add_listener(EventType::PointerDown, numbered("fl_ClickToGoToWebPage", n),
            with_panel([n](ExitPanel& p) { p.fl_ClickToGoToWebPage(n); }));

    for (int n = 1; n <= slot_count; ++n) {
        auto& s = slot_ref(n);
        s.picture = PictureState::Loading;
        // Replacing a loader from an earlier set-up destroys it, which cancels its request.
        s.loaderAx = std::make_unique<PictureLoader>(*this, n);
        s.loaderAx->load(http, resource(numbered("/drive/", n, ".jpg")));
        // Turned on after load() returns, so only reports delivered later reach the panel.
        s.loaderAx->set_listening(true);
        require_child(*this, numbered("btnLoad", n, "Ax")).add_listener(EventType::Click, numbered("doLoad", n, "Ax"),
            with_panel([n](ExitPanel& p) { p.doLoadAx(n); }));
        show_info(message_set_up);
    }
}

void ExitPanel::fl_CloseWindoww1()
{
    if (auto* root = app())
        root->platform().app_control.quit();
}

// The panel is hidden, not removed, so its texts and pictures stay for the next showing. Its two
// clips go back to frame 1 and wait there.
void ExitPanel::fl_CloseWindowwn1()
{
    set_visible(false);
    require_clip(*this, "playHand").go_to(1, Playback::Stop);
    require_clip(*this, "boyMovie").go_to(1, Playback::Stop);
    if (m_variant == PanelVariant::BannerBackOnNo)
        m_adverts.AdMob_setVisibility_T();
}

void ExitPanel::fl_GoogolePlayButton2()
{
    auto* root = app();
    if (!root)
        return;
    open_in_browser(developer_page_address(root->settings().store_host, root->settings().developer_id), "the developer page");
}

void ExitPanel::open_in_browser(std::string const& address, std::string const& what)
{
    // The gate may keep this callback until its task is solved, and the panel may be gone by then.
    // With the gate disabled it runs at once; if the gate is already showing, the request is
    // dropped.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    m_gate.ask([weak, address, what] {
        if (auto panel = weak.lock())
            static_cast<ExitPanel&>(*panel).open_now(address, what);
    });
}

void ExitPanel::open_now(std::string const& address, std::string const& what)
{
    auto* root = app();
    if (!root)
        return;
    auto& stage = root->context().stage;
    uint64_t now = stage.tick_count();
    // At 30 frames a second, an open at tick 100 blocks ticks 101 to 129 and allows 130. The
    // minimum of 1 covers a frame rate of 0.
    uint64_t second = static_cast<uint64_t>(std::max(1, stage.size().fps));
    if (m_last_open_tick && now - *m_last_open_tick < second)
        return; // a second tap of a quick series: the browser is already on its way
    if (auto opened = root->platform().browser.open(address); opened.is_error()) {
        root->debug("exit panel: " + what + " was not opened: " + printable_excerpt(opened.error()));
        return;
    }
    // Recorded only after a successful open, so a failed one can be tried again at once.
    m_last_open_tick = now;
}

void ExitPanel::completeHandler_xxd(int slot, std::string const& body)
{
    // The whole text, for the tap: only what the field shows is held to the slot's length.
    auto whole = slot_text_limits;
    // A visible character takes at least one byte of input, so this limit shortens nothing that
    // the input limit lets through.
    whole.max_visible_chars = whole.max_input_bytes;
    slot_ref(slot).address = plain_text_of(read_rich_text(body, whole));
    if (auto* field = text_child(numbered("textA", slot))) {
        // Read a second time at the slot's own limit; the runs are fitted before being handed to
        // the field, since fitting changes their sizes.
        auto runs = read_rich_text(body, slot_text_limits);
        fit_to_box(*field, runs);
        field->set_runs(std::move(runs));
    }
}

void ExitPanel::fl_ClickToGoToWebPage(int slot)
{
    // The address is empty until the slot's text has arrived, and stays so if the fetch fails; a
    // tap then does nothing.
    auto* root = app();
    auto const& address = slot_ref(slot).address;
    if (!root || address.empty())
        return;
    // The text comes from the server and may be any wording, so it is checked before a grown-up is
    // asked to pass the gate.
    if (!is_web_address(address)) {
        root->debug("exit panel: slot " + std::to_string(slot) + " shows no web address, nothing opened: \""
            + printable_excerpt(address) + "\"");
        return;
    }
    open_in_browser(address, "slot " + std::to_string(slot));
}

void ExitPanel::debug_text_failed(int slot, std::string const& message)
{
    if (auto* root = app())
        root->debug("exit panel: text " + std::to_string(slot) + " failed: " + printable_excerpt(message, 160));
}

void ExitPanel::doLoadAx(int slot)
{
    auto* root = app();
    auto& s = slot_ref(slot);
    // Once the picture has arrived the loader is gone and the arrow does nothing.
    if (!root || !s.loaderAx)
        return;
    s.picture = PictureState::Loading;
    // The same loader is reused, so a load still running from set_up is cancelled first and cannot
    // report over this one.
    s.loaderAx->load(root->platform().http, resource(numbered("/drive/", slot, ".jpg")));
    show_info(message_loading);
    auto& arrow = require_child(*this, numbered("btnLoad", slot, "Ax"));
    // Removal goes by the name given in set_up, so the two must match. With the arrow also hidden,
    // a slot gets one manual load per set-up.
    arrow.remove_listener(EventType::Click, numbered("doLoad", slot, "Ax"));
    arrow.set_visible(false);
}

void ExitPanel::updateInfoAx(int, uint64_t loaded, uint64_t total) { show_info(progress_message(loaded, total)); }

// Also called by doneLoadAx for a picture without pixels, so both kinds of failure end in the same
// state and message.
void ExitPanel::loadingErrorAx(int slot, std::string const& message)
{
    if (auto* root = app())
        root->debug("exit panel: picture " + std::to_string(slot) + " failed: " + printable_excerpt(message, 160));
    slot_ref(slot).picture = PictureState::Failed;
    show_info(message_error);
}

void ExitPanel::doneLoadAx(int slot, ImageRef const& image)
{
    auto& s = slot_ref(slot);
    // The scales below divide by width and height, so an empty picture has to leave here.
    if (!image || image->width <= 0 || image->height <= 0) {
        loadingErrorAx(slot, "the picture has no pixels");
        return;
    }
    s.imageAx = image;
    s.picture = PictureState::Shown;
    auto bitmap = Bitmap::create(image);
    bitmap->set_name(numbered("image", slot, "Ax"));
    // A tap on the picture opens the slot's address, as a tap on the placeholder it covers does.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    bitmap->add_listener(EventType::PointerDown, numbered("fl_ClickToGoToWebPage", slot), [weak, slot](Event&) {
        if (auto panel = weak.lock())
            static_cast<ExitPanel&>(*panel).fl_ClickToGoToWebPage(slot);
    });
    add_child(bitmap);
    Rect box = require_child(*this, numbered("demo", slot, "Ax")).bounds_in_parent();
    bitmap->set_position({ box.min_x, box.min_y });
    // Each axis is scaled on its own to fill the placeholder: a picture 400 wide over a box 200
    // wide gets 0.5, whatever the height gets. Proportions can therefore change.
    bitmap->set_scale_x(box.width() / image->width);
    bitmap->set_scale_y(box.height() / image->height);
    // Progress or errors after this point would write over a finished slot, so the loader is
    // silenced before it is retired.
    if (s.loaderAx)
        s.loaderAx->set_listening(false);
    if (auto* info = text_child("infoBox")) {
        info->set_text("");
        info->set_visible(false);
    }
    // Dropped after this report has been delivered, since the loader's request is running it.
    if (s.loaderAx)
        m_retired.push_back(std::move(s.loaderAx));
}

ExitPanelService::ExitPanelService(Adverts& adverts, Gate& gate)
    : m_adverts(adverts)
    , m_gate(gate)
{
}

void ExitPanelService::install(AppRoot& root)
{
    auto& library = root.lib();
    // The lambda below captures what these refer to, not the service itself, so adverts and gate
    // must live as long as the library can create panels.
    auto& adverts = m_adverts;
    auto& gate = m_gate;
    for (auto const& entry : { std::pair { "Symbol3copy16_108", PanelVariant::BannerBackOnNo },
             std::pair { "Symbol3copy27_59", PanelVariant::BannerStaysHidden } }) {
        auto const* symbol = entry.first;
        auto variant = entry.second;
        library.bind_class(symbol, [variant, &adverts, &gate](TimelineRef timeline, Library* lib) -> std::shared_ptr<Clip> {
            return std::make_shared<ExitPanel>(std::move(timeline), lib, variant, adverts, gate);
        });
        // set_up is bound to frame 2 of each symbol, so it runs again whenever that frame's entry
        // action does. The cast skips a clip of another class.
        library.bind_frame_action(symbol, 2, [](Clip& clip) {
            if (auto* panel = dynamic_cast<ExitPanel*>(&clip))
                panel->set_up();
        });
    }
}

}
