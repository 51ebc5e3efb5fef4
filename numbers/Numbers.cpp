// The number board of "Scene_1", its dispatcher and way back, and the binding of the activity.
#include "numbers/Numbers.h"

namespace sc::app {

// Ties the activity's code to timeline frames and steers between its screens through The_Number.
// install comes first: it fills the frame, clip and palette lists that the lookups and board_entry
// use. A tap on the board stores its number and plays on; the dispatcher then stops at that
// number's lesson, or for 0 lets the timeline run to the frame that returns to the board.
static constexpr char const* scene_name = "Scene_1";

Numbers::Numbers(AppRoot& root, NumeralStyle const& style, Adverts& adverts, Rewards& rewards)
    : m_root(root)
    , m_style(style)
    , m_adverts(adverts)
    , m_rewards(rewards)
{
}

void Numbers::install(AppRoot& root)
{
    // The board (1), its dispatcher (33), the style of its buttons (35) and the end of the way back (69).
    auto const& board = root.table("board_frames");
    root.bind_action(scene_name, table_int(board, 0, 0), [this] { board_entry(); });
    root.bind_action(scene_name, table_int(board, 1, 0), [this] { dispatcher(); });
    root.bind_action(scene_name, table_int(board, 2, 0), [this] { F_ArabicEnglishBord(); });
    root.bind_action(scene_name, table_int(board, 3, 0), [this] { m_root.go_to_label("THE_Main_NUMBERS", Playback::Stop); });
    // Row order matters: the first row is the lesson of 1, since frame_of finds n at index n - 1.
    // The colouring pages follow the same rule.
    m_lessons = table_ints(root.table("lessons"));
    m_pages = table_ints(root.table("colouring_pages"));
    for (int frame : m_lessons)
        root.bind_action(scene_name, frame, [this] { lesson_entry(); });
    for (int frame : m_pages)
        root.bind_action(scene_name, frame, [this] { page_entry(); });

    auto const& clips = root.table("counting_clips");
    for (size_t k = 0; k < clips.rows.size(); ++k)
        m_counting_clips.push_back({ table_text(clips, k, 0), table_int(clips, k, 1) });
    // Bound to the symbol rather than to one placed object, so the action receives whichever clip
    // reached the frame and arms that one.
    for (auto const& clip : m_counting_clips)
        root.lib().bind_frame_action(clip.symbol, clip.arming_frame, [this](Clip& c) { arm_pictures(c); });

    auto const& palette = root.table("palette");
    for (size_t k = 0; k < palette.rows.size(); ++k) {
        auto colour = parse_color(table_text(palette, k, 0));
        // An unreadable colour becomes black instead of being skipped, so later colours keep the
        // index that their swatch uses.
        m_palette.push_back(colour ? colour->to_rgb() : 0);
    }

    auto& f = root.fields();
    f.add("Count_the_shapes", Count_the_shapes);
    f.add("current_color", current_color);
    f.add("maxParticles", maxParticles);
    f.add_colour("pal_color", pal_color);
    // Formatted at each reading, so later changes to the list show up.
    f.add_reader("colors", [this] { return join_list(colors, [](uint32_t v) { return format_rgb(v); }); });
    f.add_reader("blueTint", [this] {
        auto c = blueTint.tint_color();
        return c ? format_rgb(*c) : std::string("none");
    });
}

// With 20 frames, n = 20 reads index 19, while 0 and 21 give 0, meaning no frame.
static int frame_of(std::vector<int> const& frames, int n) { return n >= 1 && n <= static_cast<int>(frames.size()) ? frames[static_cast<size_t>(n - 1)] : 0; }

int Numbers::lesson_frame(int n) const { return frame_of(m_lessons, n); }
int Numbers::colouring_page_frame(int n) const { return frame_of(m_pages, n); }

// ---- the board ---------------------------------------------------------------------------------

void Numbers::board_entry()
{
    // The lesson's end, its gift and the gift's tap all compare against this name, so it must be
    // set before any of them can run.
    m_root.The_Scene = scene_name;
    m_root.stop();

    require_child(m_root, "button_back").add_listener(EventType::Click, "fl_button_back_1", [this](Event&) { fl_button_back_1(); });
    auto& board = require_child(m_root, "Arabic_Board");
    for (int n = 1; n <= 20; ++n) {
        auto number = std::to_string(n);
        // Each number has two buttons, one per numeral style, and both lead to the same lesson.
        require_child(board, "Number_" + number).add_listener(EventType::Click, "fl_Number_" + number, [this, n](Event&) { fl_Number(n); });
        require_child(board, "Number_E_" + number).add_listener(EventType::Click, "fl_Number_E_" + number, [this, n](Event&) { fl_Number(n); });
    }

    blueTint = ColorTransform {};
    // The colouring starts afresh on each visit to the board; the pages paint from this copy, and
    // m_palette stays as loaded.
    colors = m_palette;
    current_color = 0;
    m_root.particleArray = {};
    // Sets both the steps of one burst and the limit on sparkles kept: adding the eighth drops the
    // oldest, leaving seven.
    maxParticles = 8;

    F_ArabicEnglishBord();
    m_adverts.AdMob_setVisibility_F();
}

void Numbers::F_ArabicEnglishBord()
{
    auto& board = require_child(m_root, "Arabic_Board");
    bool arabic = m_root.En_OR_Ar;
    for (int n = 1; n <= 20; ++n) {
        auto number = std::to_string(n);
        require_child(board, "Number_" + number).set_visible(arabic);
        require_child(board, "Number_E_" + number).set_visible(!arabic);
    }
}

void Numbers::fl_Number(int n)
{
    // Stored before the jump, since the dispatcher reads it on the way.
    m_root.The_Number = n;
    m_root.go_to_label("Go_To_Start", Playback::Play);
}

void Numbers::fl_button_back_1()
{
    m_root.go_to_scene("Scene_MAin1", 1, Playback::Stop);
    m_root.cues().sound_double_down_click();
}

void Numbers::dispatcher()
{
    int n = m_root.The_Number;
    // For 12 this stops at "NUMBER_12". Only 0 asks the timeline to play on; other values outside
    // 1 to 20 do neither.
    if (n >= 1 && n <= 20)
        m_root.go_to_label("NUMBER_" + std::to_string(n), Playback::Stop);
    else if (n == 0)
        m_root.play();
}

}
