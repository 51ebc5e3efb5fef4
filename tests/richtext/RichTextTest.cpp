// The promotion-text reader (what is interpreted, what stays text) and the developer page address.
#include "platform/Address.h"
#include "richtext/Addresses.h"
#include "richtext/RichText.h"

#include <gtest/gtest.h>

namespace sc::app {
namespace {

std::string plain(std::string_view markup) { return plain_text_of(read_rich_text(markup)); }

struct PlainCase {
    char const* markup;
    char const* shown;
};

class RichTextPlain : public testing::TestWithParam<PlainCase> { };

TEST_P(RichTextPlain, ShowsThisText)
{
    EXPECT_EQ(plain(GetParam().markup), GetParam().shown) << GetParam().markup;
}

INSTANTIATE_TEST_SUITE_P(Markup, RichTextPlain,
    testing::Values(
        // The subset is read and leaves no trace in the text.
        PlainCase { "<b>bold</b> <i>it</i> <B>UP</B>", "bold it UP" },
        PlainCase { "<font color=\"#FF0000\" size='20'>red</font><font color=#00F>blue</font>", "redblue" },
        PlainCase { "one<br>two<br/>three<br />four", "one\ntwo\nthree\nfour" },
        PlainCase { "<p>first</p><p>second</p>", "first\nsecond" },
        PlainCase { "a<br><p>b</p>", "a\nb" },
        PlainCase { "&amp;&lt;&gt;&quot;&#65;&#x42;&#X263A;", "&<>\"AB\u263A" },
        // White space from the source collapses and is trimmed; only <br> and <p> break lines.
        PlainCase { "  https://a.example/x \r\n", "https://a.example/x" },
        PlainCase { "a \n\t b<br> c", "a b\nc" },
        PlainCase { "a <b> b</b>", "a b" },
        // Everything else is shown as it is written, never interpreted.
        PlainCase { "<script>alert(1)</script>", "<script>alert(1)</script>" },
        PlainCase { "<a href=\"javascript:x\">go</a>", "<a href=\"javascript:x\">go</a>" },
        PlainCase { "<b onclick=\"x()\">b</b>", "<b onclick=\"x()\">b</b>" },
        PlainCase { "<font face=\"x\">f</font>", "<font face=\"x\">f</font>" },
        PlainCase { "<font color=\"red\">r</font>", "<font color=\"red\">r</font>" },
        PlainCase { "<font size=\"-2\">s</font>", "<font size=\"-2\">s</font>" },
        PlainCase { "<b/>x", "<b/>x" },
        PlainCase { "</i>x<b", "</i>x<b" },
        PlainCase { "1 < 2 > 0", "1 < 2 > 0" },
        PlainCase { "&nbsp;&#0;&#9;&#xD800;&#1114112;&amp", "&nbsp;&#0;&#9;&#xD800;&#1114112;&amp" },
        PlainCase { "<img src=x onerror=alert(1)>", "<img src=x onerror=alert(1)>" },
        // Characters that would hide or reorder what is shown are dropped; broken UTF-8 shows U+FFFD.
        PlainCase { "a\x01\x7f" "b\u202e" "c\u200b" "d", "abcd" },
        PlainCase { "x\xff\xc3(y", "x\uFFFD\uFFFD(y" },
        PlainCase { "", "" }));

TEST(RichText, RunsCarryTheStyles)
{
    auto runs = read_rich_text("plain <b>bold <i>both</i></b> <font color=\"#1D5FBF\" size=\"18\">blue</font>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "plain ");
    EXPECT_EQ(runs[0].weight, FontWeight::Regular);
    EXPECT_EQ(runs[1].text, "bold ");
    EXPECT_EQ(runs[1].weight, FontWeight::Bold);
    EXPECT_EQ(runs[1].slant, FontSlant::Upright);
    EXPECT_EQ(runs[2].text, "both");
    EXPECT_EQ(runs[2].weight, FontWeight::Bold);
    EXPECT_EQ(runs[2].slant, FontSlant::Italic);
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4].text, "blue");
    ASSERT_TRUE(runs[4].color.has_value());
    EXPECT_EQ(runs[4].color->to_rgb(), 0x1D5FBFu);
    EXPECT_EQ(runs[4].size, 18);
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_FALSE(runs[0].size.has_value());
}

TEST(RichText, KeepsWithinItsLimits)
{
    RichTextLimits limits;
    // Sizes are held to the range the panel can show.
    EXPECT_EQ(read_rich_text("<font size=\"999\">x</font>")[0].size, limits.max_size);
    EXPECT_EQ(read_rich_text("<font size=\"1\">x</font>")[0].size, limits.min_size);
    // Long texts are cut, nesting beyond the depth limit is shown as text, and huge inputs are not read whole.
    EXPECT_EQ(plain(std::string(5000, 'w')).size(), limits.max_visible_chars);
    std::string deep;
    for (size_t i = 0; i < limits.max_depth + 1; ++i)
        deep += "<b>";
    EXPECT_EQ(plain(deep + "x"), "<b>x");
    EXPECT_TRUE(plain(std::string(1 << 20, '<')).size() <= limits.max_visible_chars);
    // A cut never leaves a separator at the end.
    limits.max_visible_chars = 3;
    EXPECT_EQ(plain_text_of(read_rich_text("ab cd", limits)), "ab");
    EXPECT_EQ(plain_text_of(read_rich_text("abc<br>", limits)), "abc");
}

TEST(RichText, EscapedPlainTextReadsBackTheSame)
{
    for (char const* markup : { "<b>a &amp; b</b><br><br>&lt;i&gt; \"q\"", "<p>x</p>&#60;script&#62;", "<br> lead" }) {
        auto shown = plain(markup);
        EXPECT_EQ(plain(escape_rich_text(shown)), shown) << markup;
    }
}

TEST(DeveloperPage, EscapesTheIdAsAQueryValue)
{
    EXPECT_EQ(developer_page_address("play.google.com", "starcount-dev"), "https://play.google.com/store/apps/developer?id=starcount-dev");
    auto tricky = developer_page_address("play.google.com", "Star Count & Co;#x=\"1\"/é");
    EXPECT_EQ(tricky, "https://play.google.com/store/apps/developer?id=Star%20Count%20%26%20Co%3B%23x%3D%221%22%2F%C3%A9");
    EXPECT_TRUE(is_web_address(tricky));
    EXPECT_EQ(escape_query_value("a-b.c_d~e"), "a-b.c_d~e");
}

TEST(DeveloperPage, ExcerptsArePrintable)
{
    EXPECT_EQ(printable_excerpt("ok\x01\n\xc3\xa9"), "ok????");
    EXPECT_EQ(printable_excerpt(std::string(200, 'a'), 4), "aaaa...");
}

}
}
