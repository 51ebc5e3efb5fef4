// The progress figures: recording, their keys in the store, reading them back with care.
#include "spine/Progress.h"

#include <algorithm>
#include <charconv>

namespace sc::app {

namespace {

// Counts what the child does and keeps it as text in the store. Each event method changes
// m_figures and then calls save, which also brings the day and the played time up to date before
// progress_to_store writes everything out. An exercise item runs from item_started through any
// wrong_choice calls to item_answered, with m_wrong and m_item_open holding its state in between.
// On install the stored text comes back through progress_from_store, where the helpers test every
// number and replace what does not fit with a default.
constexpr char const* key_lessons = "Lessons";
constexpr char const* key_colouring = "Colouring";
constexpr char const* key_twice = "TappedTwice";
constexpr char const* key_unfinished = "Unfinished";
constexpr char const* key_days = "Days";
constexpr char const* key_last_day = "LastDay";
constexpr char const* key_ticks = "Ticks";

// The most an item's tries are counted to, and the most items an activity keeps: a long life of play still makes
// a small store.
constexpr int max_tries = 999;
constexpr size_t max_items = 200;
// Low enough that two such counts still add up within a 32-bit int, as the check of first_try plus
// after_mistake against answered needs.
constexpr int64_t max_count = 1'000'000'000;

// Indexed by the value of ProgressActivity, so the order must match the enum. The names also begin
// the store's keys: after a change to one, figures saved under the old name are no longer found.
constexpr char const* activity_names[progress_activity_count] = {
    "fixed_addition", "fixed_subtraction", "random_addition", "random_subtraction", "quiz", "rocket",
};

std::optional<int64_t> whole(std::string_view text, int64_t low, int64_t high)
{
    int64_t v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12a"
    // stops after 12 and is refused. It skips no blanks either, so " 12" fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return std::nullopt;
    return v;
}

// The parts are views into the given text, which must outlive them. Two marks in a row give an
// empty part ("1,,3" is "1", "", "3"), which the callers' number checks then refuse.
std::vector<std::string_view> split(std::string_view text, char mark)
{
    std::vector<std::string_view> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    while (true) {
        auto at = text.find(mark, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// "1,3,20": numbers 1 to 20; a list with anything else in it reads as empty.
std::set<int> number_set(StoreData const& store, char const* key)
{
    std::set<int> out;
    auto it = store.find(key);
    if (it == store.end())
        return out;
    for (auto part : split(it->second, ',')) {
        auto n = whole(part, 1, 20);
        if (!n)
            return {};
        out.insert(static_cast<int>(*n));
    }
    return out;
}

std::string number_list(std::set<int> const& numbers)
{
    std::string out;
    for (int n : numbers)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

int64_t count(StoreData const& store, std::string const& key)
{
    auto it = store.find(key);
    // A value that is missing, damaged or out of range counts as 0; it is not pulled to the
    // nearest limit.
    return it == store.end() ? 0 : whole(it->second, 0, max_count).value_or(0);
}

// An item as the store names it: "7-4", "3+2" or a number alone (the quiz's count, the rocket's missing number).
bool is_item(std::string_view item)
{
    // Seven characters is the longest form allowed, "999+999".
    if (item.empty() || item.size() > 7)
        return false;
    auto sign = item.find_first_of("+-");
    if (sign == std::string_view::npos)
        return whole(item, 0, 999).has_value();
    // The first sign splits the item: "7-4" gives 7 and 4, while "-4" has nothing before its sign
    // and is refused. An accepted item holds no ":" or ";", which keeps the list of tries
    // readable.
    return whole(item.substr(0, sign), 0, 999) && whole(item.substr(sign + 1), 0, 999);
}

// Reads a list such as "3+2:2;7-4:4". One bad entry empties the whole map, so a damaged list is
// not shown in part.
std::map<std::string, int> tries_map(StoreData const& store, std::string const& key)
{
    std::map<std::string, int> out;
    auto it = store.find(key);
    if (it == store.end())
        return out;
    for (auto part : split(it->second, ';')) {
        auto colon = part.rfind(':');
        if (colon == std::string_view::npos)
            return {};
        auto item = part.substr(0, colon);
        // The least is 2, because an item answered at the first try is never put in the map.
        auto tries = whole(part.substr(colon + 1), 2, max_tries);
        if (!is_item(item) || !tries || out.size() >= max_items)
            return {};
        out[std::string(item)] = static_cast<int>(*tries);
    }
    return out;
}

}

char const* progress_activity_name(ProgressActivity a) { return activity_names[static_cast<int>(a)]; }

std::optional<ProgressActivity> progress_activity_of_scene(std::string const& scene)
{
    if (scene == "Scene_2")
        return ProgressActivity::FixedAddition;
    if (scene == "Scene_3")
        return ProgressActivity::FixedSubtraction;
    if (scene == "Scene_4")
        return ProgressActivity::RandomAddition;
    if (scene == "Scene_5")
        return ProgressActivity::RandomSubtraction;
    if (scene == "Scene_8")
        return ProgressActivity::Quiz;
    if (scene == "Scene_9")
        return ProgressActivity::Rocket;
    return std::nullopt;
}

std::vector<std::pair<std::string, int>> ProgressFigures::hardest(ActivityFigures const& a, size_t count)
{
    std::vector<std::pair<std::string, int>> items(a.tries.begin(), a.tries.end());
    // The map hands the items over in text order and the stable sort keeps that order among
    // equals: 3+2 with 2 tries, 7-4 with 4 and 9-1 with 2 come out as 7-4, 3+2, 9-1.
    std::stable_sort(items.begin(), items.end(), [](auto const& x, auto const& y) { return x.second > y.second; });
    if (items.size() > count)
        items.resize(count);
    return items;
}

StoreData progress_to_store(ProgressFigures const& f)
{
    StoreData s;
    // Empty sets, an empty last day and empty tries get no key at all; the reader takes a missing
    // key for empty, so both directions agree.
    if (!f.lessons.empty())
        s[key_lessons] = number_list(f.lessons);
    if (!f.colouring.empty())
        s[key_colouring] = number_list(f.colouring);
    s[key_twice] = std::to_string(f.tapped_twice);
    s[key_unfinished] = std::to_string(f.unfinished);
    s[key_days] = std::to_string(f.days);
    if (!f.last_day.empty())
        s[key_last_day] = f.last_day;
    s[key_ticks] = std::to_string(f.ticks);
    for (int k = 0; k < progress_activity_count; ++k) {
        auto const& a = f.activities[static_cast<size_t>(k)];
        std::string name = activity_names[k];
        s[name + ".answered"] = std::to_string(a.answered);
        s[name + ".first"] = std::to_string(a.first_try);
        s[name + ".after"] = std::to_string(a.after_mistake);
        std::string tries;
        for (auto const& [item, n] : a.tries)
            tries += (tries.empty() ? "" : ";") + item + ":" + std::to_string(n);
        if (!tries.empty())
            s[name + ".tries"] = tries;
    }
    return s;
}

ProgressFigures progress_from_store(StoreData const& s)
{
    ProgressFigures f;
    f.lessons = number_set(s, key_lessons);
    f.colouring = number_set(s, key_colouring);
    f.tapped_twice = static_cast<int>(count(s, key_twice));
    f.unfinished = static_cast<int>(count(s, key_unfinished));
    f.days = static_cast<int>(count(s, key_days));
    // Only the length of "YYYY-MM-DD" is tested. Without a last day, the next save that gets a
    // date counts a new day.
    if (auto it = s.find(key_last_day); it != s.end() && it->second.size() == 10)
        f.last_day = it->second;
    f.ticks = count(s, key_ticks);
    for (int k = 0; k < progress_activity_count; ++k) {
        auto& a = f.activities[static_cast<size_t>(k)];
        std::string name = activity_names[k];
        a.answered = static_cast<int>(count(s, name + ".answered"));
        a.first_try = static_cast<int>(count(s, name + ".first"));
        a.after_mistake = static_cast<int>(count(s, name + ".after"));
        // The parts must add up; figures that do not are not shown as if they did.
        if (a.first_try + a.after_mistake != a.answered)
            a = {};
        a.tries = tries_map(s, name + ".tries");
    }
    return f;
}

Progress::Progress(AppRoot& root, std::function<std::string()> today)
    : m_root(root)
    , m_today(std::move(today))
{
}

// Ticks that passed before this call are not counted as played time.
void Progress::install(AppRoot& root)
{
    load();
    root.fields().add_reader("progress", [this] { return summary(); });
    // Time played is the stage's own tick count (quiet ticks included), read when the figures are: a listener
    // of every tick would keep a still screen from ever sleeping.
    m_counted_ticks = root.context().stage.tick_count();
}

void Progress::load()
{
    auto loaded = m_root.platform().store.load(store_name);
    if (loaded.is_error()) {
        // The store keeps a damaged file aside; the page starts from nothing.
        m_root.debug("the progress could not be read: " + loaded.error());
        m_figures = {};
        return;
    }
    m_figures = progress_from_store(loaded.value());
}

// A day is counted at the first recording that finds a date different from the last one, not when
// the app opens. Without a date the days stay as they are.
void Progress::save()
{
    auto day = m_today ? m_today() : std::string();
    if (!day.empty() && day != m_figures.last_day) {
        m_figures.last_day = day;
        m_figures.days = std::min<int64_t>(m_figures.days + 1, max_count);
    }
    // Has to run before the figures are turned into text, or the time since the last save would be
    // missing from the store.
    count_time();
    // A failed save is only logged. The figures stay in memory and are written whole each time, so
    // the next save that works catches up.
    if (auto saved = m_root.platform().store.save(store_name, progress_to_store(m_figures)); saved.is_error())
        m_root.debug("the progress could not be saved: " + saved.error());
}

int64_t Progress::uncounted_ticks() const
{
    return static_cast<int64_t>(m_root.context().stage.tick_count() - m_counted_ticks);
}

void Progress::count_time()
{
    // The ticks are added and the mark is moved together; otherwise the same ticks would be added
    // again. With the mark at 1200 and the stage at 1500, 300 are added and the mark becomes 1500.
    m_figures.ticks += uncounted_ticks();
    m_counted_ticks = m_root.context().stage.tick_count();
}

void Progress::lesson_counted(int number)
{
    if (number < 1 || number > 20)
        return;
    // A lesson counted again changes nothing in the set, yet it is still saved and the listeners
    // are still called, since the child has reached an end all the same.
    m_figures.lessons.insert(number);
    save();
    for (auto const& listener : m_finished)
        listener();
}

void Progress::colouring_opened(int number)
{
    // A page opened before returns early, so reopening it causes no save.
    if (number < 1 || number > 20 || m_figures.colouring.contains(number))
        return;
    m_figures.colouring.insert(number);
    save();
}

void Progress::tapped_twice()
{
    m_figures.tapped_twice = std::min<int64_t>(m_figures.tapped_twice + 1, max_count);
    save();
}

void Progress::count_unfinished()
{
    m_figures.unfinished = std::min<int64_t>(m_figures.unfinished + 1, max_count);
    save();
}

// Must be called for each new item: it drops the wrong choices of the one before, and without it
// item_answered records nothing.
void Progress::item_started()
{
    m_wrong = 0;
    m_item_open = true;
}

void Progress::wrong_choice()
{
    // Wrong choices made while no item is open, such as after the right answer, are not counted.
    if (m_item_open)
        m_wrong = std::min(m_wrong + 1, max_tries);
}

void Progress::item_answered(ProgressActivity activity, std::string const& item)
{
    if (!m_item_open)
        return; // the answer of an item already counted (a second tap during its flight)
    m_item_open = false;
    // Each answer raises answered and exactly one of first_try and after_mistake, which keeps the
    // sum that progress_from_store checks on loading.
    auto& a = m_figures.activities[static_cast<size_t>(activity)];
    if (a.answered >= max_count)
        return;
    ++a.answered;
    if (m_wrong == 0) {
        ++a.first_try;
    } else {
        ++a.after_mistake;
        // The right choice is a try too: two wrong choices and then the right one make 3.
        int tries = std::min(m_wrong + 1, max_tries);
        // A full map takes no new item but can still raise one it has. The item's form is tested
        // here because one that tries_map refuses would cost the whole list at the next load.
        if (is_item(item) && (a.tries.contains(item) || a.tries.size() < max_items)) {
            auto& most = a.tries[item];
            // Keeps the worst result: an item with 4 tries stays at 4 when it later takes 2.
            most = std::max(most, tries);
        }
    }
    m_wrong = 0;
    // Saved before the listeners run, so they find this answer already in the figures.
    save();
    for (auto const& listener : m_finished)
        listener();
}

// Writes to the store directly, because save would at once count today as a day played. Moving the
// tick mark keeps earlier time from coming back, and closing the item means that the one on screen
// is not recorded when it is answered.
void Progress::start_afresh()
{
    m_figures = {};
    m_wrong = 0;
    m_item_open = false;
    m_counted_ticks = m_root.context().stage.tick_count();
    if (auto saved = m_root.platform().store.save(store_name, progress_to_store(m_figures)); saved.is_error())
        m_root.debug("the progress could not be saved: " + saved.error());
}

std::string Progress::summary() const
{
    auto const& f = m_figures;
    auto list = [](std::set<int> const& s) { return s.empty() ? std::string("-") : number_list(s); };
    std::string out = "lessons=" + list(f.lessons) + " colouring=" + list(f.colouring) + " twice=" + std::to_string(f.tapped_twice)
        + " unfinished=" + std::to_string(f.unfinished) + " days=" + std::to_string(f.days)
        + " minutes=" + std::to_string(minutes_played());
    // Each activity shows answered, first try and after a mistake, then up to three of its hardest
    // items: "quiz=5/3/2[7:3]" is five answers, two of them after a mistake, with item 7 taking 3
    // tries at most.
    for (int k = 0; k < progress_activity_count; ++k) {
        auto const& a = f.activities[static_cast<size_t>(k)];
        out += std::string(" ") + activity_names[k] + "=" + std::to_string(a.answered) + "/" + std::to_string(a.first_try) + "/"
            + std::to_string(a.after_mistake);
        std::string hardest;
        for (auto const& [item, n] : ProgressFigures::hardest(a, 3))
            hardest += (hardest.empty() ? "" : ",") + item + ":" + std::to_string(n);
        if (!hardest.empty())
            out += "[" + hardest + "]";
    }
    return out;
}

}
