// Moves one gift inside one container: thrown up, damped, pulled down, reflected by the edges, held by the floor.
#pragma once

#include "rewards/Gift.h"

#include <cstdint>
#include <functional>

#include <memory>

namespace sc::app {

class AppRoot;

class SimplePhysics : public std::enable_shared_from_this<SimplePhysics> {
public:
    // Builds the simulation on a canvas (the container, already on the screen): the bounds from its extent, a new
    // gift thrown up from (355, 140) that runs `on_tap` when tapped, and the per-frame tick `update`. The running
    // tick keeps the simulation alive.
    static std::shared_ptr<SimplePhysics> start(AppRoot&, std::shared_ptr<Clip> const& canvas, std::function<void()> on_tap);

    void setBoundries(DisplayObject& canvas);
    // One frame of motion (a share of one at a slowdown). Ends the simulation once the gift has left its canvas or the canvas the screen.
    void update();
    // Ends the per-frame tick.
    void disable();
    // Whether frames from now on leave the gift where it stands (it lies still on the floor): the stage may then
    // pass them without running, bringing the speeds on with pass_settled.
    bool settled() const;
    void pass_settled(uint64_t frames);

    std::shared_ptr<Gift> gift() const { return _gift.lock(); }

    int _minX { 0 }, _minY { 0 }, _maxX { 0 }, _maxY { 0 };
    double _friction { 0.9 };
    double _gravity { 0.68 };

    // Above 1 (the calm mode): the same throw and bounces, that many times as slow.
    double slowdown { 1 };

    static constexpr double spawn_x = 355;
    static constexpr double spawn_y = 140;

private:
    SimplePhysics() = default;

    struct Motion {
        double x, y, vx, vy;
        bool operator==(Motion const&) const = default;
    };
    // One frame of motion of a gift of size w x h.
    Motion step(Motion, double w, double h) const;
    // The gift, while it is in its canvas on the screen.
    std::shared_ptr<Gift> moving_gift() const;

    Stage* m_stage { nullptr };
    std::weak_ptr<Clip> _canvas;
    std::weak_ptr<Gift> _gift;
};

}
