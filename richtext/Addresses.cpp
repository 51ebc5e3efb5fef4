// Query escaping and the developer page's address.
#include "richtext/Addresses.h"

namespace sc::app {

// Builds the developer page link, escaping only the id; the escaper works byte by byte, so a
// two-byte UTF-8 character becomes two %XX groups, while the host goes in as given.
std::string escape_query_value(std::string_view value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High four bits first: a space, 0x20, becomes %20.
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
    }
    return out;
}

std::string developer_page_address(std::string_view store_host, std::string_view developer_id)
{
    return "https://" + std::string(store_host) + "/store/apps/developer?id=" + escape_query_value(developer_id);
}

}
