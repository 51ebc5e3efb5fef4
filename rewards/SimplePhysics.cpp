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

    std::weak_ptr<SimplePhysics> weak_sim = sim;
    sim->m_stage->add_tick(canvas.get(), "update", [sim] { sim->update(); },
        Stage::Rest {
            [weak_sim] {
                auto s = weak_sim.lock();
                return s && s->settled();
            },
            [weak_sim](uint64_t frames) {
                if (auto s = weak_sim.lock())
                    s->pass_settled(frames);
            } });
    return sim;
}

void SimplePhysics::setBoundries(DisplayObject& canvas)
{
    _minX = 0;
    _minY = 0;
    _maxX = static_cast<int>(canvas.width());
    _maxY = static_cast<int>(canvas.height());
}

SimplePhysics::Motion SimplePhysics::step(Motion m, double w, double h) const
{
    double x = m.x, y = m.y, vx = m.vx, vy = m.vy;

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
    return { x, y, vx, vy };
}

std::shared_ptr<Gift> SimplePhysics::moving_gift() const
{
    auto canvas = _canvas.lock();
    auto gift = _gift.lock();
    if (!canvas || !gift || gift->parent() != canvas.get() || !canvas->on_stage())
        return nullptr;
    return gift;
}

void SimplePhysics::update()
{
    auto gift = moving_gift();
    if (!gift) {
        disable();
        return;
    }
    Motion m = step({ gift->x(), gift->y(), gift->velocityX, gift->velocityY }, gift->width(), gift->height());
    gift->velocityX = m.vx;
    gift->velocityY = m.vy;
    gift->set_position({ m.x, m.y });
}

// A gift comes to rest on the floor while its speeds still change: the fall speed, pulled down and turned back by
// the floor each frame, swings towards a pair of values without lifting it, and the sideways speed shrinks below
// what can move it. Settled once a frame leaves it where it is and no later frame can: the sideways speed under a
// quarter of the last bit of its place, and the fall speed small enough that the floor's turn leaves it falling
// (each later one smaller still).
bool SimplePhysics::settled() const
{
    auto gift = moving_gift();
    if (!gift)
        return false;
    double const w = gift->width(), h = gift->height();
    Motion const now { gift->x(), gift->y(), gift->velocityX, gift->velocityY };
    if (now.y != _maxY - h / 2 || now.vy <= 0)
        return false;
    double const slice = slowdown > 1 ? 1 / slowdown : 1;
    double const damping = slowdown > 1 ? std::pow(_friction, slice) : _friction;
    if (damping * now.vy >= _gravity * slice)
        return false;
    double const ax = std::abs(now.x);
    if (std::abs(now.vx) * 4 >= std::nextafter(ax, HUGE_VAL) - ax)
        return false;
    Motion const next = step(now, w, h);
    return next.x == now.x && next.y == now.y;
}

// The speeds brought on by `frames` frames exactly as running them would (the place stays), stepping until they
// repeat every frame or every other one.
void SimplePhysics::pass_settled(uint64_t frames)
{
    auto gift = moving_gift();
    if (!gift)
        return;
    double const w = gift->width(), h = gift->height();
    Motion m { gift->x(), gift->y(), gift->velocityX, gift->velocityY };
    while (frames > 0) {
        Motion const next = step(m, w, h);
        if (step(next, w, h) == m) {
            if (frames % 2 == 1)
                m = next;
            break;
        }
        m = next;
        --frames;
    }
    gift->velocityX = m.vx;
    gift->velocityY = m.vy;
}

void SimplePhysics::disable()
{
    if (auto canvas = _canvas.lock())
        m_stage->remove_tick(canvas.get(), "update");
}

}
