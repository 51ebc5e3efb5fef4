// Http through the libcurl multi interface.
#include "platform/desktop/CurlHttp.h"
#include "engine/Files.h"
#include "engine/Hex.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sc {

// libcurl and the TLS, Kerberos and LDAP libraries behind it are loaded at the first network transfer, not at the
// program's start: an app that only reads local files never maps them.
struct CurlHttp::Library {
// The one list of libcurl functions in use: it makes both the pointers and their lookups, so a new
// call through m_curl needs its name added here.
#define SC_CURL_FUNCTIONS(X)                                                                                           \
    X(global_init) X(global_cleanup) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)       \
        X(multi_poll) X(multi_perform) X(multi_info_read) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) \
            X(easy_strerror)
// decltype takes the exact type from the curl header without referring to the function itself, so
// the calls stay type-checked and nothing here has to be linked against libcurl.
#define SC_CURL_POINTER(name) decltype(&curl_##name) name { nullptr };
    SC_CURL_FUNCTIONS(SC_CURL_POINTER)
#undef SC_CURL_POINTER
    void* library { nullptr };
};

namespace {

// Loads the library once for the whole process: the table is static and shared by every CurlHttp,
// and a loaded library stays loaded.
Result<CurlHttp::Library const*> load_curl()
{
    static CurlHttp::Library curl;
    static std::string failure;
    if (curl.library)
        return &curl;
    // A failed attempt is remembered, so later fetches get the same error without another search
    // for the library.
    if (!failure.empty())
        return Error { failure };
    // RTLD_NOW resolves every symbol here, so an unusable library fails with an error now and not
    // in the middle of a transfer.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, which std::string must not be given.
        char const* reason = dlerror();
        failure = std::string("cannot load libcurl: ") + (reason ? reason : "not found");
        return Error { failure };
    }
    bool complete = true;
#define SC_CURL_SYMBOL(name)                                                                                           \
    curl.name = reinterpret_cast<decltype(curl.name)>(dlsym(library, "curl_" #name));                                \
    complete = complete && curl.name;
    SC_CURL_FUNCTIONS(SC_CURL_SYMBOL)
#undef SC_CURL_SYMBOL
#undef SC_CURL_FUNCTIONS
    if (!complete) {
        dlclose(library);
        failure = "cannot load libcurl: a function is missing";
        return Error { failure };
    }
    // Set last and only with a full table: this pointer is what marks the table as usable for the
    // next call.
    curl.library = library;
    return &curl;
}

}

// The state of one request, shared by libcurl, the reports of a poll and the caller's request
// object. libcurl holds raw pointers to it and to error_buffer, so the entry in m_transfers must
// keep it alive until release() has cleaned up the handle.
struct CurlHttp::Transfer {
    // Null for local loads, for fetches that failed to start and once the handle is cleaned up.
    CURL* easy { nullptr };
    std::string url;
    HttpCallbacks callbacks;
    std::string body;
    uint64_t max_body_bytes { 0 };
    // The body size last reported as progress; a poll that finds it unchanged reports nothing.
    uint64_t reported_bytes { 0 };
    bool too_large { false };
    bool cancelled { false };
    // Set just before the final handler runs, so that a request ends at most once.
    bool finished { false };
    char error_buffer[CURL_ERROR_SIZE] {};
};

struct CurlHttp::LocalLoad {
    std::shared_ptr<Transfer> transfer;
    // Starts as an error and is replaced by the file's text or a specific message in
    // start_local_load().
    Result<std::string> body { Error {} };
};

// A picture fetch: its callbacks and whether its request was cancelled (while its bytes or its decode ran).
struct ImageJob {
    ImageCallbacks callbacks;
    bool cancelled { false };
    // Takes the decode out of the worker's queue (set once the bytes are in).
    std::function<void()> cancel_decode;
};

namespace {

// The caller's hold on a fetch. Destroying it cancels the fetch, so a caller that drops the result
// of fetch() hears nothing.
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
    // Weak, so that a kept request object does not keep the body alive; once the transfer is gone,
    // cancel() does nothing.
    std::weak_ptr<CurlHttp::Transfer> m_transfer;
};

size_t write_body(char* data, size_t size, size_t count, void* user_data)
{
    auto& transfer = *static_cast<CurlHttp::Transfer*>(user_data);
    size_t bytes = size * count;
    // Counted here because a chunked response announces no size for curl to check.
    if (transfer.body.size() + bytes > transfer.max_body_bytes) {
        // The returned error makes libcurl end the transfer with a general write error; this flag
        // lets report_finished_transfers() name the real cause. A body of exactly max_body_bytes
        // still passes.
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
        // The flag covers a decode whose result is already on its way, the next call stops the
        // bytes, and the last takes a queued decode out.
        m_job->cancelled = true;
        m_bytes->cancel();
        // Emptied before the call, so a second cancel(), such as the destructor's after an
        // explicit one, does not cancel the decode again.
        if (auto cancel_decode = std::exchange(m_job->cancel_decode, nullptr))
            cancel_decode();
    }

private:
    std::shared_ptr<HttpRequest> m_bytes;
    std::shared_ptr<ImageJob> m_job;
};

// The header keeps the handle as void* and so needs no curl include.
CURLM* as_multi(void* multi) { return static_cast<CURLM*>(multi); }

// The local path of a file address (file:///path, file://localhost/path or file:/path, percent-decoded, without
// a query or fragment), or nothing.
std::optional<std::string> file_path_of(std::string const& url)
{
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size())
        return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i) {
        // The scheme matches in any letter case; the cast is needed because tolower is undefined
        // for negative char values.
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return std::nullopt;
    }
    std::string_view rest = std::string_view(url).substr(scheme.size());
    // Cut before decoding, so that an escaped %3F or %23 stays part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost" && host != "127.0.0.1")
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    // Relative addresses such as file:a are refused.
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // An escape cut off by the end of the text counts as a bad digit and refuses the whole
        // address. %41 gives 4 * 16 + 1 = 65, the letter A.
        int high = i + 2 < rest.size() ? hex_digit_value(rest[i + 1]) : -1;
        int low = i + 2 < rest.size() ? hex_digit_value(rest[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        char decoded = static_cast<char>(high * 16 + low);
        // A zero byte would end the path early in the system calls, which would then open another
        // file than the one named.
        if (decoded == '\0')
            return std::nullopt;
        path += decoded;
        i += 2;
    }
    return path;
}

}

