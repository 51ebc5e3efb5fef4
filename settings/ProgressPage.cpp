// The progress page: the figures of the record written into the page's texts, marks and bars.
#include "settings/ProgressPage.h"
#include "engine/Clip.h"
#include "engine/Debug.h"
#include "engine/TextField.h"
#include "spine/Fill.h"
#include "spine/Progress.h"

#include <algorithm>

namespace sc::app {

namespace {

// Draws the record of play as a snapshot: open() builds the page and show_figures() fills it, and
// the figures are written again only after the question about starting afresh has been answered.
// The page lives in m_page, which is empty while nothing shows. Whether the question is up is read
// from the visibility of its own object, so there is no second flag to keep in step. Words come
// from the language's catalogue through message(), and numbers pass through figure() to get the
// right digits.
constexpr char const* page_symbol = "pg_Progress";
constexpr char const* page_name = "grownUpsProgress";
// The longest bar, for the activity answered most; the bars' art is 100 long.
constexpr double bar_length = 170;
// Divides a wanted length into a scale: a bar of 85 gets the scale 0.85.
constexpr double bar_art_length = 100;

// The kind is checked before the cast, which would be invalid on another kind of object; such an
// object is reported and left as it is. The reading direction is set along with the text when
// there is a catalogue.
void set_text(DisplayObject& object, std::string const& value, Library const& lib)
{
    if (object.kind() != ObjectKind::Text) {
        content_defect(object, "object '" + object.name() + "' is not a text field");
        return;
    }
    auto& field = static_cast<TextField&>(object);
    field.set_text(value);
    if (auto const* catalogue = lib.catalogue())
        field.set_direction(catalogue->direction);
}

}

ProgressPage::ProgressPage(AppRoot& root, NumeralStyle const& style)
    : m_root(root)
    , m_style(style)
{
}

void ProgressPage::install(AppRoot& root)
{
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    root.fields().add_reader("progress_showing", [this, flag] { return flag(showing()); });
    root.fields().add_reader("progress_confirm_showing", [this, flag] { return flag(confirm_showing()); });
}

// A missing catalogue or message is reported and the key itself is returned, so the gap shows on
// the page as the key instead of as an empty text.
std::string ProgressPage::message(std::string const& key) const
{
    auto const* catalogue = m_root.lib().catalogue();
    auto const* text = catalogue ? catalogue->find(key) : nullptr;
    if (!text) {
        m_root.lib().content_defect("the catalogue '" + m_root.lib().language() + "' lacks the message '" + key + "'");
        return key;
    }
    return *text;
}

// Only the digits are exchanged. In Arabic 15 becomes the bytes D9 A1 D9 A5, two for each digit; a
// minus sign would pass through unchanged.
std::string ProgressPage::figure(int value) const
{
    auto western = std::to_string(value);
    if (m_style.language() != "ar")
        return western;
    std::string out;
    for (char c : western) {
        if (c >= '0' && c <= '9') {
            // U+0660 ARABIC-INDIC DIGIT ZERO onwards, in UTF-8.
            out += '\xD9';
            out += static_cast<char>('\xA0' + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

// "7-4" -> "7 − 4", "3+2" -> "3 + 2"; the quiz's and the rocket's items in words around their number.
std::string ProgressPage::item_text(int activity, std::string const& item) const
{
    auto sign = item.find_first_of("+-");
    // Builds the value digit by digit, "12" as 1 and then 1 * 10 + 2, so that figure() can write
    // it in the language's digits. It expects nothing but digits.
    auto number = [&](std::string const& digits) {
        int v = 0;
        for (char c : digits)
            v = v * 10 + (c - '0');
        return figure(v);
    };
    if (sign != std::string::npos)
        return number(item.substr(0, sign)) + (item[sign] == '+' ? " + " : " \u2212 ") + number(item.substr(sign + 1));
    // An item without a sign is a lone number, and the activity decides the words: the quiz has
    // its own message, any other activity gets the one for a missing number.
    auto a = static_cast<ProgressActivity>(activity);
    return fill(message(a == ProgressActivity::Quiz ? "progress.item.count" : "progress.item.missing"), { number(item) });
}

void ProgressPage::open()
{
    if (showing())
        return;
    m_page = m_root.create(page_symbol);
    m_page->set_name(page_name);
    auto size = m_root.context().stage.size();
    m_root.add_on_top(m_page, { size.width / 2.0, size.height / 2.0 });
    // Comes before the children are looked up, so that the listeners go on the objects of the
    // language's frame.
    m_style.show_language(*m_page);
    auto& page = static_cast<Container&>(*m_page);
    auto& confirm = require_child(page, "pg_confirm");
    auto on_click = [](DisplayObject& parent, char const* name, std::function<void()> fn) {
        require_child(parent, name).add_listener(EventType::Click, name, [fn = std::move(fn)](Event&) { fn(); });
    };
    on_click(page, "pg_close", [this] {
        close();
        m_root.cues().sound_double_down_click();
    });
    on_click(page, "pg_afresh", [this] { ask_afresh(); });
    on_click(confirm, "pg_forget", [this] { answer_afresh(true); });
    on_click(confirm, "pg_keep", [this] { answer_afresh(false); });
    show_figures();
}

void ProgressPage::close()
{
    remove_if_shown(m_page.get());
    m_page.reset();
}

// Looks the question up without requiring it, so a page that lacks it counts as not asking.
bool ProgressPage::confirm_showing() const
{
    if (!m_page)
        return false;
    auto const* confirm = static_cast<Container&>(*m_page).child_by_name("pg_confirm");
    return confirm && confirm->visible();
}

// Back on the question means "keep": the record is untouched and the page stays open.
void ProgressPage::back()
{
    if (confirm_showing())
        answer_afresh(false);
    else
        close();
}

// Reached only by a click on the page, so m_page is set here.
void ProgressPage::ask_afresh()
{
    require_child(static_cast<Container&>(*m_page), "pg_confirm").set_visible(true);
    m_root.cues().sound_double_down_click();
}

// Shared by both buttons and the back key. The check makes an answer count only while the question
// is up, so the record cannot be cleared without it.
void ProgressPage::answer_afresh(bool forget)
{
    if (!confirm_showing())
        return;
    require_child(static_cast<Container&>(*m_page), "pg_confirm").set_visible(false);
    if (forget)
        if (auto* progress = progress_of(m_root))
            progress->start_afresh();
    // The figures are drawn again after the record was cleared, or the page would go on showing
    // the old ones.
    show_figures();
    m_root.cues().sound_double_down_click();
}

void ProgressPage::show_figures()
{
    if (!m_page)
        return;
    auto& page = static_cast<Container&>(*m_page);
    auto const* progress = progress_of(m_root);
    // Stands in when there is no record, so the page still opens, with its marks off and its bars
    // hidden.
    ProgressFigures const none {};
    auto const& f = progress ? progress->figures() : none;

    for (int n = 1; n <= 20; ++n) {
        require_clip(page, "pg_lesson_" + std::to_string(n)).go_to(f.lessons.contains(n) ? 1 : 2, Playback::Stop);
        require_clip(page, "pg_colour_" + std::to_string(n)).go_to(f.colouring.contains(n) ? 1 : 2, Playback::Stop);
    }

    // One scale for all activities, so that their bars can be compared with each other.
    int most = 0;
    for (auto const& a : f.activities)
        most = std::max(most, a.answered);
    // In a right-to-left language the second bar continues to the left of the first, so its offset
    // is turned round.
    double sign = m_style.right_to_left() ? -1 : 1;
    std::string separator = m_style.language() == "ar" ? "\u060C " : ", ";
    for (int k = 0; k < progress_activity_count; ++k) {
        auto const& a = f.activities[static_cast<size_t>(k)];
        std::string name = progress_activity_name(static_cast<ProgressActivity>(k));
        set_text(require_child(page, "pg_answered_" + name), figure(a.answered), m_root.lib());
        // With 10 as the most answered, 6 right at the first try give 170 * 6 / 10 = 102 and 2
        // after a mistake give 34. Nothing answered at all gives 0 and avoids a division by zero.
        double first = most > 0 ? bar_length * a.first_try / most : 0;
        double after = most > 0 ? bar_length * a.after_mistake / most : 0;
        auto& first_bar = require_child(page, "pg_first_" + name);
        auto& after_bar = require_child(page, "pg_after_" + name);
        first_bar.set_visible(first > 0);
        // The lower bound keeps the scale above zero for an empty bar, which is hidden anyway.
        first_bar.set_scale_x(std::max(first, 0.01) / bar_art_length);
        after_bar.set_visible(after > 0);
        after_bar.set_scale_x(std::max(after, 0.01) / bar_art_length);
        // Starts the second bar where the first ends: 102 along in the example, or at the first
        // one's own place when that is empty.
        after_bar.set_x(first_bar.x() + sign * first);

        std::string tries;
        for (auto const& [item, n] : ProgressFigures::hardest(a, 2))
            tries += (tries.empty() ? "" : separator) + fill(message("progress.tries"), { item_text(k, item), figure(n) });
        // Praise only where something was answered; an activity not yet tried keeps an empty text.
        if (tries.empty() && a.answered > 0)
            tries = message("progress.no_mistakes");
        set_text(require_child(page, "pg_tries_" + name), tries, m_root.lib());
    }
    set_text(require_child(page, "pg_tapped_twice"), fill(message("progress.tapped_twice"), { figure(f.tapped_twice) }), m_root.lib());
    set_text(require_child(page, "pg_unfinished"), fill(message("progress.unfinished"), { figure(f.unfinished) }), m_root.lib());
    set_text(require_child(page, "pg_days"), fill(message("progress.days"), { figure(f.days) }), m_root.lib());
    set_text(require_child(page, "pg_minutes"), fill(message("progress.minutes"), { figure(f.minutes(m_root.context().stage.size().fps)) }), m_root.lib());
}

}
