// The sticker album of the exercise activities: arming it at the first entry of a series, earning the next
// sticker from a gift, sending the newest back onto a wrong choice, and clearing it on the way out.
#pragma once

#include "spine/AppRoot.h"

#include <string>
#include <vector>

namespace sc::app {

class StickerAlbum final : public Module {
public:
    explicit StickerAlbum(AppRoot&);
    // Registers the album's fields and its first values on every home entry.
    void install(AppRoot&) override;

    // Arms the album: hides the places GI_P_1..10, shuffles the sticker classes and the places, index 0.
    void f_Stickers();
    // A gift tap in an exercise scene: the next sticker appears at the pointer and glides to its place.
    void F_Stickers();
    // A wrong choice: the newest sticker glides onto the tapped choice and vanishes there.
    void take_back(DisplayObject& choice);
    // Takes every sticker of STICKERS_ARRAY off the screen and empties it; a flight under way ends.
    void remove_stickers();
    // Whether a sticker flight is under way (its tick registered).
    bool sticker_flight_running() const;

    static constexpr int album_places = 10;
    static constexpr int sticker_classes = 24;
    // Below this distance a sticker snaps onto its target.
    static constexpr double sticker_arrival = 2;

    // The album's own fields.
    ObjectRef sticker;
    std::vector<std::string> Stickers_Array;
    std::vector<int> Sti_Place_Array;
    ObjectRef TRAGET;
    double stickerSpeed { 0 };
    int _DestinationX { 0 }, _DestinationY { 0 };

private:
    void first_values();
    void Picture_Move_ST();
    void MouseHandler();
    void EnterFrameHandler();

    AppRoot& m_root;
};

}
