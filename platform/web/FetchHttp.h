// Http through the page's fetch(), moved on from poll(): http and https, with the desktop's size and time limits,
// and file addresses read from the page's own packed files at fixed polls (the bundled samples). Pictures are
// JPEGs whose header's pixel count and scans are checked first; those from the network are then decoded by the
// browser in a worker of the page, scaled to the size they are shown at, and reported at the poll after it
// answers; the packed ones (and any where the browser has no such worker) with stb_image in the poll itself.
#pragma once

#include "engine/Result.h"
#include "platform/Http.h"
#include "platform/JpegChecks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace sc {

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
    // Pictures decoded in the page's worker are scaled to fit this on their longer side: the exit panel shows
    // them in slots of 96 points, about 310 pixels on a 2560-pixel-wide canvas.
    int shown_max_side { 512 };
};

class FetchHttp final : public Http {
public:
    explicit FetchHttp(FetchHttpOptions = {});
    ~FetchHttp() override;

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    // A packed picture is decoded in the poll that receives its last byte and reported in it; one from the network
    // in the page's worker, reported at the first poll after the worker is done.
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    // Pictures waiting for the page's worker beyond this many fail at once.
    static constexpr size_t max_waiting_decodes = 8;
    size_t decode_count() const { return m_decodes.size(); }
    void poll() override;
    Due poll_due() const override;

    size_t active_count() const { return m_transfers.size(); }

    struct Transfer;
    struct ImageJob;
    // For the page: what its fetch() reported, queued until the next poll.
    static void page_progress(int id, double loaded, double total);
    static void page_done(int id, char const* body, int size);
    static void page_failed(int id, char const* message);

private:
    struct Decode {
        std::shared_ptr<ImageJob> job;
        int width { 0 };
        int height { 0 };
    };
    // Hands the picture to the page's worker, or reports why not; false when the page has no worker for it.
    bool start_decode(std::shared_ptr<ImageJob> const& job, std::string const& body);
    void deliver_decodes();

    FetchHttpOptions m_options;
    std::map<int, std::shared_ptr<Transfer>> m_transfers;
    int m_next_id { 1 };
    std::map<int, Decode> m_decodes;
    int m_next_decode { 1 };
};

}
