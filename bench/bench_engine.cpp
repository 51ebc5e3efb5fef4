// Ticks per second of the display runtime: a scene of 500 placed objects with 50 tick listeners, playing, standing
// and idle; and how fast the
// pointer finds its target there when many small objects take taps (each a grown hit area to weigh), testing every
// object (argument 0) or passing over subtrees whose hit reach misses the point (1).
#include "engine/Container.h"
#include "engine/Library.h"
#include "engine/Shape.h"
#include "engine/Stage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace sc;

namespace {

constexpr int scene_frames = 60;

// For a profiler: exactly as many iterations as STARCOUNT_BENCH_ITERATIONS says.
void fixed_iterations(benchmark::internal::Benchmark* b)
{
    if (char const* n = std::getenv("STARCOUNT_BENCH_ITERATIONS"))
        b->Iterations(std::atoll(n));
}

// The scene: 500 placed objects on every frame. 300 stay all along (100 of them tweened), 150 come and go
// on short spans, and 50 are clips of 4 frames that play on their own and swap a child every other frame.
struct Scene {
    std::shared_ptr<Library> library = std::make_shared<Library>();
    std::shared_ptr<TimelineDef> root = std::make_shared<TimelineDef>();

    Scene()
    {
        auto dot = std::make_shared<ArtList>();
        ArtItem circle;
        circle.path.add_ellipse(0, 0, 6, 6);
        circle.fill = Paint::solid(Color::from_rgb(0x3A86FF));
        dot->push_back(circle);
        SymbolDef dot_symbol;
        dot_symbol.name = "Dot";
        dot_symbol.kind = SymbolDef::Kind::Shape;
        dot_symbol.art = dot;
        library->add_symbol(dot_symbol);

        auto blink = std::make_shared<TimelineDef>();
        blink->frame_count = 4;
        blink->placements.push_back(placement("Dot", "on", 1, 2, 0));
        blink->placements.push_back(placement("Dot", "off", 3, 4, 1));
        SymbolDef blink_symbol;
        blink_symbol.name = "Blink";
        blink_symbol.timeline = blink;
        library->add_symbol(blink_symbol);

        root->frame_count = scene_frames;
        root->scenes.push_back({ "Bench", 1, scene_frames });
        root->action_frames.insert(scene_frames);
        int depth = 0;
        for (int i = 0; i < 300; ++i) {
            auto p = placement("Dot", "still_" + std::to_string(i), 1, scene_frames, depth++);
            if (i < 100) {
                Keyframe from, to;
                from.frame = 1;
                from.props.x = i;
                to.frame = scene_frames;
                to.props.x = i + 200;
                to.props.alpha = 0.5;
                from.props.alpha = 1;
                from.ease = Ease::InOut;
                p.tween = { from, to };
            }
            root->placements.push_back(p);
        }
        // 150 slots of 10-frame spans, each slot's borders shifted by its number: one object per slot on
        // every frame, and 15 slots replace theirs on each frame.
        for (int slot = 0; slot < 150; ++slot) {
            int slot_depth = depth++;
            for (int first = 1, last = 1 + slot % 10; first <= scene_frames; first = last + 1, last = std::min(first + 9, scene_frames))
                root->placements.push_back(placement("Dot", "slot_" + std::to_string(slot), first, last, slot_depth));
        }
        for (int i = 0; i < 50; ++i)
            root->placements.push_back(placement("Blink", "blink_" + std::to_string(i), 1, scene_frames, depth++));
    }

    static Placement placement(std::string const& symbol, std::string const& name, int first, int last, int depth)
    {
        Placement p;
        p.symbol = symbol;
        p.name = name;
        p.first = first;
        p.last = last;
        p.depth = depth;
        p.props.x = (depth * 37) % 800;
        p.props.y = (depth * 53) % 480;
        return p;
    }
};

// A running stage on the scene, playing round and round, with 50 tick listeners moving code-added dots.
struct Running {
    Scene scene;
    Stage stage;
    std::shared_ptr<Clip> root = Clip::create(scene.root, scene.library.get());
    std::vector<ObjectRef> movers;

