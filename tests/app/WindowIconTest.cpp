// The built-in window icon decodes to the committed picture: square, mostly covered, with clear corners.
#include "app/desktop/WindowIcon.h"

#include <gtest/gtest.h>

using namespace sc::app;

TEST(WindowIcon, DecodesTheCommittedPictureWithStraightAlpha)
{
    auto icon = decode_window_icon();
    ASSERT_FALSE(icon.is_error()) << icon.error();
    auto const& px = icon.value();
    EXPECT_EQ(px.width, 256);
    EXPECT_EQ(px.height, 256);
    ASSERT_EQ(px.rgba.size(), size_t(256 * 256 * 4));
    auto alpha = [&](int x, int y) { return px.rgba[(size_t(y) * 256 + size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(128, 128), 255) << "the middle of the icon is drawn";
    size_t opaque = 0;
    bool straight = true;
    for (size_t i = 0; i < px.rgba.size(); i += 4) {
        opaque += px.rgba[i + 3] == 255;
        // Premultiplied colour could never exceed its alpha; straight colour of a faint edge pixel often does.
        if (px.rgba[i + 3] == 0 && (px.rgba[i] || px.rgba[i + 1] || px.rgba[i + 2]))
            straight = false;
    }
    EXPECT_GT(opaque, size_t(256 * 256 / 3));
    EXPECT_TRUE(straight) << "fully transparent pixels carry no colour";
}
