// The gift's motion, frame by frame.
#include "rewards/SimplePhysics.h"
#include "engine/Debug.h"
#include "spine/AppRoot.h"
#include "spine/Calm.h"

#include <cmath>

namespace sc::app {

std::shared_ptr<SimplePhysics> SimplePhysics::start(AppRoot& root, std::shared_ptr<Clip> const& canvas, std::function<void()> on_tap)
{
    std::shared_ptr<SimplePhysics> sim(new SimplePhysics);
    sim->m_stage = &root.context().stage;
    sim->_canvas = canvas;
    sim->slowdown = motion_slowdown(root.access());
    sim->setBoundries(*canvas);

    auto made = root.create("Gift");
    auto gift = std::dynamic_pointer_cast<Gift>(made);
    if (!gift) {
        content_defect(root, "symbol 'Gift' does not make a gift");
        return sim;
    }
    gift->set_up(spawn_x, spawn_y, 0, root.random() * 25 - 30, std::move(on_tap));
    std::weak_ptr<Gift> weak_gift = gift;
    std::weak_ptr<Clip> weak_canvas = canvas;
    gift->add_listener(EventType::Click, "removeGift", [weak_gift, weak_canvas](Event&) {
        auto g = weak_gift.lock();
        auto c = weak_canvas.lock();
        if (g && c && g->parent() == c.get())
            c->remove_child(*g);
    });
    gift->set_button_mode(true);
    canvas->add_child(gift);
    sim->_gift = gift;

    sim->m_stage->add_tick(canvas.get(), "update", [sim] { sim->update(); });
    return sim;
}

void SimplePhysics::setBoundries(DisplayObject& canvas)
{
    _minX = 0;
    _minY = 0;
    _maxX = static_cast<int>(canvas.width());
    _maxY = static_cast<int>(canvas.height());
}

void SimplePhysics::update()
{
    auto canvas = _canvas.lock();
    auto gift = _gift.lock();
    if (!canvas || !gift || gift->parent() != canvas.get() || !canvas->on_stage()) {
        disable();
        return;
    }
    double x = gift->x(), y = gift->y();
    double w = gift->width(), h = gift->height();
    double vx = gift->velocityX, vy = gift->velocityY;

    if (x - w / 2 <= _minX && vx < 0)
        vx = -vx;
    if (x + w / 2 >= _maxX && vx > 0)
        vx = -vx;
    if (y - h / 2 <= _minY && vy < 0)
        vy = -vy;
    if (y + h / 2 >= _maxY && vy > 0)
        vy = -vy;

    if (slowdown > 1) {
        // A slice of a frame: the damping and the pull shared out over the slices, the speeds still per frame.
        double slice = 1 / slowdown;
        double damping = std::pow(_friction, slice);
        vx *= damping;
        vy *= damping;
        vy += _gravity * slice;
        x += vx * slice;
        if (y + vy * slice + h / 2 > _maxY)
            y = _maxY - h / 2;
        else
            y += vy * slice;
    } else {
        vx *= _friction;
        vy *= _friction;
        vy += _gravity;

        x += vx;
        if (y + vy + h / 2 > _maxY)
            y = _maxY - h / 2;
        else
            y += vy;
    }

    gift->velocityX = vx;
    gift->velocityY = vy;
    gift->set_position({ x, y });
}

void SimplePhysics::disable()
{
    if (auto canvas = _canvas.lock())
        m_stage->remove_tick(canvas.get(), "update");
}

}
