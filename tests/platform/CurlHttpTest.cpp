// CurlHttp against file addresses and a loopback HTTP server: success, HTTP errors, refused protocols and
// redirects, size and time limits, cancellation.
#include "platform/desktop/CurlHttp.h"
#include "JpegSamples.h"
#include "LoopbackServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sys/stat.h>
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

// 4096 x 4096 in 600 scans: about 100 KB that take seconds to decode without the scan limit.
std::string const& hostile_jpeg()
{
    static std::string const jpeg = make_many_scan_jpeg(4096, 4096, 600);
    return jpeg;
}

void handle(int fd, std::string const& path, std::atomic<bool> const& stopping)
{
    if (path == "/hostile.jpg") {
        LoopbackServer::send_all(fd, response(200, "OK", hostile_jpeg(), "Content-Type: image/jpeg\r\n"));
    } else if (path == "/drive/1.jpg") {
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

// Limits that let the hostile picture through to the decoder, where it is slow.
JpegLimits const no_scan_limits { .max_scans = 100000, .max_scan_pixels = UINT64_MAX };

TEST_F(CurlHttpTest, ASlowPictureNeverStallsAPoll)
{
    struct Case {
        char const* what;
        JpegLimits limits;
        char const* error_part;
    };
    std::vector<Case> const cases {
        { "refused by the scan limit", {}, "too many scans" },
        { "decoded until the decoder gives up", no_scan_limits, "" },
    };
    for (auto const& c : cases) {
        auto http = make(CurlHttpOptions { .jpeg_limits = c.limits });
        ASSERT_TRUE(http);
        std::optional<std::string> error;
        bool decoded = false;
        auto request = http->fetch_image(server.url("/hostile.jpg"),
            { nullptr, [&](ImageRef) { decoded = true; }, [&](std::string message) { error = message; } });
        auto longest = 0ms;
        auto until = std::chrono::steady_clock::now() + 20s;
        while (!error && !decoded && std::chrono::steady_clock::now() < until) {
            auto start = std::chrono::steady_clock::now();
            http->poll();
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(error || decoded) << c.what;
        EXPECT_NE(error.value_or("").find(c.error_part), std::string::npos) << c.what << ": " << error.value_or("decoded");
        EXPECT_LT(longest, 50ms) << c.what;
    }
}

TEST_F(CurlHttpTest, DestroyingTheServiceDoesNotWaitForADecode)
{
    auto http = make(CurlHttpOptions { .jpeg_limits = no_scan_limits });
    ASSERT_TRUE(http);
    bool reported = false;
    auto request = http->fetch_image(server.url("/hostile.jpg"), { nullptr, [&](ImageRef) { reported = true; }, [&](std::string) { reported = true; } });
    // Until the bytes are in and the decode has started.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (http->active_count() > 0 && std::chrono::steady_clock::now() < until) {
        http->poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(http->active_count(), 0u);
    std::this_thread::sleep_for(20ms);
    http->poll();
    ASSERT_FALSE(reported);
    auto start = std::chrono::steady_clock::now();
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_FALSE(reported);
}

TEST(CurlHttpFixedPolls, FileLoadsEndAtTheFirstPollWhateverTheClockDoes)
{
    TempDir temp;
    TempDir::write(temp.path() / "1.txt", "bundled sample");
    TempDir::write(temp.path() / "1.jpg", make_jpeg(40, 30));
    TempDir::write(temp.path() / "hostile.jpg", hostile_jpeg());
    TempDir::write(temp.path() / "big.txt", "x");
    std::filesystem::resize_file(temp.path() / "big.txt", 2 * 1024 * 1024 + 1);
    std::filesystem::create_directory(temp.path() / "dir.txt");
    ASSERT_EQ(mkfifo((temp.path() / "fifo.txt").c_str(), 0600), 0);
    struct Case {
        char const* file;
        char const* body;  // or nothing: an error containing error_part
        char const* error_part;
    };
    std::vector<Case> const cases {
        { "1.txt", "bundled sample", "" },
        { "1%2Etxt", "bundled sample", "" },
        { "absent.txt", nullptr, "no such file" },
        { "big.txt", nullptr, "too large" },
        { "dir.txt", nullptr, "a directory" },
        { "fifo.txt", nullptr, "a pipe" },
    };
    auto created = CurlHttp::create(CurlHttpOptions { .file_urls = FileUrls::Allowed, .local_timing = LocalTiming::FixedPolls });
    ASSERT_FALSE(created.is_error());
    auto& http = *created.value();
    for (auto pause : { 0ms, 30ms }) {
        for (auto const& c : cases) {
            Outcome outcome;
            std::string url = "file://" + temp.path().string() + "/" + c.file;
            auto request = http.fetch(url, outcome.callbacks());
            std::this_thread::sleep_for(pause);
            EXPECT_FALSE(outcome.ended()) << c.file;
            http.poll();
            ASSERT_EQ(outcome.endings, 1) << c.file;
            if (c.body) {
                EXPECT_EQ(outcome.body.value_or(""), c.body) << c.file;
                EXPECT_EQ(outcome.progress, (std::vector<std::pair<uint64_t, uint64_t>> { { 14, 14 } })) << c.file;
            } else {
                EXPECT_NE(outcome.error.value_or("").find(c.error_part), std::string::npos) << c.file << ": " << outcome.error.value_or("");
                EXPECT_NE(outcome.error.value_or("").find(url), std::string::npos) << c.file << ": " << outcome.error.value_or("");
            }
        }
        // Pictures too, decoded or refused by the same limits as pictures from the network.
        ImageRef image;
        std::optional<std::string> refused;
        auto good = http.fetch_image("file://" + temp.path().string() + "/1.jpg", { nullptr, [&](ImageRef i) { image = i; }, nullptr });
        auto bad = http.fetch_image("file://" + temp.path().string() + "/hostile.jpg", { nullptr, nullptr, [&](std::string m) { refused = m; } });
        std::this_thread::sleep_for(pause);
        EXPECT_FALSE(image || refused);
        http.poll();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 40);
        EXPECT_NE(refused.value_or("").find("too many scans"), std::string::npos) << refused.value_or("");
    }
}

}
}
