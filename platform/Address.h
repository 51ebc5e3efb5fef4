// A strict check of web addresses before anything is handed to the system browser.
#pragma once

#include <string_view>

namespace sc {

// True only for an absolute http or https address with a plain host name, IPv4 or bracketed IPv6 host, an
// optional port, and a path, query and fragment of URL characters (percent escapes allowed). Everything with
// user info, spaces, control or non-ASCII characters, quotes, backslashes or shell metacharacters is refused.
bool is_web_address(std::string_view text);

}
