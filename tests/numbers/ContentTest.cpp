// The content of "Scene_1" against what the code addresses: labels, frames, the objects of every screen.
#include "NumbersFixture.h"

#include <algorithm>

using namespace sc;
using namespace sc::app;
using namespace sc::app::numbers_test;

namespace {

// Compares the scene's labels, named objects and counting clips with the tables of the numbers
// module. The first test works on the timeline alone. The second jumps straight to the lesson and
// colouring page of 1 to 20 and looks up the children there by name. The third builds further
// clips from the library without showing them. The two helpers serve the clip tests: one finds a
// clip by symbol, the other checks the parts of a single picture.
class Scene1Content : public NumbersScreen {
protected:
    // Looks only at direct children and returns the first match, or null when there is none, so
    // callers assert on the result. The kind check is what makes the downcast valid.
    Clip* counting_clip_on_frame(std::string const& symbol)
    {
        for (auto const& c : root().children())
            if (c->class_name() == symbol && c->kind() == ObjectKind::Clip)
                return static_cast<Clip*>(c.get());
        return nullptr;
    }
    // A failed ASSERT here leaves only this helper, so the caller goes on to the next picture and
    // one run reports them all.
    void expect_picture(Clip& clip, int k)
    {
        auto* g = clip.child_by_name("G" + str(k));
        ASSERT_TRUE(g) << clip.class_name() << " has no G" << k;
        ASSERT_EQ(g->kind(), ObjectKind::Clip);
        auto& picture = static_cast<Clip&>(*g);
        EXPECT_TRUE(picture.child_by_name("GB")) << clip.class_name() << " G" << k;
        auto* gn = picture.child_by_name("GN");
        ASSERT_TRUE(gn && gn->kind() == ObjectKind::Clip) << clip.class_name() << " G" << k;
        // A count k stands on frame k + 1, or k + 101 in Western digits, so 20 in the Western
        // style needs frame 121.
        EXPECT_GE(static_cast<Clip*>(gn)->frame_count(), 121) << "GN shows counts 1 to 20 in both styles";
    }
};

}

TEST_F(Scene1Content, LabelsLieOnTheFramesTheActivityUses)
{
    auto const& timeline = root().timeline();
    auto const* scene = timeline.scene_named("Scene_1");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->frame_count, 1514);
    // Turns a timeline frame into a 1-based frame of the scene: the scene's first frame gives 1. A
    // missing label gives -1, which fails the lower bounds below as well as the equalities.
    auto local = [&](std::string const& label) {
        auto f = timeline.label_frame(label, scene);
        return f ? *f - scene->first_frame + 1 : -1;
    };
    EXPECT_EQ(local("THE_Main_NUMBERS"), 1);
    EXPECT_GE(local("Go_To_Start"), 2);
    EXPECT_LE(local("Go_To_Start"), 33);
    EXPECT_GE(local("Back_TO_Main"), 2);
    EXPECT_LE(local("Back_TO_Main"), 33);
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(local("NUMBER_" + str(n)), numbers().lesson_frame(n)) << n;
        EXPECT_EQ(local("Gift_" + str(n)), numbers().colouring_page_frame(n)) << n;
        // Lessons lie 24 frames apart: 2 is on 97 and 20 on 529. Lesson 1 is the exception, on 74
        // where the formula would give 73.
        EXPECT_EQ(numbers().lesson_frame(n), n == 1 ? 74 : 24 * n + 49) << n;
    }
    // Nothing between the labels and the dispatcher carries an entry action.
    for (int f = 2; f <= 32; ++f)
        EXPECT_FALSE(timeline.action_frames.contains(scene->first_frame + f - 1)) << f;
    EXPECT_TRUE(root().action_mismatches().empty());
}

TEST_F(Scene1Content, EveryLessonAndPageCarriesWhatItsEntryAddresses)
{
    open_board();
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("number " + str(n));
        root().The_Number = n;
        root().go_to_label("NUMBER_" + str(n), Playback::Stop);
        for (auto const* name : { "Rakamlar", "button_back_2", "button_next", "button_previous" })
            EXPECT_TRUE(root().child_by_name(name)) << name;
        auto* clip = counting_clip_on_frame(clip_of(n));
        ASSERT_TRUE(clip);
        // The arming frame is the clip's last one.
        EXPECT_EQ(clip->frame_count(), arming_frame_of(n));
        for (int k = 1; k <= n; ++k)
            expect_picture(*clip, k);
        // Only the next number is ruled out, so the stray "G" in the clip of 13 and "G26" in that
        // of 18 pass.
        EXPECT_FALSE(clip->child_by_name("G" + str(n + 1))) << "no picture beyond the number";

        root().go_to_label("Gift_" + str(n), Playback::Stop);
        auto& book = static_cast<Container&>(obj("Colo_Book"));
        // For 5 this asks for at least 7 children.
        EXPECT_GE(book.child_count(), static_cast<size_t>(n) + 2) << "the numeral in both styles and that many things";
        for (int i = 0; i < 17; ++i)
            EXPECT_TRUE(root().child_by_name("palette_" + str(i))) << i;
        EXPECT_TRUE(root().child_by_name("button_previous"));
    }
    EXPECT_TRUE(m_driver->content_defects().empty());
}

TEST_F(Scene1Content, FurtherCountingClipsHoldTheirListedPicturesAndArmOnTheirFrame)
{
    struct Listed {
        std::string_view symbol;
        std::vector<int> pictures;
    };
    // The lists may have gaps, as in 1, 2, 3, 5, so a clip cannot be described by its highest
    // number alone.
    std::vector<Listed> const listed {
        { "Symbol116copy_1796", { 1, 2 } },
        { "Symbol35copy_2033", { 1, 2 } },
        { "Symbol100copy_2034", { 1, 2, 3 } },
        { "Symbol117copy_1822", { 1, 2, 3, 5 } },
        { "Symbol118copy_2046", { 1, 2, 3, 4, 5, 6 } },
        { "Symbol120copy_2048", { 1, 2, 3, 4, 5, 6 } },
        { "Symbol121copy_2049", { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "Symbol122copy_1942", { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "Symbol123copy_1966", { 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "Symbol124copy_1991", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "Symbol118copy_1846", { 1, 2, 3, 4, 9, 11 } },
        { "Symbol120copy_1894", { 1, 2, 3, 4, 5, 6, 8, 12 } },
        { "Symbol119copy_1870", { 1, 2, 3, 4, 5, 9, 10, 13, 14 } },
        { "Symbol121copy_1918", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15 } },
    };
    for (auto const& l : listed) {
        SCOPED_TRACE(std::string(l.symbol));
        auto const& clips = numbers().counting_clips();
        auto it = std::find_if(clips.begin(), clips.end(), [&](auto const& c) { return c.symbol == l.symbol; });
        ASSERT_NE(it, clips.end());
        EXPECT_TRUE(root().lib().has_frame_action(std::string(l.symbol), it->arming_frame));
        auto clip = root().lib().create_clip(std::string(l.symbol));
        ASSERT_TRUE(clip);
        size_t pictures = 0;
        // Counts names that merely begin with G. Together with the loop below, an equal total
        // means the listed pictures are there and no others.
        for (auto const& c : clip->children())
            pictures += c->name().starts_with("G");
        EXPECT_EQ(pictures, l.pictures.size());
        for (int k : l.pictures)
            expect_picture(*clip, k);
    }
}
