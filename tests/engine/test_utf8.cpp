// The one UTF-8 decoder: well-formed sequences of every length, and each kind of malformed one read as U+FFFD for
// its first byte (so the next byte is read afresh), with the offset a validity check reports.
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sc;

namespace {

// Checks decoding, validation and encoding of UTF-8 against one another. Literal byte strings run
// through the decode loop here and through the validity check, and freshly encoded code points go
// back through both. The loop has no increment of its own: it ends because decode_utf8 moves the
// offset forward on every call, malformed bytes included.
std::vector<char32_t> decoded(std::string_view text)
{
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();)
        out.push_back(decode_utf8(text, at));
    return out;
}

constexpr char32_t bad = replacement_character;

}

TEST(Utf8, DecodesWellFormedTextAndReadsEachMalformedByteAsOneReplacement)
{
    struct Case {
        char const* what;
        std::string text;
        std::vector<char32_t> code_points;
        std::optional<size_t> invalid_at;
    };
    // Decoding resumes at the byte after a rejected lead, so E2 82 before 'a' gives one
    // replacement for E2, one for the now stray 82, then 'a'. The reported offset is that of the
    // first bad byte: 2 after "ok".
    std::vector<Case> const cases {
        { "ASCII", "a1 ", { 'a', '1', ' ' }, std::nullopt },
        { "two, three and four bytes", "\xC3\xA9\xD9\xA3\xE2\x82\xAC\xF0\x9F\x8E\x88", { 0xE9, 0x663, 0x20AC, 0x1F388 }, std::nullopt },
        { "the largest code point", "\xF4\x8F\xBF\xBF", { 0x10FFFF }, std::nullopt },
        { "a stray continuation byte", "a\x80" "b", { 'a', bad, 'b' }, 1 },
        { "a lead byte no sequence starts with", "\xF8\x88\x80\x80\x80", { bad, bad, bad, bad, bad }, 0 },
        { "a missing continuation byte", "\xE2\x82" "a", { bad, bad, 'a' }, 0 },
        { "cut off by the end", "ok\xF0\x9F\x8E", { 'o', 'k', bad, bad, bad }, 2 },
        { "overlong", "\xC0\xAF\xE0\x80\xAF", { bad, bad, bad, bad, bad }, 0 },
        { "a surrogate", "\xED\xA0\x80", { bad, bad, bad }, 0 },
        { "past U+10FFFF", "\xF4\x90\x80\x80", { bad, bad, bad, bad }, 0 },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(decoded(c.text), c.code_points) << c.what;
        EXPECT_EQ(invalid_utf8_at(c.text), c.invalid_at) << c.what;
    }
}

TEST(Utf8, WhatIsWrittenReadsBackTheSame)
{
    std::string text;
    // Neighbours on both sides of each length change, such as 0x7FF (two bytes) and 0x800 (three).
    std::vector<char32_t> const code_points { 'x', 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF };
    for (char32_t c : code_points)
        append_utf8(text, c);
    EXPECT_EQ(text.size(), 1u + 1 + 2 + 2 + 3 + 3 + 3 + 4 + 4);
    EXPECT_EQ(decoded(text), code_points);
    // U+FFFD was written on purpose above, so a replacement character in the output does not by
    // itself mean invalid input.
    EXPECT_EQ(invalid_utf8_at(text), std::nullopt);
}
