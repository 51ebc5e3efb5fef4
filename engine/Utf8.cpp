// UTF-8 decoding (strict, as RFC 3629 has it) and encoding.
#include "Utf8.h"

namespace sc {

// Turns bytes into code points and back. The decoder and the validity check both rest on
// utf8_sequence_at, so they agree on what is malformed and differ only in their answer: a
// replacement character, or the offset where the check stopped.
std::optional<Utf8Sequence> utf8_sequence_at(std::string_view text, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(at);
    if (first < 0x80)
        return Utf8Sequence { first, 1 };
    size_t length = (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    // Subtracting on the right keeps the check free of overflow, given that `at` lies inside the
    // text.
    if (length == 0 || length > text.size() - at)
        return std::nullopt;
    // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0F: 2, then 82, then 20AC.
    char32_t c = first & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // C0 80 decodes to 0, below the two-byte minimum of 80, so it is refused.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return Utf8Sequence { c, length };
}

char32_t decode_utf8(std::string_view text, size_t& at)
{
    auto sequence = utf8_sequence_at(text, at);
    if (!sequence) {
        // One byte only, so E2 41 reads as U+FFFD and then A.
        ++at;
        return replacement_character;
    }
    at += sequence->length;
    return sequence->code_point;
}

std::optional<size_t> invalid_utf8_at(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        auto sequence = utf8_sequence_at(text, at);
        if (!sequence)
            return at;
        at += sequence->length;
    }
    return std::nullopt;
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}
