// Targets a small finger hits: every driver script is played through the headless driver, and on every distinct
// screen it reaches each object that takes taps is measured by the pointer itself: along minimum_hit_size stage
// units across and down through its centre every point reaches it, except where a neighbouring target takes the
// point instead or art painted above it (a panel, a passing animation) covers it.
#include "ScriptOptions.h"
#include "app/driver/Driver.h"
#include "engine/Container.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace sc;
using sc::app::Driver;
using sc::app::DriverOptions;
using sc::app::LineResult;
namespace fs = std::filesystem;

bool is_within(DisplayObject const* o, DisplayObject const* ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

bool reachable(DisplayObject const& o)
{
    for (DisplayObject const* p = &o; p; p = p->parent())
        if (!p->visible() || !p->mouse_enabled())
            return false;
    return true;
}

// The objects the pointer can reach, numbered in painting order (own art, then children bottom to top), each with
// the number of the topmost object of its subtree.
struct PaintOrder {
    std::map<DisplayObject const*, std::pair<int, int>> numbers;
    std::vector<DisplayObject*> targets;
    int next { 0 };

    void walk(DisplayObject& o)
    {
        if (!o.visible() || !o.mouse_enabled())
            return;
        int const number = next++;
        if (o.is_pointer_target())
            targets.push_back(&o);
        if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
            for (auto const& c : static_cast<Container&>(o).children())
                walk(*c);
        numbers[&o] = { number, next - 1 };
    }
    // Whether a is painted above everything of b.
    bool above(DisplayObject const* a, DisplayObject const* b) const
    {
        auto ia = numbers.find(a), ib = numbers.find(b);
        return ia != numbers.end() && ib != numbers.end() && ia->second.first > ib->second.second;
    }
};

std::string path_of(DisplayObject const* o)
{
    std::string path;
    for (; o && o->parent(); o = o->parent())
        path = (o->name().empty() ? "(" + o->class_name() + ")" : o->name()) + (path.empty() ? "" : "/" + path);
    return path;
}

// What the pointer does along one line through a target's centre.
struct Reach {
    int points { 0 };      // probe points that reach the target
    int neighbours { 0 };  // probe points that another target takes
    int covered { 0 };     // probe points where art painted above the target lies (a panel, a passing animation)
    int elsewhere { 0 };   // probe points that reach nothing, or art below the target that takes no taps
};

class ScreenWalk {
public:
    explicit ScreenWalk(Stage& stage)
        : m_stage(stage)
    {
    }

    // Measures every target of the screen now shown, once per distinct screen.
    void check(std::string const& where)
    {
        PaintOrder order;
        order.walk(m_stage.root());
        auto const& targets = order.targets;
        std::ostringstream signature;
        for (auto* t : targets) {
            Rect b = t->stage_bounds();
            signature << path_of(t) << '@' << int(b.min_x) << ',' << int(b.min_y) << ',' << int(b.width()) << ',' << int(b.height()) << ';';
        }
        if (!m_seen.insert(signature.str()).second)
            return;
        ++m_screens;
        for (auto* t : targets)
            measure(*t, order, where);
    }

    int screens() const { return m_screens; }
    int measured() const { return m_measured; }
    int grown() const { return m_grown; }
    int covered() const { return m_covered; }
    std::vector<std::string> const& problems() const { return m_problems; }

private:
    void measure(DisplayObject& t, PaintOrder const& order, std::string const& where)
    {
        double const w = m_stage.size().width, h = m_stage.size().height;
        Rect box = t.stage_bounds();
        Rect on_screen { std::max(box.min_x, 0.0), std::max(box.min_y, 0.0), std::min(box.max_x, w), std::min(box.max_y, h) };
        if (on_screen.is_empty() || on_screen.width() <= 0 || on_screen.height() <= 0)
            return;
        Point centre { (on_screen.min_x + on_screen.max_x) / 2, (on_screen.min_y + on_screen.max_y) / 2 };
        // A target whose centre something else covers (a panel over it, art on top) cannot be tapped there at all.
        if (!is_within(m_stage.target_at(centre), &t)) {
            ++m_covered;
            return;
        }
        ++m_measured;
        if (box.width() < minimum_hit_size || box.height() < minimum_hit_size)
            ++m_grown;
        auto line = [&](bool horizontal) {
            // The probe window is minimum_hit_size long about the centre, moved inwards at a screen edge.
            double const extent = horizontal ? w : h;
            double const mid = horizontal ? centre.x : centre.y;
            double const from = std::clamp(mid - minimum_hit_size / 2, 0.0, extent - minimum_hit_size);
            Reach r;
            for (int i = 0; i < int(minimum_hit_size); ++i) {
                Point p = horizontal ? Point { from + i + 0.5, centre.y } : Point { centre.x, from + i + 0.5 };
                DisplayObject* hit = m_stage.target_at(p);
                if (is_within(hit, &t))
                    ++r.points;
                else if (takes_taps(hit))
                    ++r.neighbours;
                else if (hit && order.above(hit, &t))
                    ++r.covered;
                else
                    ++r.elsewhere;
            }
            return r;
        };
        for (bool horizontal : { true, false }) {
            Reach r = line(horizontal);
            if (r.elsewhere == 0)
                continue;
            std::ostringstream s;
            s << where << ": " << path_of(&t) << " (" << box.width() << " x " << box.height() << " at " << box.min_x << ","
              << box.min_y << ") " << (horizontal ? "across" : "down") << ": " << r.points << " of "
              << int(minimum_hit_size) << " points reach it, " << r.elsewhere << " reach nothing that takes taps";
            m_problems.push_back(s.str());
        }
    }

    static bool takes_taps(DisplayObject const* o)
    {
        for (; o; o = o->parent())
            if (o->is_pointer_target() && reachable(*o))
                return true;
        return false;
    }

    Stage& m_stage;
    std::set<std::string> m_seen;
    int m_screens { 0 };
    int m_measured { 0 };
    int m_grown { 0 };
    int m_covered { 0 };
    std::vector<std::string> m_problems;
};

}

