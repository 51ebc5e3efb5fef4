// Fuzz target for the promotion-text reader: no crash, a clean visible text within the limits, merged runs,
// and escaping that visible text reads back as the same text.
// Built by the sanitizer build with -DSTARCOUNT_FUZZ=ON (tests/fuzz/CMakeLists.txt); run by .ci/run.
#include "richtext/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Counts code points; aborts on invalid UTF-8 and on characters the reader must never let through.
size_t checked_code_points(std::string_view s)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        check(length > 0 && i + length <= s.size());
        cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            check((next & 0xC0) == 0x80);
            cp = (cp << 6) | (next & 0x3F);
        }
        check(cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF));
        check(cp == '\n' || cp >= 0x20);
        check(!(cp >= 0x7F && cp <= 0x9F) && !(cp >= 0x202A && cp <= 0x202E) && cp != 0xFEFF);
        i += length;
    }
    return count;
}

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view markup { reinterpret_cast<char const*>(data), size };
    sc::app::RichTextLimits limits;
    auto runs = sc::app::read_rich_text(markup, limits);

    for (size_t i = 0; i < runs.size(); ++i) {
        auto const& run = runs[i];
        check(!run.text.empty());
        if (run.size)
            check(*run.size >= limits.min_size && *run.size <= limits.max_size);
        if (i > 0) {
            auto const& before = runs[i - 1];
            bool same = before.weight == run.weight && before.slant == run.slant && before.color == run.color && before.size == run.size;
            check(!same);
        }
    }

    auto plain = sc::app::plain_text_of(runs);
    check(checked_code_points(plain) <= limits.max_visible_chars);
    check(plain.empty() || (plain.front() != ' ' && plain.back() != ' '));
    check(plain.find("  ") == std::string::npos && plain.find(" \n") == std::string::npos && plain.find("\n ") == std::string::npos);

    // What was shown, written back as markup, shows the same.
    auto again = sc::app::plain_text_of(sc::app::read_rich_text(sc::app::escape_rich_text(plain), limits));
    check(again == plain);
    return 0;
}
