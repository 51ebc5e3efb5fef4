// What the child did, kept for the grown-ups' progress page: the lessons counted to the end and the colouring
// pages opened, the answers of every exercise (right at the first try or after a mistake, and the items that
// took the most tries), the taps of tap-to-count that did not count, and the days and minutes played. It lives
// in a store of its own ("Progress") on the device and goes nowhere else. Recording only watches: it changes no
// rule of play and no field the screens read.
#pragma once

#include "platform/Store.h"
#include "spine/AppRoot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sc::app {

// The activities whose answers are counted, in the order the page lists them.
enum class ProgressActivity { FixedAddition, FixedSubtraction, RandomAddition, RandomSubtraction, Quiz, Rocket };
constexpr int progress_activity_count = 6;
// Their names in the store and in the driver's line.
char const* progress_activity_name(ProgressActivity);
// The activity a screen belongs to, if it counts answers.
std::optional<ProgressActivity> progress_activity_of_scene(std::string const& scene);

struct ActivityFigures {
    int answered { 0 };
    int first_try { 0 };
    int after_mistake { 0 };
    // The items that took more than one try, with the most tries any of their answers took ("7-4" -> 4).
    std::map<std::string, int> tries;
};

struct ProgressFigures {
    std::set<int> lessons;   // numbers whose lesson was counted to the end
    std::set<int> colouring; // numbers whose colouring page was opened
    int tapped_twice { 0 };
    int unfinished { 0 };
    int days { 0 };
    std::string last_day; // the last day anything was recorded, "YYYY-MM-DD"
    int64_t ticks { 0 };  // time played, in stage ticks
    std::array<ActivityFigures, progress_activity_count> activities;

    int minutes(int fps) const { return fps > 0 ? static_cast<int>(ticks / (int64_t(fps) * 60)) : 0; }
    // The items that took the most tries, most first (then in the store's order), at most `count`.
    static std::vector<std::pair<std::string, int>> hardest(ActivityFigures const&, size_t count);
};

// The figures as the store keeps them, and back; a value that cannot be read gives its default, the others stay.
StoreData progress_to_store(ProgressFigures const&);
ProgressFigures progress_from_store(StoreData const&);

class Progress final : public Module {
public:
    static constexpr char const* store_name = "Progress";

    // `today` gives the local date ("YYYY-MM-DD"), which counts the days played.
    Progress(AppRoot&, std::function<std::string()> today);
    void install(AppRoot&) override;

    // Tap-to-count and the colouring pages.
    void lesson_counted(int number);
    void colouring_opened(int number);
    void tapped_twice();
    void count_unfinished();
    // The answer-choice exercise: a new item is on screen, a wrong choice, the right one.
    void item_started();
    void wrong_choice();
    void item_answered(ProgressActivity, std::string const& item);

    // Called whenever an item was answered or a lesson counted to the end: a place where the child may stop.
    void on_finished(std::function<void()> listener) { m_finished.push_back(std::move(listener)); }

    // The figures as they stand now, the time played up to this tick included.
    ProgressFigures figures() const
    {
        auto f = m_figures;
        f.ticks += uncounted_ticks();
        return f;
    }
    int minutes_played() const { return figures().minutes(m_root.context().stage.size().fps); }
    // Everything recorded is forgotten, on the device too.
    void start_afresh();
    // The figures on one line, as the driver's `progress` query prints them.
    std::string summary() const;

private:
    void load();
    void save();
    // Adds the ticks since the figures last took the time.
    void count_time();
    int64_t uncounted_ticks() const;

    AppRoot& m_root;
    std::function<std::string()> m_today;
    ProgressFigures m_figures;
    int m_wrong { 0 };
    bool m_item_open { false };
    uint64_t m_counted_ticks { 0 }; // the stage's tick count when the time was last added
    std::vector<std::function<void()>> m_finished;
};

// The app's progress record, if it keeps one (an app made of some modules only may not).
inline Progress* progress_of(AppRoot& root) { return root.module<Progress>(); }

}
