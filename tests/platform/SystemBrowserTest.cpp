// The system browser: hostile addresses never reach a program; good ones arrive as one untouched argument.
#include "platform/desktop/SystemBrowser.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace sc {
namespace {

using namespace std::chrono_literals;

// Checks that an address is handed to an external opener program unchanged, or refused before any
// program starts. A small script in a temporary directory plays the opener and records its
// arguments in a file, which wait_for_received polls for because the program runs on its own.
// Members are built in order, so temp must stay declared before the two paths made from it.
class SystemBrowserTest : public testing::Test {
protected:
    TempDir temp;
    std::filesystem::path opener = temp.path() / "opener";
    std::filesystem::path received = temp.path() / "received";

    // The script writes to a .part file and then renames it, so the awaited file appears only when
    // it is complete.
    void SetUp() override
    {
        // Writes its arguments, one per line, as a stand-in for xdg-open.
        TempDir::write(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + received.string() + ".part\"\nmv \"" + received.string() + ".part\" \"" + received.string() + "\"\n");
        chmod(opener.c_str(), 0755);
    }

    // Gives up after ten seconds; reading a file that never came yields an empty string, which
    // fails the comparison.
    std::string wait_for_received()
    {
        auto until = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(received) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        return TempDir::read(received);
    }
};

TEST_F(SystemBrowserTest, PassesTheAddressAsOneArgumentWithoutAShell)
{
    SystemBrowser browser(opener.string());
    std::string url = "https://play.example.com/store/apps/developer?id=Little+Stars&hl=ar#top";
    ASSERT_FALSE(browser.open(url).is_error());
    EXPECT_EQ(wait_for_received(), url + "\n");
    // The file can appear before the program has exited, so finished children are collected until
    // none is left.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (browser.running_count() > 0 && std::chrono::steady_clock::now() < until) {
        browser.reap_finished();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(browser.running_count(), 0u);
}

TEST_F(SystemBrowserTest, RefusesWhatIsNotAWebAddress)
{
    SystemBrowser browser(opener.string());
    for (char const* url : { "file:///etc/passwd", "javascript:alert(1)", "https://x.example/$(touch /tmp/pwned)", "--help", "" })
        EXPECT_TRUE(browser.open(url).is_error()) << url;
    // Gives a wrongly started opener time to leave its file before its absence is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(std::filesystem::exists(received));
    EXPECT_EQ(browser.running_count(), 0u);
}

TEST_F(SystemBrowserTest, MissingOpenerIsAnError)
{
    SystemBrowser browser((temp.path() / "no-such-program").string());
    EXPECT_TRUE(browser.open("https://example.com/").is_error());
}

}
}