// Loads nothing, so a missing libcurl shows up as an error of the first network fetch and not
// here.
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
    // Each easy handle leaves the multi handle before it is cleaned up, and all of them go before
    // the multi handle itself. Entries exist only after start_curl() succeeded, so m_curl is set
    // here. No handler is told.
    for (auto& [easy, transfer] : m_transfers) {
        m_curl->multi_remove_handle(as_multi(m_multi), easy);
        m_curl->easy_cleanup(easy);
        transfer->easy = nullptr;
    }
    m_transfers.clear();
    if (m_multi) {
        m_curl->multi_cleanup(as_multi(m_multi));
        m_curl->global_cleanup();
    }
}

// libcurl (and the TLS library behind it) is set up at the first network transfer: an app that only reads local
// files never initialises it.
ErrorOr CurlHttp::start_curl()
{
    // m_multi marks a complete setup. m_curl alone does not: it is also set when a later step here
    // failed.
    if (m_multi)
        return Empty {};
    m_curl = TRY(load_curl());
    if (m_curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Error { "cannot initialise libcurl" };
    m_multi = m_curl->multi_init();
    if (!m_multi) {
        // Undoes global_init, so that a later attempt starts afresh and the destructor, which
        // looks at m_multi, has nothing to balance.
        m_curl->global_cleanup();
        return Error { "cannot create a libcurl multi handle" };
    }
    return Empty {};
}

// Starts a request and never calls a handler itself: failures to start go to m_early_errors and
// local results to m_local_loads, and both are told at the next poll.
std::shared_ptr<HttpRequest> CurlHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->callbacks = std::move(callbacks);
    transfer->max_body_bytes = m_options.max_body_bytes;
    auto request = std::make_shared<CurlRequest>(transfer);
    // Allowed file addresses are read here, without libcurl.
    if (m_options.file_urls == FileUrls::Allowed && url.rfind("file:", 0) == 0) {
        start_local_load(transfer);
        return request;
    }

    if (auto started = start_curl(); started.is_error()) {
        m_early_errors.emplace_back(transfer, started.error());
        return request;
    }
    CURL* easy = m_curl->easy_init();
    if (!easy) {
        m_early_errors.emplace_back(transfer, "cannot create a libcurl handle");
        return request;
    }
    transfer->easy = easy;
    // Redirects are held to http and https in either case, so a server cannot send a request on to
    // a local file.
    char const* protocols = m_options.file_urls == FileUrls::Allowed ? "http,https,file" : "http,https";
    // The chain stops at the first refused option and the transfer is then not started, so none
    // runs without its protocol, certificate, time or size limits. libcurl copies the strings but
    // not the error buffer or the data pointers, which stay inside the Transfer. MAXFILESIZE_LARGE
    // stops a body whose announced size is too large, write_body() one that grows too large.
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters in a program with
    // threads.
    bool ok = m_curl->easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.max_redirects) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_options.total_timeout_ms) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_options.connect_timeout_ms) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, m_options.low_speed_bytes_per_second) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_options.low_speed_seconds) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.max_body_bytes)) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_USERAGENT, "starcount/0.1") == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer) == CURLE_OK
        && m_curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
    if (!ok || m_curl->multi_add_handle(as_multi(m_multi), easy) != CURLM_OK) {
        // Cleaned up directly, as release() only knows handles that are in m_transfers.
        m_curl->easy_cleanup(easy);
        transfer->easy = nullptr;
        m_early_errors.emplace_back(transfer, "cannot set up the transfer of " + url);
        return request;
    }
    // From here on the map owns the transfer, and release() or the destructor must end it.
    m_transfers[easy] = transfer;
    return request;
}

