// Stand-ins for the C++20 library parts that an older standard library lacks (the web toolchain's libc++ has
// neither floating-point from_chars nor bit_cast); with a complete library they are the standard ones.
#pragma once

#include <charconv>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#    include <bit>
#endif
#if !defined(__cpp_lib_to_chars)
#    include <cerrno>
#    include <cstdlib>
#    include <string>
#endif

namespace sc {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template<typename To, typename From>
To bit_cast(From const& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
#endif

// Reads a decimal floating-point number from [first, last) as std::from_chars does (no leading blanks or plus
// sign; out of range is reported, not clamped).
inline std::from_chars_result from_chars(char const* first, char const* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    // strtod reads more than from_chars (blanks, '+', hexadecimal, inf and nan): hand it only the characters
    // of a decimal number, after the one leading '-' from_chars allows.
    char const* scan = first;
    if (scan != last && *scan == '-')
        ++scan;
    if (scan == last || !((*scan >= '0' && *scan <= '9') || *scan == '.'))
        return { first, std::errc::invalid_argument };
    char const* end_of_number = scan;
    while (end_of_number != last
        && ((*end_of_number >= '0' && *end_of_number <= '9') || *end_of_number == '.' || *end_of_number == 'e'
            || *end_of_number == 'E' || *end_of_number == '-' || *end_of_number == '+'))
        ++end_of_number;
    std::string text(first, end_of_number);
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return { first, std::errc::invalid_argument };
    char const* ptr = first + (end - text.c_str());
    if (errno == ERANGE)
        return { ptr, std::errc::result_out_of_range };
    value = parsed;
    return { ptr, std::errc {} };
#endif
}

}
