// The arithmetic activities: the fixed series of 45 additions ("Scene_2") and 55 subtractions ("Scene_3"),
// and the random additions ("Scene_4") and subtractions ("Scene_5"), all answered through the answer-choice
// exercise with the sticker album as reward.
#pragma once

#include "adverts/Adverts.h"
#include "album/StickerAlbum.h"
#include "arithmetic/Rules.h"
#include "choices/AnswerChoice.h"
#include "spine/AppRoot.h"

#include <vector>

namespace sc::app {

// The random additions' operand draws into rakamP1 and rakamP2.
class AdditionDraws {
public:
    explicit AdditionDraws(AppRoot& root)
        : m_root(root)
    {
    }
    void GETrakamP1();
    void GETrakamP2();

private:
    AppRoot& m_root;
};

// The random subtractions' operand draws into rakamP1 and rakamP2.
class SubtractionDraws {
public:
    explicit SubtractionDraws(AppRoot& root)
        : m_root(root)
    {
    }
    void GETRAKAMP1();
    void GETRAKAMP2();

private:
    AppRoot& m_root;
};

class Arithmetic final : public Module {
public:
    Arithmetic(AppRoot&, AnswerChoice&, StickerAlbum&, Adverts&);
    // Reads the exercise tables and binds the entry actions of "Scene_2" to "Scene_5".
    void install(AppRoot&) override;

    std::vector<ExerciseRow> const& rows(Operation op) const { return op == Operation::Addition ? m_addition : m_subtraction; }

    AdditionDraws& addition_draws() { return m_addition_draws; }
    SubtractionDraws& subtraction_draws() { return m_subtraction_draws; }

    // The fixed series' own field.
    int Max_Number_Add { 0 };

private:
    // The fixed series.
    void fixed_entry(Operation);
    void fixed_exercise(Operation, int local_frame);
    void fixed_next();
    void fixed_skip();
    // The random exercises.
    void random_entry(Operation);
    void random_next(Operation);
    void draw_operands(Operation);
    void arm_album();
    void leave_to_menu();

    AppRoot& m_root;
    AnswerChoice& m_choice;
    StickerAlbum& m_album;
    Adverts& m_adverts;
    AdditionDraws m_addition_draws;
    SubtractionDraws m_subtraction_draws;
    std::vector<ExerciseRow> m_addition;
    std::vector<ExerciseRow> m_subtraction;
    int m_closing_frame { 100 };
};

}
