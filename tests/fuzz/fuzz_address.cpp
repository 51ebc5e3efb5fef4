// Fuzz target for the web-address check and the developer page address: whatever is accepted is a plain
// http(s) address free of shell and markup characters, and any developer id gives an address that is accepted
// and carries the id back unchanged.
// Built by the sanitizer build with -DSTARCOUNT_FUZZ=ON (tests/fuzz/CMakeLists.txt); run by .ci/run.
#include "engine/Hex.h"
#include "platform/Address.h"
#include "richtext/Addresses.h"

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

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

void check_accepted_address(std::string_view text)
{
    check(text.size() <= 2048);
    size_t scheme = starts_with_ignoring_case(text, "https://") ? 8 : starts_with_ignoring_case(text, "http://") ? 7 : 0;
    check(scheme > 0);
    size_t authority_end = text.find_first_of("/?#", scheme);
    if (authority_end == std::string_view::npos)
        authority_end = text.size();
    check(authority_end > scheme);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        check(c > 0x20 && c < 0x7F);
        check(std::string_view("\"'`<>\\^{}|;$()*! ").find(c) == std::string_view::npos);
        if (c == '[' || c == ']')
            check(i >= scheme && i < authority_end);
        if (c == '@')
            check(i >= authority_end);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view text { reinterpret_cast<char const*>(data), size };
    if (sc::is_web_address(text))
        check_accepted_address(text);

    // Any id, escaped as the query value of the developer page.
    auto address = sc::app::developer_page_address("play.google.com", text);
    std::string_view prefix = "https://play.google.com/store/apps/developer?id=";
    check(address.compare(0, prefix.size(), prefix) == 0);
    std::string back;
    for (size_t i = prefix.size(); i < address.size(); ++i) {
        if (address[i] == '%') {
            check(i + 2 < address.size());
            int high = sc::hex_digit_value(address[i + 1]), low = sc::hex_digit_value(address[i + 2]);
            check(high >= 0 && low >= 0);
            back += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            back += address[i];
        }
    }
    check(back == text);
    bool has_control = false;
    for (char c : text)
        has_control = has_control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (!has_control && address.size() <= 2048)
        check(sc::is_web_address(address));
    return 0;
}
