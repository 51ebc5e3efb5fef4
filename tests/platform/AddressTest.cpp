// The web-address checker against well-formed and hostile inputs.
#include "platform/Address.h"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

struct AddressCase {
    char const* text;
    bool accepted;
};

class AddressTest : public testing::TestWithParam<AddressCase> { };

TEST_P(AddressTest, Classifies)
{
    EXPECT_EQ(is_web_address(GetParam().text), GetParam().accepted) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Good, AddressTest,
    testing::Values(AddressCase { "https://play.example.com/store/apps/developer?id=Little+Stars", true },
        AddressCase { "http://example.com", true },
        AddressCase { "https://example.com/", true },
        AddressCase { "HTTPS://Example.COM/Path", true },
        AddressCase { "https://a-b.example.org:8443/x/y.z?a=1&b=2#top", true },
        AddressCase { "http://127.0.0.1:8080/drive/1.txt", true },
        AddressCase { "http://[::1]:8080/", true },
        AddressCase { "https://example.com/caf%C3%A9", true },
        AddressCase { "https://example.com?q=1", true },
        AddressCase { "https://localhost/a~b_c-d.e", true }));

INSTANTIATE_TEST_SUITE_P(Hostile, AddressTest,
    testing::Values(AddressCase { "", false },
        AddressCase { "javascript:alert(1)", false },
        AddressCase { "JavaScript://example.com/%0aalert(1)", false },
        AddressCase { "file:///etc/passwd", false },
        AddressCase { "data:text/html,<script>", false },
        AddressCase { "ftp://example.com/", false },
        AddressCase { "example.com", false },
        AddressCase { "//example.com/", false },
        AddressCase { "http://", false },
        AddressCase { "http:///path", false },
        AddressCase { "https:example.com", false },
        AddressCase { " https://example.com", false },
        AddressCase { "https://example.com/a b", false },
        AddressCase { "https://example.com/\n", false },
        AddressCase { "https://example.com/\t", false },
        AddressCase { "https://example.com/\"onmouseover", false },
        AddressCase { "https://example.com/'x'", false },
        AddressCase { "https://example.com/a\\b", false },
        AddressCase { "https://example.com/$(reboot)", false },
        AddressCase { "https://example.com/`id`", false },
        AddressCase { "https://example.com/;rm", false },
        AddressCase { "https://example.com/|cat", false },
        AddressCase { "https://example.com/<b>", false },
        AddressCase { "https://example.com/%00", false },
        AddressCase { "https://example.com/%0a", false },
        AddressCase { "https://example.com/%zz", false },
        AddressCase { "https://example.com/%4", false },
        AddressCase { "https://user:pass@example.com/", false },
        AddressCase { "https://good.example@evil.example/", false },
        AddressCase { "https://evil.example\\@good.example/", false },
        AddressCase { "https://-bad.example/", false },
        AddressCase { "https://bad-.example/", false },
        AddressCase { "https://a..b/", false },
        AddressCase { "https://example.com./", false },
        AddressCase { "https://exa_mple.com/", false },
        AddressCase { "https://example.com:0/", false },
        AddressCase { "https://example.com:65536/", false },
        AddressCase { "https://example.com:/", false },
        AddressCase { "https://example.com:80:80/", false },
        AddressCase { "http://0177.0.0.1/", false },
        AddressCase { "http://0x7f.0.0.1/", false },
        AddressCase { "http://2130706433/", false },
        AddressCase { "http://1.2.3/", false },
        AddressCase { "http://256.1.1.1/", false },
        AddressCase { "http://[::1/", false },
        AddressCase { "http://[not:an:ip]/", false },
        AddressCase { "https://example.com/a#b#c", false },
        AddressCase { "https://ex\xc3\xa4mple.com/", false },
        AddressCase { "https://example.com/\x7f", false }));

TEST(AddressLimits, RefusesOverlongAddressesAndEmbeddedNul)
{
    std::string long_path = "https://example.com/" + std::string(3000, 'a');
    EXPECT_FALSE(is_web_address(long_path));
    std::string with_nul = std::string("https://example.com/a") + '\0' + "b";
    EXPECT_FALSE(is_web_address(with_nul));
    std::string long_label = "https://" + std::string(64, 'a') + ".com/";
    EXPECT_FALSE(is_web_address(long_label));
}

}
}
