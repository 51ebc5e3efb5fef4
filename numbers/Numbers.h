// Learning the numbers: the number board, the lessons with tap-to-count, the gift reward, the colouring pages.
#pragma once

#include "engine/Geometry.h"

namespace sc {
class Clip;
class DisplayObject;
}

namespace sc::app {

class AppRoot;

class Numbers {
public:
    explicit Numbers(AppRoot&);
    // Binds the entry actions of "Scene_1" and the clip classes of this activity.
    void install();

    // Used by the other activities' rewards.
    void add_star_burst(Point at);  // a new GroupStars on top of the screen
    void drop_gift();               // a new Container on top at (65, 0) in `container`, with a bouncing gift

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

private:
    void remove_particles();

    AppRoot& m_root;
};

}