TEST(HitAreaWalk, EveryTargetOnEveryScreenIsAFingerWide)
{
    auto scripts = sc::app::testing::driver_scripts();
    ASSERT_GT(scripts.size(), size_t(10));

    int played = 0, screens = 0, measured = 0, grown = 0, covered = 0;
    std::vector<std::string> problems;
    for (auto const& script : scripts) {
        std::ifstream in(script);
        // The walk plays the app: a script of the bare content player is left to its own CTest run.
        std::string unknown;
        auto given = sc::app::testing::script_options(script, unknown);
        if (!given || given->bare || !given->assets.empty()) {
            std::cout << "not walked (its options): " << script.filename().string() << "\n";
            continue;
        }
        DriverOptions options = *given;
        in.seekg(0);
        Driver driver(options);
        ASSERT_TRUE(driver.ok()) << driver.launch_error();
        ScreenWalk walk(driver.stage());
        std::string name = fs::relative(script, fs::path(STARCOUNT_TEST_DATA) / "scripts").string();
        walk.check(name + " at start");
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            LineResult r = driver.run_line(line);
            ASSERT_NE(r.status, LineResult::Status::Error) << name << " line " << number << ": " << r.message;
            ASSERT_NE(r.status, LineResult::Status::Failed) << name << " line " << number << ": " << r.message;
            if (r.status == LineResult::Status::Quit)
                break;
            walk.check(name + " line " + std::to_string(number));
        }
        ++played;
        screens += walk.screens();
        measured += walk.measured();
        grown += walk.grown();
        covered += walk.covered();
        problems.insert(problems.end(), walk.problems().begin(), walk.problems().end());
    }
    std::cout << played << " scripts, " << screens << " distinct screens, " << measured << " targets measured (" << grown
              << " smaller than " << minimum_hit_size << " px in a direction), " << covered << " covered where they stand\n";
    EXPECT_GT(played, 10);
    EXPECT_GT(grown, 0) << "the walk met no small target at all: it no longer reaches the screens it should";
    for (auto const& p : problems)
        ADD_FAILURE() << p;
}
