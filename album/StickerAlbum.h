// The sticker album of the exercise activities: the album itself (its order of classes and places, arming it at
// the first entry of a series, clearing it on the way out) and the flights of its stickers (the next one earned
// from a gift, the newest sent back onto a wrong choice).
#pragma once

#include "spine/AppRoot.h"

#include <string>
#include <vector>

namespace sc::app {

// A sticker flying to a target: to its place in the album, or back onto a wrong choice.
class StickerFlight {
public:
    explicit StickerFlight(AppRoot&);
    void register_fields(Fields&);

    // Starts `sticker` toward `target` unless their boxes already touch; a new flight replaces one under way.
    void start(ObjectRef sticker, ObjectRef target);
    // Ends a flight under way.
    void stop();
    bool running() const;

    // Below this distance a sticker snaps onto its target.
    static constexpr double sticker_arrival = 2;

    // The flight's own fields.
    ObjectRef sticker;
    ObjectRef TRAGET;
    double stickerSpeed { 0 };
    int _DestinationX { 0 }, _DestinationY { 0 };

private:
    void Picture_Move_ST();
    void MouseHandler();
    void EnterFrameHandler();

    AppRoot& m_root;
};

// The album's order: which sticker class comes next and which place it goes to.
class AlbumOrder {
public:
    explicit AlbumOrder(AppRoot&);
    void register_fields(Fields&);
    // The 24 classes and the 10 places in their first order.
    void first_values();
    // Arms the album: hides the places GI_P_1..10, shuffles the sticker classes and the places, index 0.
    void f_Stickers();

    static constexpr int album_places = 10;
    static constexpr int sticker_classes = 24;

    std::vector<std::string> Stickers_Array;
    std::vector<int> Sti_Place_Array;

private:
    AppRoot& m_root;
};

class StickerAlbum final : public Module {
public:
    explicit StickerAlbum(AppRoot&);
    // Registers the album's fields and its first values on every home entry.
    void install(AppRoot&) override;

    AlbumOrder& order() { return m_order; }
    // A gift tap in an exercise scene: the next sticker appears at the pointer and glides to its place.
    void F_Stickers();
    // A wrong choice: the newest sticker glides onto the tapped choice and vanishes there.
    void take_back(DisplayObject& choice);
    // Takes every sticker of STICKERS_ARRAY off the screen and empties it; a flight under way ends.
    void remove_stickers();
    // Whether a sticker flight is under way (its tick registered).
    bool sticker_flight_running() const { return m_flight.running(); }
    StickerFlight& flight() { return m_flight; }

private:
    AppRoot& m_root;
    AlbumOrder m_order;
    StickerFlight m_flight;
};

}
