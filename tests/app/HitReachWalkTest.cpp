// The pointer's pruned hit walk on the app's own screens: every driver script is played through the headless driver,
// and on every distinct screen a grid of points over the stage, and the centres of its targets and alpha-0 hit areas,
// reach the same object as a walk over every object does.
#include "ScriptOptions.h"
#include "app/driver/Driver.h"
#include "engine/Container.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace sc;
using sc::app::Driver;
using sc::app::LineResult;
namespace fs = std::filesystem;

// Climbs from the object to the root and puts each name in front, so the path reads from the top
// down. The root has no parent and is left out, so the root itself gives an empty path. An unnamed
// object shows its class: a nameless Clip under "menu" would read "menu/(Clip)".
std::string path_of(DisplayObject const* o)
{
    if (!o)
        return "nothing";
    std::string path;
    for (; o && o->parent(); o = o->parent())
        path = (o->name().empty() ? "(" + o->class_name() + ")" : o->name()) + (path.empty() ? "" : "/" + path);
    return path;
}

// Parents come before their children, and hidden objects are listed too. The pointers are borrowed
// from the tree, so use them before the next script line runs.
void collect(DisplayObject& o, std::vector<DisplayObject*>& all)
{
    all.push_back(&o);
    if (o.kind() == ObjectKind::Container || o.kind() == ObjectKind::Clip)
        for (auto const& c : static_cast<Container&>(o).children())
            collect(*c, all);
}

}

TEST(HitReachWalk, OnEveryScreenThePrunedWalkFindsWhatTheFullWalkFinds)
{
    auto scripts = sc::app::testing::driver_scripts();
    ASSERT_GT(scripts.size(), size_t(10));
    int screens = 0;
    long probes = 0, hits = 0;
    for (auto const& script : scripts) {
        std::string unknown;
        auto given = sc::app::testing::script_options(script, unknown);
        // Scripts without readable options, for the bare player or for other content are left out.
        if (!given || given->bare || !given->assets.empty())
            continue;
        std::ifstream in(script);
        Driver driver(*given);
        ASSERT_TRUE(driver.ok()) << driver.launch_error();
        auto& stage = driver.stage();
        std::string name = fs::relative(script, fs::path(STARCOUNT_TEST_DATA) / "scripts").string();
        // Kept per script, because the signatures hold object addresses, which mean nothing in
        // another driver's tree.
        std::set<std::string> seen;
        auto check = [&](std::string const& where) {
            std::vector<DisplayObject*> all;
            collect(stage.root(), all);
            std::ostringstream signature;
            for (auto* o : all) {
                Rect b = o->stage_bounds();
                // Address, visibility and corners cut to whole numbers tell screens apart, so a
                // move within the same pixel adds no new screen.
                signature << o << ':' << o->visible();
                // An empty box is infinite: it has no whole-number corners.
                if (b.is_empty())
                    signature << "empty;";
                else
                    signature << int(b.min_x) << ',' << int(b.min_y) << ',' << int(b.max_x) << ',' << int(b.max_y) << ';';
            }
            if (!seen.insert(signature.str()).second)
                return;
            ++screens;
            std::vector<Point> points;
            double const w = stage.size().width, h = stage.size().height;
            // On a stage of 800 by 480 this gives 32 columns (3 to 778) and 20 rows (2 to 477),
            // 640 points.
            for (double y = 2; y < h; y += 25)
                for (double x = 3; x < w; x += 25)
                    points.push_back({ x, y });
            // The centres of what takes taps, and of invisible (alpha 0) hit areas.
            for (auto* o : all) {
                Rect b = o->stage_bounds();
                // A target smaller than the grid's step of 25 could fall between its points. An
                // infinite box has no centre to probe.
                if (!b.is_empty() && (o->is_pointer_target() || o->alpha() == 0))
                    points.push_back({ (b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2 });
            }
            for (Point p : points) {
                auto* pruned = stage.target_at(p);
                auto* every = stage.target_at(p, Stage::HitSearch::Every);
                ++probes;
                // Counts by the full walk, the reference for the pruned one.
                hits += every != nullptr;
                ASSERT_EQ(pruned, every) << where << " at " << p.x << "," << p.y << ": " << path_of(pruned) << " against " << path_of(every);
            }
        };
        check(name + " at start");
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            LineResult r = driver.run_line(line);
            ASSERT_NE(r.status, LineResult::Status::Error) << name << " line " << number << ": " << r.message;
            if (r.status == LineResult::Status::Quit)
                break;
            check(name + " line " + std::to_string(number));
            // A fatal assertion inside the lambda leaves only the lambda, so the test has to stop
            // here itself.
            if (HasFatalFailure())
                return;
        }
    }
    std::cout << screens << " distinct screens, " << probes << " points, " << hits << " on a target\n";
    // These floors keep the test from passing on too few screens or on points that mostly miss.
    EXPECT_GT(screens, 50);
    EXPECT_GT(hits, probes / 10);
}
