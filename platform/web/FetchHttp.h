// Http through the page's fetch(), moved on from poll(): http and https, with the desktop's size and time limits,
// and file addresses read from the page's own packed files at fixed polls (the bundled samples). Pictures are
// JPEGs decoded with stb_image after their header's pixel count and scans are checked.
#pragma once

#include "engine/Result.h"
#include "platform/Http.h"
#include "platform/JpegChecks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace sc {

Result<Image> decode_web_jpeg(std::string_view bytes, JpegLimits const& = {});

struct FetchHttpOptions {
    // Bodies beyond this size are aborted while they arrive, whatever the server announced.
    uint64_t max_body_bytes { 2 * 1024 * 1024 };
    int total_timeout_ms { 15000 };
    // Until the response's headers arrive (fetch has no separate connection stage).
    int connect_timeout_ms { 10000 };
    // A transfer slower than this many bytes per second for low_speed_seconds is aborted.
    int low_speed_bytes_per_second { 100 };
    int low_speed_seconds { 10 };
    // Redirects are the browser's (at most 20, and a cross-origin one needs the other server's permission too).
    JpegLimits jpeg_limits {};
};

class FetchHttp final : public Http {
public:
    explicit FetchHttp(FetchHttpOptions = {});
    ~FetchHttp() override;

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    // Decoded in the poll that receives the last byte, and reported in it.
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    void poll() override;
    Due poll_due() const override;

    size_t active_count() const { return m_transfers.size(); }

    struct Transfer;
    // For the page: what its fetch() reported, queued until the next poll.
    static void page_progress(int id, double loaded, double total);
    static void page_done(int id, char const* body, int size);
    static void page_failed(int id, char const* message);

private:
    FetchHttpOptions m_options;
    std::map<int, std::shared_ptr<Transfer>> m_transfers;
    int m_next_id { 1 };
};

}
