// Http through the page's fetch(), moved on from poll(): http and https, with the desktop's size and time limits,
// and file addresses read from the page's own packed files at fixed polls (the bundled samples). Pictures are
// JPEGs decoded with stb_image after their header's pixel count and scans are checked.
#pragma once

#include "engine/Result.h"
#include "platform/Http.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace sc {

struct WebJpegLimits {
    // Pictures whose header claims more pixels than this are refused before anything is decoded.
    uint64_t max_pixels { 4096ull * 4096ull };
    // Larger pictures are scaled down (by 1/2, 1/4, ... 1/8) to fit this on their longer side.
    int max_side { 2048 };
    // A progressive picture costs a pass over its pixels for every scan: more scans, or more pixels times scans,
    // are refused before decoding.
    int max_scans { 40 };
    uint64_t max_scan_pixels { 4096ull * 4096ull * 12ull };
};

Result<Image> decode_web_jpeg(std::string_view bytes, WebJpegLimits const& = {});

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
    WebJpegLimits jpeg_limits {};
};

class FetchHttp final : public Http {
public:
    explicit FetchHttp(FetchHttpOptions = {});
    ~FetchHttp() override;

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    // Decoded in the poll that receives the last byte, and reported in it.
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    void poll() override;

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
