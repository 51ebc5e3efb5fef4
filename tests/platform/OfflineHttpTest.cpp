// The network of a machine without one: every fetch fails at the next poll, never inside fetch, and a cancelled
// one stays silent.
#include "platform/simulated/OfflineHttp.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(OfflineHttpTest, EveryFetchFailsAtTheNextPollUnlessCancelled)
{
    OfflineHttp http;
    std::vector<std::string> events;
    EXPECT_TRUE(http.poll_due().is_never());
    auto text = http.fetch("https://example.org/a.txt", HttpCallbacks { .on_progress = {}, .on_complete = [&](std::string) { events.push_back("complete"); },
        .on_error = [&](std::string message) { events.push_back(message); } });
    std::shared_ptr<HttpRequest> later;
    auto picture = http.fetch_image("https://example.org/b.jpg", ImageCallbacks { .on_progress = {}, .on_complete = {}, .on_error = [&](std::string message) {
        events.push_back(message);
        // Started from a handler: fails at the poll after this one.
        later = http.fetch("https://example.org/c.txt", HttpCallbacks { .on_progress = {}, .on_complete = {}, .on_error = [&](std::string m) { events.push_back(m); } });
    } });
    auto cancelled = http.fetch("https://example.org/d.txt", HttpCallbacks { .on_progress = {}, .on_complete = {}, .on_error = [&](std::string m) { events.push_back(m); } });
    cancelled->cancel();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(http.poll_due().is_never());
    http.poll();
    EXPECT_EQ(events, (std::vector<std::string> { "no network: https://example.org/a.txt", "no network: https://example.org/b.jpg" }));
    http.poll();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), "no network: https://example.org/c.txt");
    http.poll();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(http.poll_due().is_never());
}

}
}
