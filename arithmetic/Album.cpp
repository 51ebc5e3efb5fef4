// The sticker album: arming, earning a sticker from a gift, taking the newest back on a wrong choice, clearing.
#include "arithmetic/Arithmetic.h"
#include "engine/Stage.h"
#include "shell/AppRoot.h"

#include <cmath>

namespace sc::app {

namespace {

// Runs the sticker album as one flight at a time, held in fields of m_root. F_Stickers (a new
// sticker and its place) and take_back (the newest sticker and a choice object) both store sticker
// and TRAGET, then Picture_Move_ST registers the tick. The tick moves the sticker towards the
// destination that MouseHandler takes from TRAGET on a stage click, and finishes the flight on
// arrival. f_Stickers prepares the shuffled lists and the index that F_Stickers reads.
bool boxes_overlap(DisplayObject const& a, DisplayObject const& b) { return a.stage_bounds().intersects(b.stage_bounds()); }

bool is_wrong_choice(DisplayObject const& o) { return o.name() == "no_1" || o.name() == "no_2" || o.name() == "no_3"; }

}

void Arithmetic::f_Stickers()
{
    for (int n = 1; n <= album_places; ++n)
        m_root.obj("GI_P_" + std::to_string(n)).set_visible(false);
    RandomSource random = [this] { return m_root.random(); };
    shuffle_by_swaps(m_root.Stickers_Array, random); // Max1_Stickers
    shuffle_by_swaps(m_root.Sti_Place_Array, random); // Max1_Sti_Place
    m_root.Sticker_index = 0;
}

void Arithmetic::F_Stickers()
{
    int index = m_root.Sticker_index;
    auto const& classes = m_root.Stickers_Array;
    auto const& places = m_root.Sti_Place_Array;
    // Gifts stop once every sticker class is held, so this only guards the list's end.
    if (index < 0 || index >= static_cast<int>(classes.size()) || places.empty())
        return;
    auto sticker = m_root.create(classes[index]);
    m_root.add_on_top(sticker, Stage::current() ? Stage::current()->pointer_position() : Point {});
    m_root.sticker = sticker;
    // Ten places hold the first ten stickers; later ones go round the same places again, on top.
    int place = places[index % places.size()];
    m_root.TRAGET = m_root.obj("GI_P_" + std::to_string(place)).shared_from_this();
    m_root.STICKERS_ARRAY.push_back(sticker);
    m_root.Sticker_index += 1;
    Picture_Move_ST();
}

void Arithmetic::fl_removesticker(int n) { take_back(m_root.obj("no_" + std::to_string(n))); }

// The sticker stays in STICKERS_ARRAY while it flies; EnterFrameHandler pops it on arrival, and
// only when the target is one of no_1 to no_3.
void Arithmetic::take_back(DisplayObject& choice)
{
    if (m_root.STICKERS_ARRAY.empty())
        return;
    m_root.TRAGET = choice.shared_from_this();
    m_root.sticker = m_root.STICKERS_ARRAY.back();
    Picture_Move_ST();
}

void Arithmetic::Picture_Move_ST()
{
    if (!m_root.sticker || !m_root.TRAGET || boxes_overlap(*m_root.sticker, *m_root.TRAGET))
        return;
    m_root.add_tick("EnterFrameHandler", [this] { EnterFrameHandler(); });
    if (auto* stage = Stage::current())
        stage->add_listener(EventType::Click, "MouseHandler", [this](Event&) { MouseHandler(); });
}

void Arithmetic::MouseHandler()
{
    if (!m_root.TRAGET)
        return;
    // The casts drop the fraction, so the destination can lie almost a pixel off the target on
    // each axis; the arrival step puts the sticker on the exact position.
    m_root._DestinationX = static_cast<int>(m_root.TRAGET->x());
    m_root._DestinationY = static_cast<int>(m_root.TRAGET->y());
}

void Arithmetic::EnterFrameHandler()
{
    auto sticker = m_root.sticker;
    auto target = m_root.TRAGET;
    if (!sticker || !target) {
        m_root.remove_tick("EnterFrameHandler");
        return;
    }
    double speed = m_root.stickerSpeed > 0 ? m_root.stickerSpeed : 5;
    // At speed 5, x covers 2/5 of the remaining way per tick and y only 1/10, so the path bends:
    // from 0 towards 100, x goes 40, 64 while y goes 10, 19.
    sticker->set_x(sticker->x() + (m_root._DestinationX - sticker->x()) / speed * 2);
    sticker->set_y(sticker->y() + (m_root._DestinationY - sticker->y()) / speed / 2);
    m_root.D = std::hypot(sticker->x() - target->x(), sticker->y() - target->y());
    if (boxes_overlap(*sticker, *target)) {
        if (auto* stage = Stage::current())
            stage->remove_listener(EventType::Click, "MouseHandler");
    }
    // A sticker at rest on its destination makes no more progress, so this ends the flight even
    // when D has not dropped below sticker_arrival.
    bool settled = std::abs(m_root._DestinationX - sticker->x()) < 0.01 && std::abs(m_root._DestinationY - sticker->y()) < 0.01;
    if (m_root.D < sticker_arrival || settled) {
        sticker->set_position(target->position());
        m_root.sound_Piano();
        if (is_wrong_choice(*target) && !m_root.STICKERS_ARRAY.empty()) {
            AppRoot::remove_if_shown(m_root.STICKERS_ARRAY.back().get());
            m_root.STICKERS_ARRAY.pop_back();
            // The next gift then reuses the same class and place: with three stickers held the
            // index goes from 3 to 2, and F_Stickers reads entry 2 again.
            m_root.Sticker_index -= 1;
        }
        m_root.remove_tick("EnterFrameHandler");
    }
}

// The registered tick itself marks a flight, so there is no separate flag to keep in step; without
// a current stage the answer is false.
bool Arithmetic::sticker_flight_running() const
{
    auto* stage = Stage::current();
    return stage && stage->has_tick(&m_root, "EnterFrameHandler");
}

void Arithmetic::remove_stickers()
{
    for (auto& s : m_root.STICKERS_ARRAY)
        AppRoot::remove_if_shown(s.get());
    m_root.STICKERS_ARRAY.clear();
    // A flight still under way would move a sticker that is gone, and a take-back would find nothing to
    // take: it ends with the album.
    m_root.remove_tick("EnterFrameHandler");
    if (auto* stage = Stage::current())
        stage->remove_listener(EventType::Click, "MouseHandler");
}

}