bool CurlHttp::is_fixed_local(std::string const& url) const
{
    return m_options.file_urls == FileUrls::Allowed && m_options.local_timing == LocalTiming::FixedPolls && url.rfind("file:", 0) == 0;
}

// Read at once with the checks of every outside file and the limit of a network body; reported at the next poll.
void CurlHttp::start_local_load(std::shared_ptr<Transfer> const& transfer)
{
    auto load = std::make_shared<LocalLoad>();
    load->transfer = transfer;
    auto path = file_path_of(transfer->url);
    if (!path) {
        load->body = Error { transfer->url + ": not a local file address" };
    } else {
        // The result has two levels: an error when the read failed, and an empty value when there
        // is no such file.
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

// Chains two steps behind one request: fetch() brings the bytes, then the worker decodes them. The
// shared job links the two, so one cancel() reaches whichever step is under way.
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
        // This inner handler gets the decoded result from the worker, and poll() hands such
        // results out after the fetch handlers.
        auto decode = worker->decode(std::move(body), [job, url](Result<Image> decoded) {
            // The decode may have ended before the cancellation came, so the flag is checked again
            // here.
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
        job->cancel_decode = worker->canceller(decode);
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
    // The order matters: the handle leaves the multi handle, is cleaned up, and only then may the
    // erase drop the last reference to the Transfer it points into.
    m_curl->multi_remove_handle(as_multi(m_multi), easy);
    m_curl->easy_cleanup(easy);
    it->second->easy = nullptr;
    m_transfers.erase(it);
}

// What a poll has to tell a request's handlers, gathered before any of them runs.
struct CurlHttp::Report {
    enum class Kind {
        Progress,
        Complete,
        Failure,
    };
    // Shared, so that the handlers and flags outlive release(), which runs before the report is
    // delivered.
    std::shared_ptr<Transfer> transfer;
    Kind kind;
    std::string text;
    uint64_t loaded { 0 };
    uint64_t total { 0 };
};

// Moves everything on by one step on the caller's thread. The lists are gathered first and the
// handlers run last, because a handler may call fetch() and so change the very containers the
// earlier steps walk through.
void CurlHttp::poll()
{
    std::vector<Report> reports;
    for (auto& [transfer, message] : m_early_errors)
        reports.push_back({ transfer, Report::Kind::Failure, message });
    // Emptied before any handler runs, so an error added by a handler's own fetch() waits for the
    // next poll.
    m_early_errors.clear();
    // Done before libcurl runs, so cancelled transfers receive nothing more.
    release_cancelled();
    if (!m_transfers.empty()) {
        int running = 0;
        // A timeout of 0 only looks at the sockets and returns at once; multi_perform does the
        // transferring.
        m_curl->multi_poll(as_multi(m_multi), nullptr, 0, 0, nullptr);
        m_curl->multi_perform(as_multi(m_multi), &running);
    }
    // Progress first, so that a transfer that ends in this poll reports its last bytes before its end.
    report_progress(reports);
    report_finished_transfers(reports);
    report_local_loads(reports);
    deliver(reports);
    m_worker->deliver();
}

void CurlHttp::release_cancelled()
{
    // Collected first, because release() erases from the map this loop walks through.
    std::vector<void*> cancelled;
    for (auto& [easy, transfer] : m_transfers) {
        if (transfer->cancelled)
            cancelled.push_back(easy);
    }
    for (void* easy : cancelled)
        release(easy);
}

void CurlHttp::report_progress(std::vector<Report>& reports)
{
    for (auto& [easy, transfer] : m_transfers) {
        uint64_t loaded = transfer->body.size();
        if (loaded == transfer->reported_bytes)
            continue;
        transfer->reported_bytes = loaded;
        // libcurl gives -1 when the size is unknown, and handlers then get a total of 0. With 500
        // bytes in and 2000 announced they get 500 and 2000.
        curl_off_t announced = -1;
        m_curl->easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        uint64_t total = announced > 0 ? static_cast<uint64_t>(announced) : 0;
        reports.push_back({ transfer, Report::Kind::Progress, {}, loaded, total });
    }
}

void CurlHttp::report_finished_transfers(std::vector<Report>& reports)
{
    int queued = 0;
    // m_multi is null until the first network transfer, and then there is nothing to read.
    while (CURLMsg* message = m_multi ? m_curl->multi_info_read(as_multi(m_multi), &queued) : nullptr) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Handle and result are copied now because the message is no longer valid once release()
        // has removed the handle.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = m_transfers.find(easy);
        if (it == m_transfers.end())
            continue;
        // A copy of the pointer, not a reference into the map, whose entry release() erases below.
        auto transfer = it->second;
        long status = 0;
        m_curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Tested before the general failure, since a body stopped by write_body() also arrives
        // with a failing code.
        if (transfer->too_large || code == CURLE_FILESIZE_EXCEEDED) {
            reports.push_back({ transfer, Report::Kind::Failure,
                transfer->url + ": response larger than " + std::to_string(transfer->max_body_bytes) + " bytes" });
        } else if (code != CURLE_OK) {
            // The buffer holds the more specific text when libcurl wrote one; otherwise the
            // general text for the code is used.
            std::string detail = transfer->error_buffer[0] ? transfer->error_buffer : m_curl->easy_strerror(code);
            // The status is tested last because to libcurl a 404 page is a successful transfer.
            reports.push_back({ transfer, Report::Kind::Failure, transfer->url + ": " + detail });
        } else if (status >= 400) {
            reports.push_back({ transfer, Report::Kind::Failure, transfer->url + ": HTTP status " + std::to_string(status) });
        } else {
            reports.push_back({ transfer, Report::Kind::Complete, std::move(transfer->body) });
        }
        release(easy);
    }
}

// Local loads at fixed polls: progress and then the end at the first poll after the fetch.
void CurlHttp::report_local_loads(std::vector<Report>& reports)
{
    std::vector<std::shared_ptr<LocalLoad>> local_loads;
    // Takes the whole list, so each load is reported at one poll only.
    local_loads.swap(m_local_loads);
    for (auto& load : local_loads) {
        if (load->transfer->cancelled)
            continue;
        if (load->body.is_error()) {
            reports.push_back({ load->transfer, Report::Kind::Failure, load->body.error() });
            continue;
        }
        // Read before release_value() gives the text away. An empty file reports no progress, only
        // its end.
        uint64_t size = load->body.value().size();
        if (size > 0)
            reports.push_back({ load->transfer, Report::Kind::Progress, {}, size, size });
        reports.push_back({ load->transfer, Report::Kind::Complete, load->body.release_value() });
    }
}

// Handlers may start new fetches or cancel any request; a cancelled one reports nothing more.
void CurlHttp::deliver(std::vector<Report>& reports)
{
    for (auto& report : reports) {
        auto& transfer = *report.transfer;
        // Checked for each report, not once per poll: a handler called earlier in this loop may
        // have cancelled a request whose report is still to come.
        if (transfer.cancelled || transfer.finished)
            continue;
        switch (report.kind) {
        case Report::Kind::Progress:
            if (transfer.callbacks.on_progress)
                transfer.callbacks.on_progress(report.loaded, report.total);
            break;
        case Report::Kind::Complete:
            transfer.finished = true;
            if (transfer.callbacks.on_complete)
                transfer.callbacks.on_complete(std::move(report.text));
            break;
        case Report::Kind::Failure:
            transfer.finished = true;
            if (transfer.callbacks.on_error)
                transfer.callbacks.on_error(report.text);
            break;
        }
    }
}

}

namespace sc {

// Asks for polls while anything is unreported or unreleased. Each container that a poll must empty
// belongs in this test, or its results could wait without a poll to deliver them.
Due CurlHttp::poll_due() const
{
    bool idle = m_transfers.empty() && m_early_errors.empty() && m_local_loads.empty() && m_worker->pending_count() == 0;
    return idle ? Due::never() : Due::every_poll();
}

}
