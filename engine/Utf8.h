// UTF-8 read and written once for everything that handles outside text: the rich-text parser, the text layout,
// the settings file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

inline constexpr char32_t replacement_character = 0xFFFD;

struct Utf8Sequence {
    char32_t code_point;
    size_t length; // in bytes, 1 to 4
};

// The well-formed sequence that starts at text[at] (at < text.size()), or nothing for a malformed one: a stray
// continuation byte or a lead byte no sequence starts with, a missing continuation byte or one cut off by the end,
// an overlong form, a surrogate, a value past U+10FFFF.
std::optional<Utf8Sequence> utf8_sequence_at(std::string_view text, size_t at);

// The code point at text[at], moving `at` past it; a malformed sequence reads as U+FFFD for its first byte.
char32_t decode_utf8(std::string_view text, size_t& at);

// The offset of the first byte that is not part of a well-formed sequence, or nothing for valid UTF-8.
std::optional<size_t> invalid_utf8_at(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

}
