// CurlHttp against file addresses and a loopback HTTP server: success, HTTP errors, refused protocols and
// redirects, size and time limits, cancellation.
#include "platform/desktop/CurlHttp.h"
#include "JpegSamples.h"
#include "LoopbackServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace sc {
namespace {

using namespace std::chrono_literals;

// What a fetch reported, in order.
struct Outcome {
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    std::optional<std::string> body;
    std::optional<std::string> error;
    int endings { 0 };

    HttpCallbacks callbacks()
    {
        return {
            [this](uint64_t loaded, uint64_t total) { progress.emplace_back(loaded, total); },
            [this](std::string text) {
                body = std::move(text);
                ++endings;
            },
            [this](std::string message) {
                error = std::move(message);
                ++endings;
            },
        };
    }
    bool ended() const { return endings > 0; }
};

// Polls like the main loop does until the outcome has ended (or a generous deadline passes).
void poll_until_ended(CurlHttp& http, Outcome const& outcome, std::chrono::milliseconds deadline = 10s)
{
    auto until = std::chrono::steady_clock::now() + deadline;
    while (!outcome.ended() && std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
}

void poll_for(CurlHttp& http, std::chrono::milliseconds duration)
{
    auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(1ms);
    }
}

std::string response(int status, std::string const& reason, std::string const& body, std::string const& extra = {})
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

void handle(int fd, std::string const& path, std::atomic<bool> const& stopping)
{
    if (path == "/drive/1.jpg") {
        LoopbackServer::send_all(fd, response(200, "OK", make_jpeg(40, 30), "Content-Type: image/jpeg\r\n"));
    } else if (path == "/drive/1.txt") {
        LoopbackServer::send_all(fd, response(200, "OK", "https://example.com/app"));
    } else if (path == "/missing") {
        LoopbackServer::send_all(fd, response(404, "Not Found", "no such thing"));
    } else if (path == "/broken") {
        LoopbackServer::send_all(fd, response(500, "Internal Server Error", "oops"));
    } else if (path == "/moved") {
        LoopbackServer::send_all(fd, response(302, "Found", "", "Location: /drive/1.txt\r\n"));
    } else if (path == "/to-file") {
        LoopbackServer::send_all(fd, response(302, "Found", "", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/loop") {
        LoopbackServer::send_all(fd, response(302, "Found", "", "Location: /loop\r\n"));
    } else if (path == "/endless") {
        // Chunked, so no size is announced: only counting the bytes can stop it.
        if (!LoopbackServer::send_all(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"))
            return;
        std::string chunk(16 * 1024, 'x');
        char size_line[32];
        std::snprintf(size_line, sizeof size_line, "%zx\r\n", chunk.size());
        for (int i = 0; i < 256 && !stopping; ++i) {
            if (!LoopbackServer::send_all(fd, size_line + chunk + "\r\n"))
                return;
        }
        LoopbackServer::send_all(fd, "0\r\n\r\n");
    } else if (path == "/slow") {
        if (!LoopbackServer::send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nfirst bytes"))
            return;
        for (int i = 0; i < 500 && !stopping; ++i)
            std::this_thread::sleep_for(10ms);
    }
}

class CurlHttpTest : public testing::Test {
protected:
    LoopbackServer server { handle };

    std::unique_ptr<CurlHttp> make(CurlHttpOptions options = {})
    {
        auto created = CurlHttp::create(options);
        return created.is_error() ? nullptr : created.release_value();
    }
};

TEST_F(CurlHttpTest, FetchesABodyWithProgressBeforeCompletion)
{
    auto http = make();
    ASSERT_TRUE(http);
    Outcome outcome;
    auto request = http->fetch(server.url("/drive/1.txt"), outcome.callbacks());
    poll_until_ended(*http, outcome);
    ASSERT_TRUE(outcome.body) << outcome.error.value_or("");
    EXPECT_EQ(*outcome.body, "https://example.com/app");
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_EQ(outcome.progress.back(), (std::pair<uint64_t, uint64_t> { 23, 23 }));
    EXPECT_EQ(outcome.endings, 1);
    EXPECT_EQ(http->active_count(), 0u);
}

TEST_F(CurlHttpTest, PicturesAreDecodedAndNonPicturesFail)
{
    auto http = make();
    ASSERT_TRUE(http);
    ImageRef image;
    std::optional<std::string> picture_error;
    uint64_t last_loaded = 0;
    auto picture = http->fetch_image(server.url("/drive/1.jpg"),
        { [&](uint64_t loaded, uint64_t) { last_loaded = loaded; }, [&](ImageRef decoded) { image = decoded; },
            [&](std::string message) { picture_error = message; } });
    std::optional<std::string> text_error;
    bool text_decoded = false;
    auto text = http->fetch_image(server.url("/drive/1.txt"),
        { nullptr, [&](ImageRef) { text_decoded = true; }, [&](std::string message) { text_error = message; } });
    auto until = std::chrono::steady_clock::now() + 10s;
    while ((!image && !picture_error) || (!text_error && !text_decoded)) {
        ASSERT_LT(std::chrono::steady_clock::now(), until);
        http->poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(image) << picture_error.value_or("");
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    EXPECT_GT(last_loaded, 0u);
    EXPECT_TRUE(text_error);
    EXPECT_FALSE(text_decoded);
}

TEST_F(CurlHttpTest, HttpErrorStatusesAreFailures)
{
    auto http = make();
    ASSERT_TRUE(http);
    for (auto [path, status] : { std::pair { "/missing", "404" }, std::pair { "/broken", "500" } }) {
        Outcome outcome;
        auto request = http->fetch(server.url(path), outcome.callbacks());
        poll_until_ended(*http, outcome);
        ASSERT_TRUE(outcome.error) << path;
        EXPECT_NE(outcome.error->find(status), std::string::npos) << *outcome.error;
        EXPECT_FALSE(outcome.body);
    }
}

TEST_F(CurlHttpTest, RedirectsAreFollowedOnlyToHttpAndOnlyAFewTimes)
{
    auto http = make(CurlHttpOptions { .file_urls = FileUrls::Allowed });
    ASSERT_TRUE(http);
    Outcome moved;
    Outcome to_file;
    Outcome loop;
    auto a = http->fetch(server.url("/moved"), moved.callbacks());
    auto b = http->fetch(server.url("/to-file"), to_file.callbacks());
    auto c = http->fetch(server.url("/loop"), loop.callbacks());
    poll_until_ended(*http, moved);
    poll_until_ended(*http, to_file);
    poll_until_ended(*http, loop);
    EXPECT_EQ(moved.body.value_or(""), "https://example.com/app");
    EXPECT_TRUE(to_file.error) << to_file.body.value_or("");
    EXPECT_TRUE(loop.error);
}

TEST_F(CurlHttpTest, OversizedChunkedBodyIsAborted)
{
    auto http = make(CurlHttpOptions { .max_body_bytes = 64 * 1024 });
    ASSERT_TRUE(http);
    Outcome outcome;
    auto request = http->fetch(server.url("/endless"), outcome.callbacks());
    poll_until_ended(*http, outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("larger than 65536"), std::string::npos) << *outcome.error;
    for (auto [loaded, total] : outcome.progress)
        EXPECT_LE(loaded, 64u * 1024u);
}

TEST_F(CurlHttpTest, StalledBodyTimesOut)
{
    auto http = make(CurlHttpOptions { .total_timeout_ms = 300 });
    ASSERT_TRUE(http);
    Outcome outcome;
    auto request = http->fetch(server.url("/slow"), outcome.callbacks());
    poll_until_ended(*http, outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.body);
}

TEST_F(CurlHttpTest, CancelledOrDroppedRequestsNeverReport)
{
    auto http = make();
    ASSERT_TRUE(http);
    Outcome cancelled;
    Outcome dropped;
    Outcome kept;
    auto request = http->fetch(server.url("/drive/1.txt"), cancelled.callbacks());
    (void)http->fetch(server.url("/drive/1.txt"), dropped.callbacks());
    auto kept_request = http->fetch(server.url("/drive/1.txt"), kept.callbacks());
    http->poll();
    request->cancel();
    poll_until_ended(*http, kept);
    poll_for(*http, 100ms);
    EXPECT_TRUE(kept.body);
    EXPECT_TRUE(cancelled.progress.empty());
    EXPECT_FALSE(cancelled.ended());
    EXPECT_FALSE(dropped.ended());
    EXPECT_EQ(http->active_count(), 0u);
}

TEST_F(CurlHttpTest, FileAddressesOnlyWhenAllowed)
{
    TempDir temp;
    TempDir::write(temp.path() / "1.txt", "bundled sample");
    std::string url = "file://" + (temp.path() / "1.txt").string();

    auto allowed = make(CurlHttpOptions { .file_urls = FileUrls::Allowed });
    auto refused = make();
    ASSERT_TRUE(allowed && refused);
    Outcome read;
    Outcome missing;
    Outcome blocked;
    auto a = allowed->fetch(url, read.callbacks());
    auto b = allowed->fetch(url + ".absent", missing.callbacks());
    auto c = refused->fetch(url, blocked.callbacks());
    poll_until_ended(*allowed, read);
    poll_until_ended(*allowed, missing);
    poll_until_ended(*refused, blocked);
    EXPECT_EQ(read.body.value_or(""), "bundled sample");
    EXPECT_TRUE(missing.error);
    EXPECT_TRUE(blocked.error);
    EXPECT_FALSE(blocked.body);
}

TEST_F(CurlHttpTest, NothingIsReportedBeforeThePollEvenForRefusedAddresses)
{
    auto http = make();
    ASSERT_TRUE(http);
    Outcome outcome;
    auto request = http->fetch("gopher://127.0.0.1/", outcome.callbacks());
    EXPECT_FALSE(outcome.ended());
    poll_until_ended(*http, outcome);
    EXPECT_TRUE(outcome.error);
}

}
}
