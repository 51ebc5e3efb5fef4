// The pointer's hit walk passes over subtrees whose hit reach misses the point: it must find what a walk over every
// object finds, on scenes of nested, turned and scaled pieces (strokes, texts, pictures, invisible alpha-0 hit
// areas, hidden and mouse-disabled parts, small targets with grown boxes), and again after the scene changes.
#include "engine/Bitmap.h"
#include "engine/Clip.h"
#include "engine/Container.h"
#include "engine/Shape.h"
#include "engine/Stage.h"
#include "engine/SvgPath.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <random>

using namespace sc;

namespace {

// Scene and probes draw on one generator, so a seed and the order of the calls decide them; an
// added or reordered draw changes all that follow. The constructor builds the scene, then the test
// alternates probes() and change().
struct RandomScene {
    std::mt19937 random;
    Stage stage;
    std::shared_ptr<Clip> root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    // Possible parents for new pieces. The root goes in before the first add_one(), so the list is
    // never empty and size() - 1 cannot wrap round.
    std::vector<std::shared_ptr<Container>> containers;
    // The root is left out, so change() cannot move or remove it. Removed pieces stay listed,
    // which keeps them alive; a later pick may land on one.
    std::vector<ObjectRef> objects;

    explicit RandomScene(unsigned seed)
        : random(seed)
    {
        stage.set_root(root);
        containers.push_back(root);
        for (int i = 0; i < 400; ++i)
            add_one();
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
    bool chance(double p) { return uniform(0, 1) < p; }

    std::shared_ptr<ArtList> art()
    {
        auto list = std::make_shared<ArtList>();
        ArtItem item;
        double w = uniform(1, 60), h = uniform(1, 60);
        // The other shape is a slanted triangle: w 30 and h 60 give corners (0,0), (30,20) and
        // (15,60), leaving parts of its box without art.
        if (chance(0.5))
            item.path.add_ellipse(0, 0, w, h);
        else
            item.path = parse_svg_path("M0 0 L" + std::to_string(w) + " " + std::to_string(h / 3) + " L" + std::to_string(w / 2) + " " + std::to_string(h) + " Z").release_value();
        if (chance(0.7))
            item.fill = Paint::solid(Color {});
        // An item without a fill must get a stroke, or it would have nothing to hit. About 58% are
        // stroked: the unfilled 30%, and 40% of the filled 70%. A width of 12 paints 6 beyond the
        // path, so a reach taken from the path alone would be too small.
        if (chance(0.4) || item.fill.is_none())
            item.stroke = StrokeStyle { Paint::solid(Color {}), uniform(0.5, 12), chance(0.5) ? LineCap::Square : LineCap::Round, chance(0.5) ? LineJoin::Miter : LineJoin::Round };
        list->push_back(std::move(item));
        return list;
    }

    void place(DisplayObject& o)
    {
        // Positions are relative to the parent, so offsets add up with nesting and pieces can land
        // well outside the probed area.
        o.set_position({ uniform(-100, 900), uniform(-100, 580) });
        if (chance(0.3))
            o.set_rotation(uniform(-180, 180));
        if (chance(0.3))
            o.set_scale_x(uniform(0.2, 3));
        // About 3% of pieces are mirrored by a negative scale, which swaps the top and bottom of
        // their boxes.
        if (chance(0.3))
            o.set_scale_y(chance(0.1) ? -uniform(0.2, 3) : uniform(0.2, 3));
        if (chance(0.15))
            o.set_alpha(0); // an invisible hit area
        if (chance(0.05))
            o.set_visible(false);
        if (chance(0.03))
            o.set_mouse_enabled(false);
        if (chance(0.3))
            o.add_listener(EventType::Click, "tap", [](Event&) { });
    }

    void add_one()
    {
        ObjectRef o;
        // Both ends are included: two cases in six make containers, one a text, one a picture, and
        // 4 and 5 fall to default for shapes.
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
        case 1: {
            auto c = Container::create();
            containers.push_back(c);
            o = c;
            break;
        }
        case 2: {
            auto text = TextField::create();
            text->set_box(Rect::from_xywh(0, 0, uniform(5, 80), uniform(5, 30)));
            o = text;
            break;
        }
        case 3:
            o = Bitmap::create(std::make_shared<Image>(Image { static_cast<int>(uniform(1, 40)), static_cast<int>(uniform(1, 40)), {} }));
            break;
        default:
            o = Shape::create(art());
            break;
        }
        place(*o);
        containers[std::uniform_int_distribution<size_t>(0, containers.size() - 1)(random)]->add_child(o);
        objects.push_back(o);
    }

