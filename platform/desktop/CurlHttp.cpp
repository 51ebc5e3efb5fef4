// Http through the libcurl multi interface.
#include "platform/desktop/CurlHttp.h"
#include "engine/Files.h"

#include <curl/curl.h>

#include <optional>
#include <string>

namespace sc {

struct CurlHttp::Transfer {
    CURL* easy { nullptr };
    std::string url;
    HttpCallbacks callbacks;
    std::string body;
    uint64_t max_body_bytes { 0 };
    uint64_t reported_bytes { 0 };
    bool too_large { false };
    bool cancelled { false };
    bool finished { false };
    char error_buffer[CURL_ERROR_SIZE] {};
};

struct CurlHttp::LocalLoad {
    std::shared_ptr<Transfer> transfer;
    Result<std::string> body { Error {} };
};

// A picture fetch: its callbacks and whether its request was cancelled (while its bytes or its decode ran).
struct ImageJob {
    ImageCallbacks callbacks;
    bool cancelled { false };
};

namespace {

class CurlRequest final : public HttpRequest {
public:
    explicit CurlRequest(std::shared_ptr<CurlHttp::Transfer> const& transfer)
        : m_transfer(transfer)
    {
    }
    ~CurlRequest() override { cancel(); }
    // Only marks the transfer; the next poll takes it out of the multi handle.
    void cancel() override
    {
        if (auto transfer = m_transfer.lock())
            transfer->cancelled = true;
    }

private:
    std::weak_ptr<CurlHttp::Transfer> m_transfer;
};

size_t write_body(char* data, size_t size, size_t count, void* user_data)
{
    auto& transfer = *static_cast<CurlHttp::Transfer*>(user_data);
    size_t bytes = size * count;
    // Counted here because a chunked response announces no size for curl to check.
    if (transfer.body.size() + bytes > transfer.max_body_bytes) {
        transfer.too_large = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

class ImageRequest final : public HttpRequest {
public:
    ImageRequest(std::shared_ptr<HttpRequest> bytes, std::shared_ptr<ImageJob> job)
        : m_bytes(std::move(bytes))
        , m_job(std::move(job))
    {
    }
    ~ImageRequest() override { cancel(); }
    void cancel() override
    {
        m_job->cancelled = true;
        m_bytes->cancel();
    }

private:
    std::shared_ptr<HttpRequest> m_bytes;
    std::shared_ptr<ImageJob> m_job;
};

CURLM* as_multi(void* multi) { return static_cast<CURLM*>(multi); }

// The local path of a file address (file:///path or file://localhost/path, percent-decoded), or nothing.
std::optional<std::string> file_path_of(std::string const& url)
{
    CURLU* parsed = curl_url();
    if (!parsed)
        return std::nullopt;
    std::optional<std::string> path;
    char* scheme = nullptr;
    char* host = nullptr;
    char* decoded = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && std::string_view(scheme) == "file"
        && curl_url_get(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK) {
        bool local_host = curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !*host || std::string_view(host) == "localhost";
        if (local_host)
            path = decoded;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(decoded);
    curl_url_cleanup(parsed);
    return path;
}

}

Result<std::unique_ptr<CurlHttp>> CurlHttp::create(CurlHttpOptions options)
{
    return std::unique_ptr<CurlHttp>(new CurlHttp(options));
}

CurlHttp::CurlHttp(CurlHttpOptions options)
    : m_options(options)
    , m_worker(std::make_unique<JpegWorker>(options.jpeg_limits))
{
}

CurlHttp::~CurlHttp()
{
    for (auto& [easy, transfer] : m_transfers) {
        curl_multi_remove_handle(as_multi(m_multi), easy);
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
    }
    m_transfers.clear();
    if (m_multi) {
        curl_multi_cleanup(as_multi(m_multi));
        curl_global_cleanup();
    }
}

// libcurl (and the TLS library behind it) is set up at the first network transfer: an app that only reads local
// files never initialises it.
ErrorOr CurlHttp::start_curl()
{
    if (m_multi)
        return Empty {};
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Error { "cannot initialise libcurl" };
    m_multi = curl_multi_init();
    if (!m_multi) {
        curl_global_cleanup();
        return Error { "cannot create a libcurl multi handle" };
    }
    return Empty {};
}

std::shared_ptr<HttpRequest> CurlHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->callbacks = std::move(callbacks);
    transfer->max_body_bytes = m_options.max_body_bytes;
    auto request = std::make_shared<CurlRequest>(transfer);
    if (is_fixed_local(url)) {
        start_local_load(transfer);
        return request;
    }

    if (auto started = start_curl(); started.is_error()) {
        m_early_errors.emplace_back(transfer, started.error());
        return request;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        m_early_errors.emplace_back(transfer, "cannot create a libcurl handle");
        return request;
    }
    transfer->easy = easy;
    char const* protocols = m_options.file_urls == FileUrls::Allowed ? "http,https,file" : "http,https";
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.max_redirects) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_options.total_timeout_ms) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_options.connect_timeout_ms) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, m_options.low_speed_bytes_per_second) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_options.low_speed_seconds) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.max_body_bytes)) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_USERAGENT, "starcount/0.1") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
    if (!ok || curl_multi_add_handle(as_multi(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        m_early_errors.emplace_back(transfer, "cannot set up the transfer of " + url);
        return request;
    }
    m_transfers[easy] = transfer;
    return request;
}

bool CurlHttp::is_fixed_local(std::string const& url) const
{
    return m_options.file_urls == FileUrls::Allowed && m_options.local_timing == LocalTiming::FixedPolls && url.rfind("file:", 0) == 0;
}

// Read at once with the checks of every outside file and the limit of a network body; reported at fixed polls.
void CurlHttp::start_local_load(std::shared_ptr<Transfer> const& transfer)
{
    auto load = std::make_shared<LocalLoad>();
    load->transfer = transfer;
    auto path = file_path_of(transfer->url);
    if (!path) {
        load->body = Error { transfer->url + ": not a local file address" };
    } else {
        auto text = read_regular_file(*path, m_options.max_body_bytes);
        if (text.is_error())
            load->body = Error { transfer->url + ": " + text.error() };
        else if (!text.value())
            load->body = Error { transfer->url + ": no such file" };
        else
            load->body = std::move(*text.value());
    }
    m_local_loads.push_back(std::move(load));
}

std::shared_ptr<HttpRequest> CurlHttp::fetch_image(std::string const& url, ImageCallbacks callbacks)
{
    auto job = std::make_shared<ImageJob>();
    job->callbacks = std::move(callbacks);
    HttpCallbacks bytes;
    bytes.on_progress = [job](uint64_t loaded, uint64_t total) {
        if (job->callbacks.on_progress)
            job->callbacks.on_progress(loaded, total);
    };
    // The worker outlives no CurlHttp: the transfers holding this are released before it.
    bytes.on_complete = [job, url, worker = m_worker.get(), wait = is_fixed_local(url)](std::string body) {
        auto decode = worker->decode(std::move(body), [job, url](Result<Image> decoded) {
            if (job->cancelled)
                return;
            if (decoded.is_error()) {
                if (job->callbacks.on_error)
                    job->callbacks.on_error(url + ": " + decoded.error());
                return;
            }
            if (job->callbacks.on_complete)
                job->callbacks.on_complete(std::make_shared<Image const>(decoded.release_value()));
        });
        // A local picture ends at its fixed poll; its decode is bounded by the limits.
        if (wait)
            worker->finish(decode);
    };
    bytes.on_error = [job](std::string message) {
        if (job->callbacks.on_error)
            job->callbacks.on_error(std::move(message));
    };
    return std::make_shared<ImageRequest>(fetch(url, std::move(bytes)), job);
}

void CurlHttp::release(void* easy)
{
    auto it = m_transfers.find(easy);
    if (it == m_transfers.end())
        return;
    curl_multi_remove_handle(as_multi(m_multi), easy);
    curl_easy_cleanup(easy);
    it->second->easy = nullptr;
    m_transfers.erase(it);
}

void CurlHttp::poll()
{
    enum class Kind {
        Progress,
        Complete,
        Failure,
    };
    struct Report {
        std::shared_ptr<Transfer> transfer;
        Kind kind;
        std::string text;
        uint64_t loaded { 0 };
        uint64_t total { 0 };
    };
    std::vector<Report> reports;

    for (auto& [transfer, message] : m_early_errors)
        reports.push_back({ transfer, Kind::Failure, message });
    m_early_errors.clear();

    std::vector<void*> cancelled;
    for (auto& [easy, transfer] : m_transfers) {
        if (transfer->cancelled)
            cancelled.push_back(easy);
    }
    for (void* easy : cancelled)
        release(easy);

    if (!m_transfers.empty()) {
        int running = 0;
        curl_multi_poll(as_multi(m_multi), nullptr, 0, 0, nullptr);
        curl_multi_perform(as_multi(m_multi), &running);
    }

    // Progress first, so that a transfer that ends in this poll reports its last bytes before its end.
    for (auto& [easy, transfer] : m_transfers) {
        uint64_t loaded = transfer->body.size();
        if (loaded == transfer->reported_bytes)
            continue;
        transfer->reported_bytes = loaded;
        curl_off_t announced = -1;
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        uint64_t total = announced > 0 ? static_cast<uint64_t>(announced) : 0;
        reports.push_back({ transfer, Kind::Progress, {}, loaded, total });
    }

    int queued = 0;
    while (CURLMsg* message = m_multi ? curl_multi_info_read(as_multi(m_multi), &queued) : nullptr) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = m_transfers.find(easy);
        if (it == m_transfers.end())
            continue;
        auto transfer = it->second;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (transfer->too_large || code == CURLE_FILESIZE_EXCEEDED) {
            reports.push_back({ transfer, Kind::Failure,
                transfer->url + ": response larger than " + std::to_string(transfer->max_body_bytes) + " bytes" });
        } else if (code != CURLE_OK) {
            std::string detail = transfer->error_buffer[0] ? transfer->error_buffer : curl_easy_strerror(code);
            reports.push_back({ transfer, Kind::Failure, transfer->url + ": " + detail });
        } else if (status >= 400) {
            reports.push_back({ transfer, Kind::Failure, transfer->url + ": HTTP status " + std::to_string(status) });
        } else {
            reports.push_back({ transfer, Kind::Complete, std::move(transfer->body) });
        }
        release(easy);
    }

    // Local loads at fixed polls: progress and then the end at the first poll after the fetch.
    std::vector<std::shared_ptr<LocalLoad>> local_loads;
    local_loads.swap(m_local_loads);
    for (auto& load : local_loads) {
        if (load->transfer->cancelled)
            continue;
        if (load->body.is_error()) {
            reports.push_back({ load->transfer, Kind::Failure, load->body.error() });
            continue;
        }
        uint64_t size = load->body.value().size();
        if (size > 0)
            reports.push_back({ load->transfer, Kind::Progress, {}, size, size });
        reports.push_back({ load->transfer, Kind::Complete, load->body.release_value() });
    }

    // Handlers may start new fetches or cancel any request; a cancelled one reports nothing more.
    for (auto& report : reports) {
        auto& transfer = *report.transfer;
        if (transfer.cancelled || transfer.finished)
            continue;
        switch (report.kind) {
        case Kind::Progress:
            if (transfer.callbacks.on_progress)
                transfer.callbacks.on_progress(report.loaded, report.total);
            break;
        case Kind::Complete:
            transfer.finished = true;
            if (transfer.callbacks.on_complete)
                transfer.callbacks.on_complete(std::move(report.text));
            break;
        case Kind::Failure:
            transfer.finished = true;
            if (transfer.callbacks.on_error)
                transfer.callbacks.on_error(report.text);
            break;
        }
    }
    m_worker->deliver();
}

}
