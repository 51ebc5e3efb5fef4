// A strict check of web addresses: scheme, host, port and the characters of path, query and fragment.
#include "platform/Address.h"
#include "engine/Hex.h"

#include <arpa/inet.h>

#include <string>

namespace sc {

namespace {

// Decides whether a text counts as a web address by cutting it into scheme, authority and rest and
// giving each piece to its own predicate. is_web_address drives the run: is_authority splits off
// the port and sends the host to is_ipv6 or is_host_name, which turns to is_ipv4 for numeric
// endings, while is_rest scans what follows. The helpers share no state and answer false at the
// first broken rule; nothing is repaired or normalised. The length cap is tested first and so
// bounds the later scans.
constexpr size_t max_address_length = 2048;

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return hex_digit_value(c) >= 0; }

// Only the text is folded to lower case, so the prefix must be passed in lower case; an upper-case
// letter in it would never match.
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

// Empty text counts as false, which is how is_ipv4 refuses "1..2.3" and is_port refuses a colon
// with nothing after it.
bool all_digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!is_digit(c))
            return false;
    }
    return true;
}

// Dotted-quad decimal only: no octal-looking leading zeros, no hex, no shortened forms.
bool is_ipv4(std::string_view host)
{
    int parts = 0;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!all_digits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
            return false;
        // The digit and length tests above must run first: with one to three digits std::stoi can
        // neither throw nor overflow.
        if (std::stoi(std::string(part)) > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts == 4;
}

bool is_host_name(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    std::string_view last_label;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A leading, doubled or trailing dot yields an empty label, so "example.com." is refused.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label) {
            if (!is_alpha(c) && !is_digit(c) && c != '-')
                return false;
        }
        last_label = label;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // A numeric last label makes browsers read the whole host as an IPv4 address, in any of its odd forms.
    bool numeric = all_digits(last_label) || starts_with_ignoring_case(last_label, "0x");
    return !numeric || is_ipv4(host);
}

bool is_ipv6(std::string_view text)
{
    if (text.empty() || text.size() > 45)
        return false;
    // This filter keeps out zone suffixes such as "%eth0", and null characters, which would end
    // the C string early and let inet_pton judge only the front of the text.
    for (char c : text) {
        if (!is_hex(c) && c != ':' && c != '.')
            return false;
    }
    unsigned char buffer[16];
    return inet_pton(AF_INET6, std::string(text).c_str(), buffer) == 1;
}

bool is_port(std::string_view text)
{
    // Five digits at most keep the value within int: 99999 converts and then fails the range test.
    if (!all_digits(text) || text.size() > 5)
        return false;
    int port = std::stoi(std::string(text));
    return port >= 1 && port <= 65535;
}

bool is_authority(std::string_view authority)
{
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host = authority;
    std::string_view port;
    // Kept apart from the port text so that "host:" (a port announced but empty) is refused while
    // "host" passes.
    bool has_port = false;
    if (authority.front() == '[') {
        size_t close = authority.find(']');
        // For "[::1]:8080" the bracket closes at index 4, so the three characters "::1" are
        // checked and ":8080" is left for the port.
        if (close == std::string_view::npos || !is_ipv6(authority.substr(1, close - 1)))
            return false;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            has_port = true;
            port = after.substr(1);
        }
        host = {};
    } else {
        size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            has_port = true;
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!is_host_name(host))
            return false;
    }
    return !has_port || is_port(port);
}

// Path, query and fragment: URL characters without those that mean something to a shell or to HTML.
bool is_rest(std::string_view rest)
{
    bool in_fragment = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (is_alpha(c) || is_digit(c))
            continue;
        switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '/':
        case '?':
        case ':':
        case '@':
        case '&':
        case '=':
        case '+':
        case ',':
            continue;
        case '#':
            if (in_fragment)
                return false;
            in_fragment = true;
            continue;
        case '%': {
            // Both digits must exist before they are read; a text ending in "%4" stops here.
            if (i + 2 >= rest.size() || !is_hex(rest[i + 1]) || !is_hex(rest[i + 2]))
                return false;
            int value = hex_digit_value(rest[i + 1]) * 16 + hex_digit_value(rest[i + 2]);
            // Escaped control characters are refused like raw ones: "%0a" gives 0 * 16 + 10 = 10
            // and fails, "%41" gives 65 and passes.
            if (value < 0x20 || value == 0x7f)
                return false;
            i += 2;
            continue;
        }
        default:
            return false;
        }
    }
    return true;
}

}

bool is_web_address(std::string_view text)
{
    if (text.size() > max_address_length)
        return false;
    size_t scheme_length;
    if (starts_with_ignoring_case(text, "https://"))
        scheme_length = 8;
    else if (starts_with_ignoring_case(text, "http://"))
        scheme_length = 7;
    else
        return false;
    std::string_view after_scheme = text.substr(scheme_length);
    size_t end_of_authority = after_scheme.find_first_of("/?#");
    std::string_view authority = after_scheme.substr(0, end_of_authority);
    // The rest keeps its leading delimiter, which is_rest accepts. Without one, substr(npos) would
    // throw, hence the explicit empty view.
    std::string_view rest = end_of_authority == std::string_view::npos ? std::string_view {} : after_scheme.substr(end_of_authority);
    return is_authority(authority) && is_rest(rest);
}

}