    Running()
    {
        root->set_frame_action(scene_frames, [](Clip& r) { r.go_to(1, Playback::Play); });
        stage.set_root(root);
        for (int i = 0; i < 50; ++i) {
            auto mover = scene.library->create("Dot");
            root->add_child(mover);
            movers.push_back(mover);
            DisplayObject* m = mover.get();
            stage.add_tick(m, "drift", [m] { m->set_x(m->x() >= 800 ? 0 : m->x() + 1.5); });
        }
    }
};

void BM_TickPlayingScene(benchmark::State& state)
{
    Running run;
    for (auto _ : state)
        run.stage.tick();
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(run.root->child_count());
    state.counters["listeners"] = static_cast<double>(run.stage.tick_listener_count());
}
BENCHMARK(BM_TickPlayingScene)->Apply(fixed_iterations);

// The root standing on a frame: only the child clips and the tick listeners do work.
void BM_TickStandingScene(benchmark::State& state)
{
    Running run;
    run.root->go_to(scene_frames / 2, Playback::Stop);
    for (auto _ : state)
        run.stage.tick();
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(run.root->child_count());
}
BENCHMARK(BM_TickStandingScene)->Apply(fixed_iterations);

// A still screen, as a window spends most of its ticks: the root and every clip stopped, 50 tick listeners that
// do nothing, and the damage asked for after each tick (there is none).
void BM_TickIdleScene(benchmark::State& state)
{
    Running run;
    run.root->go_to(scene_frames / 2, Playback::Stop);
    for (auto const& child : run.root->children())
        if (child->kind() == ObjectKind::Clip)
            static_cast<Clip&>(*child).stop();
    for (auto const& mover : run.movers) {
        run.stage.remove_tick(mover.get(), "drift");
        run.stage.add_tick(mover.get(), "idle", [] { });
    }
    run.stage.take_damage();
    size_t damaged = 0;
    for (auto _ : state) {
        run.stage.tick();
        if (run.stage.has_damage())
            damaged += run.stage.take_damage().rects().size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(run.root->child_count());
    state.counters["damaged_rects"] = static_cast<double>(damaged);
}
BENCHMARK(BM_TickIdleScene)->Apply(fixed_iterations);

// Pointer moves over the standing scene with 200 of its 12-unit dots taking clicks: every move walks the tree and
// weighs the grown boxes under the pointer.
void BM_PointerTargetAmongSmallTargets(benchmark::State& state)
{
    Running run;
    run.root->go_to(scene_frames / 2, Playback::Stop);
    int listening = 0;
    for (auto const& child : run.root->children())
        if (listening < 200 && child->name().rfind("still_", 0) == 0) {
            child->add_listener(EventType::Click, "bench", [](Event&) { });
            ++listening;
        }
    int i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        Point p { double((i * 37) % 800), double((i * 53) % 480) };
        hits += run.stage.target_at(p, state.range(0) ? Stage::HitSearch::Pruned : Stage::HitSearch::Every) != nullptr;
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(run.root->child_count());
    state.counters["hit_share"] = double(hits) / double(std::max(i, 1));
}
BENCHMARK(BM_PointerTargetAmongSmallTargets)->Arg(0)->Arg(1);

// A pointer moving over screens of nested groups, as the app builds them: `groups` panels spread over the stage, each
// a container of 50 pieces (buttons of a shape and a text, decorations, an invisible alpha-0 hit area), a fifth of
// them taking taps. Argument 1: 1 passes over the subtrees whose hit reach misses the point, 0 tests every object.
void BM_PointerMoveOverPanels(benchmark::State& state)
{
    Stage stage;
    auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    stage.set_root(root);
    auto dot = std::make_shared<ArtList>();
    ArtItem circle;
    circle.path.add_ellipse(0, 0, 9, 9);
    circle.fill = Paint::solid(Color::from_rgb(0x3A86FF));
    circle.stroke = StrokeStyle { Paint::solid(Color::from_rgb(0x102030)), 2 };
    dot->push_back(circle);
    auto groups = static_cast<int>(state.range(0));
    size_t objects = 1;
    for (int g = 0; g < groups; ++g) {
        auto panel = Container::create();
        panel->set_position({ double((g * 97) % 760), double((g * 61) % 440) });
        panel->set_rotation((g % 7) * 3.0);
        root->add_child(panel);
        ++objects;
        for (int i = 0; i < 50; ++i) {
            auto piece = Shape::create(dot);
            piece->set_position({ double((i % 10) * 12), double((i / 10) * 12) });
            if (i % 17 == 0)
                piece->set_alpha(0);
            if (i % 5 == 0)
                piece->add_listener(EventType::Click, "bench", [](Event&) { });
            panel->add_child(piece);
            ++objects;
        }
    }
    auto search = state.range(1) ? Stage::HitSearch::Pruned : Stage::HitSearch::Every;
    int i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        Point p { double((i * 37) % 800), double((i * 53) % 480) };
        hits += stage.target_at(p, search) != nullptr;
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["hit_share"] = double(hits) / double(std::max(i, 1));
}
// 11 and 220 panels: 562 and 11,221 objects; before and after, interleaved.
BENCHMARK(BM_PointerMoveOverPanels)->Args({ 11, 0 })->Args({ 11, 1 })->Args({ 220, 0 })->Args({ 220, 1 })->Unit(benchmark::kMicrosecond);

}
