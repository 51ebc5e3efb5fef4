// The counting quiz of "Scene_8": a series of ten items drawn from forty counting pictures, answered through the
// answer-choice exercise with the sticker album as reward, then a closing screen. The item frames and the
// closing frame come from the content's tables.
#pragma once

#include "adverts/Adverts.h"
#include "album/StickerAlbum.h"
#include "choices/AnswerChoice.h"
#include "spine/AppRoot.h"

#include <vector>

namespace sc::app {

class Quiz final : public Module {
public:
    Quiz(AppRoot&, AnswerChoice&, StickerAlbum&, Adverts&);
    void install(AppRoot&) override;

    // Entry action of local frame 1: draws an item, counts the series, jumps on at once.
    void entry();
    // Goes to the label "number_" + Exercise_number for 1..40; nothing for any other value.
    void fl_switch();
    // Action of an item frame whose picture shows `count` things.
    void item(int count);
    void fl_NEXT_8();
    void fl_button_back_8();
    // Action of the closing screen.
    void closing();

    struct Item {
        int frame;
        int count;
    };
    // Item k (1..40) is items()[k - 1].
    std::vector<Item> const& items() const { return m_items; }
    int closing_frame() const { return m_closing_frame; }

    static constexpr int series_length = 10;

private:
    AppRoot& m_root;
    AnswerChoice& m_choice;
    StickerAlbum& m_album;
    Adverts& m_adverts;
    std::vector<Item> m_items;
    int m_closing_frame { 500 };
};

}
