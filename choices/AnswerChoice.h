// The answer-choice exercise shared by the sums, the counting quiz and the rocket game: four choices in a
// shuffled row, a wrong one costs the newest sticker, the right one flies into the target and earns the reward.
#pragma once

#include "album/StickerAlbum.h"
#include "choices/Rules.h"
#include "numerals/NumeralStyle.h"
#include "rewards/Rewards.h"
#include "spine/AppRoot.h"

#include <functional>
#include <string>
#include <vector>

namespace sc::app {

class AnswerChoice final : public Module {
public:
    AnswerChoice(AppRoot&, NumeralStyle const&, Rewards&, StickerAlbum&);
    // Reads the choice row's slots from the content, registers the fields and the home entry's first values.
    void install(AppRoot&) override;

    // Sets up an exercise of rakamP1 and rakamP2 on the current frame: the row in a new order, the operands,
    // the answer and three distractors (MainAddition, MainSubtraction).
    void MainAddition() { set_up(Operation::Addition); }
    void MainSubtraction() { set_up(Operation::Subtraction); }
    void set_up(Operation);
    // The answer at its scale in the choice row.
    void F_scaleXY();
    // Attaches fl_no_1..3, the answer's handler (flAnswer unless given) and the album's fl_removesticker_1..3
    // to the current frame's choices.
    void wire_choices();
    void wire_choices(std::string const& answer_handler, std::function<void()> on_answer);
    // Ends an answer flight under way (detaches enterFrameHandler and mouseHandler).
    void detach_flight();
    // Counting a picture of an exercise (a pointer down on G1..G10).
    void fl_Graf_Add(DisplayObject& picture);
    // The right answer has arrived: stars, the praise cue, next, and a gift for the album unless it is full.
    void F_The_Anser_True();
    // The exercise's gift: a tap on it earns the next sticker of the album.
    void drop_gift();
    bool answer_flight_running() const;

    // The scale of `Answer` in the choice row and once landed.
    static constexpr double row_scale = 0.45;
    static constexpr double landed_scale = 0.6;
    // Below this distance the answer snaps onto its target.
    static constexpr double answer_arrival = 1;
    // The shake of a wrong choice: a wobble of this many degrees at first, over this many ticks.
    static constexpr double shake_degrees = 12;
    static constexpr int shake_ticks = 12;
    // In the calm mode a wrong choice does not move: it dims by this share and comes back over this many ticks.
    static constexpr double fade_depth = 0.4;
    static constexpr int fade_ticks = 24;

    // The exercise's own fields.
    double AnswerSpeed { 0 };
    int _destinationX { 0 }, _destinationY { 0 };

private:
    void first_values();
    // A wrong choice: the error cue, and a short shake of the choice so that the child sees it too.
    void fl_no(DisplayObject& choice);
    void shake(DisplayObject& choice);
    void soft_fade(DisplayObject& choice);
    void flAnswer();
    void record_answer();
    void detach_choices();
    void Picture_Move();
    void enterFrameHandler();
    void mouseHandler();

    AppRoot& m_root;
    NumeralStyle const& m_style;
    Rewards& m_rewards;
    StickerAlbum& m_album;
    std::vector<int> m_slots;
};

}
