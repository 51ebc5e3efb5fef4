// Http through the libcurl multi interface, moved on from poll(): http and https only (file addresses only when
// allowed, for the bundled samples), verified TLS, limited redirects, time and size limits. Pictures are decoded
// on a worker thread and reported at a later poll.
#pragma once

#include "engine/Result.h"
#include "platform/Http.h"
#include "platform/desktop/Jpeg.h"
#include "platform/desktop/JpegWorker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace sc {

enum class FileUrls {
    Refused,
    Allowed,
};

// When loads of file addresses end. They are read at once and end at the first poll after the fetch (progress,
// then the end); pictures among them are decoded on the worker and end as the decode finishes, or, with fixed
// polls, in that same first poll whatever the wall clock does, for repeatable runs.
enum class LocalTiming {
    AsTheyFinish,
    FixedPolls,
};

struct CurlHttpOptions {
    FileUrls file_urls { FileUrls::Refused };
    LocalTiming local_timing { LocalTiming::AsTheyFinish };
    // Bodies beyond this size are aborted while they arrive, whatever the server announced.
    uint64_t max_body_bytes { 2 * 1024 * 1024 };
    long total_timeout_ms { 15000 };
    long connect_timeout_ms { 10000 };
    // A transfer slower than this many bytes per second for low_speed_seconds is aborted.
    long low_speed_bytes_per_second { 100 };
    long low_speed_seconds { 10 };
    long max_redirects { 5 };
    JpegLimits jpeg_limits {};
};

class CurlHttp final : public Http {
public:
    static Result<std::unique_ptr<CurlHttp>> create(CurlHttpOptions options = {});
    ~CurlHttp() override;

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    // Decodes on the worker thread; the picture or the error is reported at the first poll after the decode
    // (for a file address at fixed polls, in the same poll as its last byte).
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    void poll() override;
    Due poll_due() const override;

    // Transfers still running (cancelled ones until the next poll has released them).
    size_t active_count() const { return m_transfers.size() + m_local_loads.size(); }

    struct Transfer;
    struct LocalLoad;
    struct Library;

private:
    explicit CurlHttp(CurlHttpOptions options);
    // Sets libcurl up unless it is already.
    ErrorOr start_curl();
    void release(void* easy);
    bool is_fixed_local(std::string const& url) const;
    void start_local_load(std::shared_ptr<Transfer> const&);
    // A poll's steps: each adds what the handlers are to hear, and deliver() tells them.
    struct Report;
    void release_cancelled();
    void report_progress(std::vector<Report>&);
    void report_finished_transfers(std::vector<Report>&);
    void report_local_loads(std::vector<Report>&);
    static void deliver(std::vector<Report>&);

    Library const* m_curl { nullptr }; // loaded with the first network transfer
    void* m_multi { nullptr };
    CurlHttpOptions m_options;
    std::map<void*, std::shared_ptr<Transfer>> m_transfers;
    std::vector<std::pair<std::shared_ptr<Transfer>, std::string>> m_early_errors;
    std::vector<std::shared_ptr<LocalLoad>> m_local_loads;
    std::unique_ptr<JpegWorker> m_worker;
};

}
