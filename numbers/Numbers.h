// Learning the numbers ("Scene_1"): the number board, the lessons with tap-to-count and the colouring pages.
// Where its screens lie comes from the content's tables.
#pragma once

#include "adverts/Adverts.h"
#include "numerals/NumeralStyle.h"
#include "rewards/Rewards.h"
#include "spine/AppRoot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sc::app {

class Numbers final : public Module {
public:
    Numbers(AppRoot&, NumeralStyle const&, Adverts&, Rewards&);
    // Reads the frame tables, binds the entry actions of "Scene_1" and the counting clips' arming frames.
    void install(AppRoot&) override;

    // Local frames of the lesson and of the colouring page of n (1..20); 0 outside.
    int lesson_frame(int n) const;
    int colouring_page_frame(int n) const;
    // The counting clips: the lessons' in order (index n - 1 for the lesson of n), then the further ones
    // other screens place, each with the frame on which it arms its pictures.
    struct CountingClip {
        std::string symbol;
        int arming_frame;
    };
    std::vector<CountingClip> const& counting_clips() const { return m_counting_clips; }

    // The number board.
    void board_entry();
    void F_ArabicEnglishBord();
    void fl_Number(int n); // fl_Number_n and fl_Number_E_n
    void fl_button_back_1();
    void dispatcher();

    // The lessons.
    void lesson_entry();
    void F_ArabicEnglishArrow();
    void arm_pictures(Clip& counting_clip);
    void fl_Graf(DisplayObject& picture);
    void F_Endnumber();
    // The lesson's gift: a tap on it opens the colouring page of the number (in "Scene_1" only).
    void drop_gift();
    void fl_button_back1_2();
    void fl_button_next();
    void fl_button_previous();

    // The colouring pages.
    void page_entry();
    void coloring();
    void on_palette_click(DisplayObject& swatch);
    void on_Colo_Book_click(DisplayObject& book, Point stage_point);
    void fl_MD(Point stage_point);
    void addParticle(Point stage_point);

    // The lessons' and colouring pages' own fields.
    int Count_the_shapes { 0 };
    ColorTransform blueTint;
    uint32_t pal_color { 0 };
    std::vector<uint32_t> colors;
    int current_color { 0 };
    double maxParticles { 0 };

private:
    void remove_particles();
    void skip_particle();
    // A sparkle's drift over that many ticks; whether drifting on can change nothing seen (off the stage and moving
    // away from it, not moving, or off the display list).
    static void moveParticle(DisplayObject& sparkle, uint64_t ticks);
    static bool drifted_away(DisplayObject const& sparkle, StageSize const& stage);

    AppRoot& m_root;
    NumeralStyle const& m_style;
    Adverts& m_adverts;
    Rewards& m_rewards;
    std::vector<int> m_lessons;
    std::vector<int> m_pages;
    std::vector<CountingClip> m_counting_clips;
    std::vector<uint32_t> m_palette;
};

}
