// The sticker album: arming, earning a sticker from a gift, taking the newest back on a wrong choice, clearing.
#include "album/StickerAlbum.h"
#include "spine/Calm.h"
#include "spine/Flight.h"
#include "spine/Shuffle.h"

#include <cmath>

namespace sc::app {

namespace {

bool is_wrong_choice(DisplayObject const& o) { return o.name() == "no_1" || o.name() == "no_2" || o.name() == "no_3"; }

}

StickerAlbum::StickerAlbum(AppRoot& root)
    : m_root(root)
    , m_order(root)
    , m_flight(root)
{
}

void StickerAlbum::install(AppRoot& root)
{
    m_order.register_fields(root.fields());
    m_flight.register_fields(root.fields());
    // The home entry's first values, in the order the album lists them.
    root.on_home_entry([this] {
        m_root.STICKERS_ARRAY.clear();
        m_flight.sticker = m_root.create("GIFT_1");
        m_root.Sticker_index = 0;
        m_order.first_values();
        m_flight.stickerSpeed = 5;
    });
}

// ---- the order -----------------------------------------------------------------------------------

AlbumOrder::AlbumOrder(AppRoot& root)
    : m_root(root)
{
}

void AlbumOrder::register_fields(Fields& f)
{
    f.add_reader("Stickers_Array", [this] { return join_list(Stickers_Array, [](std::string const& v) { return v; }); });
    f.add_reader("Sti_Place_Array", [this] { return join_list(Sti_Place_Array, [](int v) { return std::to_string(v); }); });
}

void AlbumOrder::first_values()
{
    Stickers_Array.clear();
    for (int n = 1; n <= sticker_classes; ++n)
        Stickers_Array.push_back("GIFT_" + std::to_string(n));
    Sti_Place_Array.clear();
    for (int n = 1; n <= album_places; ++n)
        Sti_Place_Array.push_back(n);
}

void AlbumOrder::f_Stickers()
{
    for (int n = 1; n <= album_places; ++n)
        require_child(m_root, "GI_P_" + std::to_string(n)).set_visible(false);
    RandomSource random = [this] { return m_root.random(); };
    shuffle_by_swaps(Stickers_Array, random); // Max1_Stickers
    shuffle_by_swaps(Sti_Place_Array, random); // Max1_Sti_Place
    m_root.Sticker_index = 0;
}

// ---- earning and taking back ---------------------------------------------------------------------

void StickerAlbum::F_Stickers()
{
    auto const& Stickers_Array = m_order.Stickers_Array;
    auto const& Sti_Place_Array = m_order.Sti_Place_Array;
    int index = m_root.Sticker_index;
    // Gifts stop once every sticker class is held, so this only guards the list's end.
    if (index < 0 || index >= static_cast<int>(Stickers_Array.size()) || Sti_Place_Array.empty())
        return;
    auto earned = m_root.create(Stickers_Array[index]);
    m_root.add_on_top(earned, m_root.context().stage.pointer_position());
    // Ten places hold the first ten stickers; later ones go round the same places again, on top.
    int place = Sti_Place_Array[index % Sti_Place_Array.size()];
    auto target = require_child(m_root, "GI_P_" + std::to_string(place)).shared_from_this();
    m_root.STICKERS_ARRAY.push_back(earned);
    m_root.Sticker_index += 1;
    m_flight.start(earned, target);
}

void StickerAlbum::take_back(DisplayObject& choice)
{
    if (m_root.STICKERS_ARRAY.empty())
        return;
    m_flight.start(m_root.STICKERS_ARRAY.back(), choice.shared_from_this());
}

void StickerAlbum::remove_stickers()
{
    for (auto& s : m_root.STICKERS_ARRAY)
        remove_if_shown(s.get());
    m_root.STICKERS_ARRAY.clear();
    // A flight still under way would move a sticker that is gone, and a take-back would find nothing to
    // take: it ends with the album.
    m_flight.stop();
}

// ---- flights -------------------------------------------------------------------------------------

StickerFlight::StickerFlight(AppRoot& root)
    : m_root(root)
{
}

void StickerFlight::register_fields(Fields& f)
{
    f.add_object("sticker", [this] { return sticker.get(); });
    f.add_object("TRAGET", [this] { return TRAGET.get(); });
    f.add("stickerSpeed", stickerSpeed);
    f.add("_DestinationX", _DestinationX);
    f.add("_DestinationY", _DestinationY);
}

void StickerFlight::start(ObjectRef flying, ObjectRef target)
{
    sticker = std::move(flying);
    TRAGET = std::move(target);
    Picture_Move_ST();
}

void StickerFlight::Picture_Move_ST()
{
    if (!sticker || !TRAGET || boxes_overlap(*sticker, *TRAGET))
        return;
    auto& stage = m_root.context().stage;
    stage.add_tick(&m_root, "EnterFrameHandler", [this] { EnterFrameHandler(); });
    stage.add_listener(EventType::Click, "MouseHandler", [this](Event&) { MouseHandler(); });
}

void StickerFlight::MouseHandler()
{
    if (!TRAGET)
        return;
    _DestinationX = static_cast<int>(TRAGET->x());
    _DestinationY = static_cast<int>(TRAGET->y());
}

void StickerFlight::EnterFrameHandler()
{
    auto& stage = m_root.context().stage;
    // Held here: the flight may end by taking the sticker off the screen.
    auto flying = sticker;
    auto target = TRAGET;
    if (!flying || !target) {
        stage.remove_tick(&m_root, "EnterFrameHandler");
        return;
    }
    auto step = step_flight(*flying, *target, { stickerSpeed, _DestinationX, _DestinationY, sticker_arrival, motion_slowdown(m_root.access()) });
    if (step.over_target)
        stage.remove_listener(EventType::Click, "MouseHandler");
    if (step.arrived) {
        flying->set_position(target->position());
        m_root.cues().sound_Piano();
        if (is_wrong_choice(*target) && !m_root.STICKERS_ARRAY.empty()) {
            remove_if_shown(m_root.STICKERS_ARRAY.back().get());
            m_root.STICKERS_ARRAY.pop_back();
            m_root.Sticker_index -= 1;
        }
        stage.remove_tick(&m_root, "EnterFrameHandler");
    }
}

bool StickerFlight::running() const { return m_root.context().stage.has_tick(&m_root, "EnterFrameHandler"); }

void StickerFlight::stop()
{
    auto& stage = m_root.context().stage;
    stage.remove_tick(&m_root, "EnterFrameHandler");
    stage.remove_listener(EventType::Click, "MouseHandler");
}

}