    // Moves, turns, hides, reparents and removes pieces, as animations and screens do.
    void change()
    {
        for (int i = 0; i < 60; ++i) {
            auto& o = objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)];
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                o->set_position({ o->x() + uniform(-50, 50), o->y() + uniform(-50, 50) });
                break;
            case 1:
                o->set_rotation(o->rotation() + uniform(-90, 90));
                break;
            case 2:
                o->set_visible(!o->visible());
                break;
            case 3:
                o->set_scale(uniform(0.1, 2.5));
                break;
            case 4:
                // A shape keeps its place and gets new art. Another kind leaves its parent, taking
                // its whole subtree along, and is not put back.
                if (o->kind() == ObjectKind::Shape)
                    static_cast<Shape&>(*o).set_art(art());
                else
                    o->remove_from_parent();
                break;
            default:
                // This appends to objects, which may reallocate and leave o dangling, so o must
                // not be used after the call.
                add_one();
                break;
            }
        }
    }

    // Points over the stage and its edges, and each object's own box centre.
    std::vector<Point> probes()
    {
        std::vector<Point> points;
        for (int i = 0; i < 3000; ++i)
            points.push_back({ uniform(-50, 850), uniform(-50, 530) });
        // Random points alone would miss small pieces: 3000 over 900 x 580 is one per 174 square
        // units, so a 5 x 5 piece is struck about once in seven rounds.
        for (auto const& o : objects)
            if (o->parent()) {
                Rect b = o->stage_bounds();
                if (!b.is_empty())
                    points.push_back({ (b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2 });
            }
        return points;
    }
};

std::string describe(DisplayObject const* o) { return o ? std::string(o->kind() == ObjectKind::Shape ? "shape" : "object") + " #" + std::to_string(o->serial()) : "nothing"; }

}

TEST(HitReach, ThePrunedWalkFindsWhatTheFullWalkFindsOnRandomScenesAsTheyChange)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u }) {
        RandomScene scene(seed);
        // Guards against the two walks agreeing on nothing. A seed makes at least 4 x 3000 probes,
        // so the floor of 400 is at most about 3% of them.
        int hits = 0;
        for (int round = 0; round < 4; ++round) {
            // Probes are taken afresh each round, so the box centres follow the pieces that
            // change() moved.
            for (Point p : scene.probes()) {
                auto* pruned = scene.stage.target_at(p);
                auto* every = scene.stage.target_at(p, Stage::HitSearch::Every);
                // Compares identity, not kind: both walks must return the same object. The first
                // mismatch ends the whole test, later seeds included.
                ASSERT_EQ(pruned, every) << "seed " << seed << " round " << round << " at " << p.x << "," << p.y << ": "
                                         << describe(pruned) << " against " << describe(every);
                hits += every != nullptr;
            }
            scene.change();
        }
        // The scenes are busy enough that most probes land on something.
        EXPECT_GT(hits, 400) << "seed " << seed;
    }
}

TEST(HitReach, AnAlphaZeroHitAreaKeepsTakingTapsAfterItsParentMoves)
{
    Stage stage;
    auto root = Clip::create(std::make_shared<TimelineDef>(), nullptr);
    stage.set_root(root);
    auto holder = Container::create();
    root->add_child(holder);
    auto area = std::make_shared<ArtList>();
    ArtItem item;
    // At 100 x 100 the area is above the 36 minimum hit size, so its box is not grown and the
    // misses below are exact.
    item.path.add_rect(0, 0, 100, 100);
    item.fill = Paint::solid(Color {});
    area->push_back(item);
    auto hit = Shape::create(area);
    hit->set_alpha(0);
    holder->add_child(hit);
    // The listener is on the holder, not the shape, so a hit on the child's art must come back as
    // the holder.
    holder->add_listener(EventType::Click, "tap", [](Event&) { });

    // These lookups come before the move on purpose: a reach kept from them would be stale
    // afterwards, and the next two would show it.
    EXPECT_EQ(stage.target_at({ 50, 50 }), holder.get());
    EXPECT_EQ(stage.target_at({ 350, 50 }), nullptr);
    holder->set_x(300);
    EXPECT_EQ(stage.target_at({ 350, 50 }), holder.get());
    EXPECT_EQ(stage.target_at({ 50, 50 }), nullptr);
    // The art grows under a still parent: the reach follows.
    hit->set_scale(3);
    // Scaled by 3, the art covers x 300..600 and y 0..300. This point lay outside the earlier
    // 300..400 by 0..100, so a change in the child has to widen the holder's reach too.
    EXPECT_EQ(stage.target_at({ 550, 250 }), holder.get());
}
