// fetch() in the page, its reports queued by the page and delivered at poll(); the pictures it fetches are decoded
// as platform/web/WebJpeg says.
#include "platform/web/FetchHttp.h"
#include "platform/web/WebJpeg.h"
#include "engine/Files.h"
#include "engine/Hex.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <string>

// clang-format off
// Starts a fetch whose reports come back through _sc_web_fetch_progress / _done / _failed. The body is read as a
// stream so that the size and speed limits hold while it arrives.
EM_JS(void, sc_fetch_start, (int id, char const* url_text, double max_bytes, int total_ms, int connect_ms, int low_bps, int low_s), {
    const url = UTF8ToString(url_text);
    Module.scFetch = Module.scFetch || new Map();
    const abort = new AbortController();
    const timers = [];
    let ended = false;
    const fail = (message) => {
        if (ended)
            return;
        ended = true;
        finish();
        const size = lengthBytesUTF8(message) + 1, text = _malloc(size);
        stringToUTF8(message, text, size);
        Module._sc_web_fetch_failed(id, text);
        _free(text);
    };
    const finish = () => { timers.forEach(clearTimeout); timers.forEach(clearInterval); Module.scFetch.delete(id); abort.abort(); };
    Module.scFetch.set(id, { cancel: () => { ended = true; finish(); } });
    timers.push(setTimeout(() => fail(url + ": timed out after " + total_ms + " ms"), total_ms));
    const connect = setTimeout(() => fail(url + ": no response within " + connect_ms + " ms"), connect_ms);
    timers.push(connect);
    (async () => {
        const response = await fetch(url, { signal: abort.signal, credentials: "omit", cache: "no-store" });
        clearTimeout(connect);
        if (!response.ok)
            return fail(url + ": HTTP status " + response.status);
        const total = Number(response.headers.get("Content-Length")) || 0;
        if (total > max_bytes)
            return fail(url + ": response larger than " + max_bytes + " bytes");
        const reader = response.body.getReader();
        const chunks = [];
        let loaded = 0, windowStart = loaded;
        timers.push(setInterval(() => {
            if (loaded - windowStart < low_bps * low_s)
                fail(url + ": slower than " + low_bps + " bytes per second for " + low_s + " s");
            windowStart = loaded;
        }, low_s * 1000));
        for (;;) {
            const { done, value } = await reader.read();
            // A cancel or a timer may have ended the transfer during the wait; nothing may be
            // reported after that.
            if (ended)
                return;
            if (done)
                break;
            // Counts the bytes that really arrive, because the Content-Length tested above may be
            // missing or differ from them.
            loaded += value.length;
            if (loaded > max_bytes)
                return fail(url + ": response larger than " + max_bytes + " bytes");
            chunks.push(value);
            // The total is 0 when the server named no length, so receivers must not divide by it
            // unchecked.
            Module._sc_web_fetch_progress(id, loaded, total);
        }
        ended = true;
        finish();
        const body = _malloc(Math.max(1, loaded));
        let at = body;
        for (const chunk of chunks) {
            // The chunks go one after another into a single block. HEAPU8 is looked up after
            // _malloc, since a growing heap replaces that view.
            HEAPU8.set(chunk, at);
            at += chunk.length;
        }
        Module._sc_web_fetch_done(id, body, loaded);
        _free(body);
    })().catch((e) => fail(url + ": " + (e && e.message ? e.message : String(e))));
});
// A transfer that has ended is no longer in the map, so cancelling it does nothing. For a running
// one, cancel sets its ended flag before aborting, which keeps the aborted fetch from being
// reported as a failure.
EM_JS(void, sc_fetch_cancel, (int id), {
    const transfer = Module.scFetch && Module.scFetch.get(id);
    if (transfer)
        transfer.cancel();
});
// clang-format on

namespace sc {

namespace {

// Progress may come many times for a transfer; Complete or Failure ends it.
enum class Kind { Progress, Complete, Failure };

struct Report {
    int id;
    Kind kind;
    // The body for Complete, the message for Failure, empty for Progress.
    std::string text;
    uint64_t loaded { 0 }, total { 0 };
};

// The page's reports since the last poll, in the order they came.
std::vector<Report> g_reports;

// Where a file address points in the page's files (file:///path or file://localhost/path), or nothing.
std::optional<std::string> file_path_of(std::string const& url)
{
    std::string_view rest(url);
    if (rest.rfind("file://", 0) != 0)
        return std::nullopt;
    rest.remove_prefix(7);
    // Drops nine characters, the host without its slash, so "localhost/a.jpg" leaves "/a.jpg".
    // Another host leaves no leading slash and is refused below.
    if (rest.rfind("localhost/", 0) == 0)
        rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Decodes %XX: in "/a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space. A % without
        // two hex digits after it, as in "/50%" or "/a%2", is kept as it stands.
        int high = rest[i] == '%' && i + 2 < rest.size() ? hex_digit_value(rest[i + 1]) : -1;
        int low = high >= 0 ? hex_digit_value(rest[i + 2]) : -1;
        if (low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}

// A picture fetch: its callbacks, and the decode its bytes went to (0 before they arrive).
struct FetchHttp::ImageJob {
    ImageCallbacks callbacks;
    std::string url;
    bool cancelled { false };
    int decode { 0 };
};

// Shared by m_transfers, the caller's handle and the list poll() works through, so it outlives
// whichever lets go first. Once cancelled or finished is set, no callback runs any more.
struct FetchHttp::Transfer {
    int id { 0 };
    HttpCallbacks callbacks;
    bool cancelled { false };
    bool finished { false };
    bool page { false }; // handed to the page's fetch (not a packed file)
    // The outcome when the page is not involved: a packed file's text, or the error for a bad
    // address. It is settled in fetch() and waits here for poll().
    Result<std::string> local { std::string {} };

    void cancel()
    {
        // Handles are usually dropped after the end, and this keeps them from reaching the page
        // then. The entry stays in m_transfers until poll() sweeps it out, so cancelling is
        // possible while poll() walks its list.
        if (cancelled || finished)
            return;
        cancelled = true;
        if (page)
            sc_fetch_cancel(id);
    }
};

namespace {

// The caller's handle: dropping the last one cancels the transfer.
struct Handle final : HttpRequest {
    explicit Handle(std::shared_ptr<FetchHttp::Transfer> t)
        : transfer(std::move(t))
    {
    }
    ~Handle() override { transfer->cancel(); }
    void cancel() override { transfer->cancel(); }
    std::shared_ptr<FetchHttp::Transfer> transfer;
};

// A picture's handle: cancels its bytes, or its decode once they are in.
struct ImageHandle final : HttpRequest {
    ImageHandle(std::shared_ptr<HttpRequest> b, std::shared_ptr<FetchHttp::ImageJob> j)
        : bytes(std::move(b))
        , job(std::move(j))
    {
    }
    ~ImageHandle() override { cancel(); }
    void cancel() override
    {
        if (job->cancelled)
            return;
        job->cancelled = true;
        // Does nothing if the bytes have already arrived; from then on the decode is what has to
        // be stopped.
        bytes->cancel();
        if (job->decode)
            cancel_page_decode(job->decode);
    }
    std::shared_ptr<HttpRequest> bytes;
    std::shared_ptr<FetchHttp::ImageJob> job;
};

}

FetchHttp::FetchHttp(FetchHttpOptions options)
    : m_options(options)
{
}

FetchHttp::~FetchHttp()
{
    // Handles may outlive this object. Marking their transfers cancelled makes a later cancel()
    // through them do nothing.
    for (auto& [id, transfer] : m_transfers)
        transfer->cancel();
    for (auto& [id, job] : m_decodes)
        cancel_page_decode(id);
    // The queue belongs to the whole program, not to this object, so leftover reports would reach
    // the poll() of a later FetchHttp.
    g_reports.clear();
    drop_page_decodes();
}

// Calls no callback itself: even a refused address is reported at poll(), so the caller has its
// handle before anything arrives. The caller must keep that handle, because dropping it cancels
// the fetch.
std::shared_ptr<HttpRequest> FetchHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->id = m_next_id++;
    transfer->callbacks = std::move(callbacks);
    if (auto path = file_path_of(url)) {
        // The packed files are read at once and reported at the next poll, the same in every run.
        auto text = read_regular_file(*path, m_options.max_body_bytes);
        // There are three outcomes: the read failed, there is no such file, or the text is there.
        if (text.is_error())
            transfer->local = Error { url + ": " + text.error() };
        else if (!text.value())
            transfer->local = Error { url + ": no such file" };
        else
            transfer->local = std::move(*text.value());
    } else if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        // Lets cancel() reach the page's fetch and makes poll() wait for the page's reports
        // instead of reading local.
        transfer->page = true;
        sc_fetch_start(transfer->id, url.c_str(), static_cast<double>(m_options.max_body_bytes), m_options.total_timeout_ms,
            m_options.connect_timeout_ms, m_options.low_speed_bytes_per_second, m_options.low_speed_seconds);
    } else {
        transfer->local = Error { url + ": only http and https addresses can be fetched" };
    }
    m_transfers[transfer->id] = transfer;
    return std::make_shared<Handle>(transfer);
}

// Fetches the bytes through fetch() with callbacks of its own and turns them into a picture when
// they are complete. The job ties together those callbacks, the handle and a running decode, so
// cancelling works at either stage.
std::shared_ptr<HttpRequest> FetchHttp::fetch_image(std::string const& url, ImageCallbacks callbacks)
{
    auto job = std::make_shared<ImageJob>();
    job->callbacks = std::move(callbacks);
    job->url = url;
    HttpCallbacks bytes;
    bytes.on_progress = [job](uint64_t loaded, uint64_t total) {
        if (job->callbacks.on_progress)
            job->callbacks.on_progress(loaded, total);
    };
    // Runs inside this object's poll(), so `this` is alive. The packed files (the bundled samples) are decoded
    // at their fixed poll; pictures from the network in the page's worker, so that no frame waits for them.
    bytes.on_complete = [this, job, packed = file_path_of(url).has_value()](std::string body) {
        // True means the job is taken care of, by the worker or by an error already reported.
        // False means that no worker decode was started, and the picture is decoded right here.
        if (!packed && start_decode(job, body))
            return;
        auto decoded = decode_web_jpeg(body, m_options.jpeg_limits);
        if (decoded.is_error()) {
            if (job->callbacks.on_error)
                job->callbacks.on_error(job->url + ": " + decoded.error());
        } else if (job->callbacks.on_complete) {
            job->callbacks.on_complete(std::make_shared<Image const>(decoded.release_value()));
        }
    };
    // Passed on unchanged, since the messages of fetch() already begin with the address; the
    // decoding errors get it added.
    bytes.on_error = [job](std::string message) {
        if (job->callbacks.on_error)
            job->callbacks.on_error(std::move(message));
    };
    return std::make_shared<ImageHandle>(fetch(url, std::move(bytes)), job);
}

bool FetchHttp::start_decode(std::shared_ptr<ImageJob> const& job, std::string const& body)
{
    // The header is checked here, as the desktop does, before any decoder sees the picture.
    auto checked = check_web_jpeg(body, m_options.jpeg_limits);
    // Cancelled pictures are swept out before counting, so they do not use up places among the
    // waiting ones.
    std::erase_if(m_decodes, [](auto const& entry) { return entry.second.job->cancelled; });
    if (checked.is_error() || m_decodes.size() >= max_waiting_decodes) {
        if (job->callbacks.on_error)
            job->callbacks.on_error(job->url + ": "
                + (checked.is_error() ? checked.error() : "cannot decode JPEG: " + std::to_string(max_waiting_decodes) + " pictures are already waiting"));
        return true;
    }
    int width = checked.value().width, height = checked.value().height;
    // Shrinks the longer side to shown_max_side and never enlarges. With a limit of 1000, 4000 x
    // 3000 gives the scale 0.25 and 1000 x 750, while 800 x 600 stays. A 5000 x 2 picture would
    // round to a height of 0, so each side is held at 1 or more.
    double scale = std::min(1.0, static_cast<double>(m_options.shown_max_side) / std::max(width, height));
    int shown_width = std::max(1, static_cast<int>(std::lround(width * scale)));
    int shown_height = std::max(1, static_cast<int>(std::lround(height * scale)));
    int id = m_next_decode++;
    if (!start_page_decode(id, body, shown_width, shown_height))
        return false;
    // Gives the handle's cancel() the decode to stop. The size is kept beside the job because the
    // worker's answer is checked against it.
    job->decode = id;
    m_decodes[id] = { job, shown_width, shown_height };
    return true;
}

void FetchHttp::deliver_decodes()
{
    for (auto& report : take_page_decodes()) {
        auto it = m_decodes.find(report.id);
        // The picture was cancelled and its entry swept out before the answer came.
        if (it == m_decodes.end())
            continue;
        // Taken out of the map before any callback, so the picture no longer counts as waiting and
        // no iterator is held while a handler runs.
        auto decode = std::move(it->second);
        m_decodes.erase(it);
        auto const& job = *decode.job;
        if (job.cancelled)
            continue;
        size_t count = static_cast<size_t>(decode.width) * static_cast<size_t>(decode.height);
        // The loop below reads four bytes for each pixel, so the size must match exactly: 1000 x
        // 750 needs 3,000,000 bytes. On failure the same field holds the message.
        if (report.failed || report.data.size() != count * 4) {
            if (job.callbacks.on_error)
                job.callbacks.on_error(job.url + ": cannot decode JPEG: " + (report.failed ? report.data : "the decoder gave the wrong size"));
            continue;
        }
        // RGBA bytes to opaque ARGB words: JPEG has no transparency.
        Image image;
        image.width = decode.width;
        image.height = decode.height;
        image.pixels.resize(count);
        auto const* rgba = reinterpret_cast<unsigned char const*>(report.data.data());
        // The bytes 12 34 56 (hex) become 0xff123456; the fourth byte of each pixel is skipped.
        for (size_t i = 0; i < count; ++i, rgba += 4)
            image.pixels[i] = 0xff000000u | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | uint32_t(rgba[2]);
        if (job.callbacks.on_complete)
            job.callbacks.on_complete(std::make_shared<Image const>(std::move(image)));
    }
}

// Works in two steps: it first collects what is due, then runs the handlers. Handlers may add to
// m_transfers, so they must not run while that map is being walked.
void FetchHttp::poll()
{
    std::vector<std::pair<std::shared_ptr<Transfer>, Report>> due;
    for (auto& report : std::exchange(g_reports, {})) {
        auto it = m_transfers.find(report.id);
        // Reports that were still queued when their transfer was removed find no entry and are
        // dropped.
        if (it != m_transfers.end())
            due.push_back({ it->second, std::move(report) });
    }
    // Packed files: progress and the end at the first poll after the fetch.
    for (auto& [id, transfer] : m_transfers) {
        if (transfer->page || transfer->finished || transfer->cancelled)
            continue;
        if (transfer->local.is_error()) {
            due.push_back({ transfer, { id, Kind::Failure, transfer->local.error() } });
            continue;
        }
        // Read before release_value() takes the text away. A file of 500 bytes reports progress
        // 500 of 500 and then its completion; an empty one reports only the completion.
        auto size = transfer->local.value().size();
        if (size > 0)
            due.push_back({ transfer, { id, Kind::Progress, {}, size, size } });
        due.push_back({ transfer, { id, Kind::Complete, transfer->local.release_value() } });
    }
    // Handlers may start new fetches or cancel any request; a cancelled one reports nothing more.
    for (auto& [transfer, report] : due) {
        // Tested again for each report, because a handler earlier in this loop may have cancelled
        // the transfer.
        if (transfer->cancelled || transfer->finished)
            continue;
        if (report.kind == Kind::Progress) {
            if (transfer->callbacks.on_progress)
                transfer->callbacks.on_progress(report.loaded, report.total);
            continue;
        }
        // Set before the handler runs, so that a handler which drops or cancels its own handle
        // finds the transfer already over.
        transfer->finished = true;
        if (report.kind == Kind::Complete && transfer->callbacks.on_complete)
            transfer->callbacks.on_complete(std::move(report.text));
        else if (report.kind == Kind::Failure && transfer->callbacks.on_error)
            transfer->callbacks.on_error(report.text);
    }
    // Fetches started by the handlers are neither finished nor cancelled, so they stay for the
    // next poll.
    std::erase_if(m_transfers, [](auto const& entry) { return entry.second->finished || entry.second->cancelled; });
    // Comes last, after the handlers above have passed newly arrived pictures to the worker.
    deliver_decodes();
}

void FetchHttp::page_progress(int id, double loaded, double total)
{
    g_reports.push_back({ id, Kind::Progress, {}, static_cast<uint64_t>(loaded), static_cast<uint64_t>(total) });
}

void FetchHttp::page_done(int id, char const* body, int size)
{
    // Copies by length, so zero bytes in a picture survive; the page frees its block as soon as
    // this returns.
    g_reports.push_back({ id, Kind::Complete, std::string(body, static_cast<size_t>(size)) });
}

void FetchHttp::page_failed(int id, char const* message)
{
    g_reports.push_back({ id, Kind::Failure, message });
}

}

// The page's script calls these three by their plain C names, so they need C linkage, and the
// keep-alive mark because no C++ code calls them and the linker could drop them.
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_fetch_progress(int id, double loaded, double total) { sc::FetchHttp::page_progress(id, loaded, total); }
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_fetch_done(int id, char const* body, int size) { sc::FetchHttp::page_done(id, body, size); }
extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_fetch_failed(int id, char const* message) { sc::FetchHttp::page_failed(id, message); }

namespace sc {

Due FetchHttp::poll_due() const
{
    // Every poll while a transfer runs or a picture is in the decoding worker: their answers arrive from the page.
    bool idle = m_transfers.empty() && g_reports.empty() && m_decodes.empty() && !page_decodes_waiting();
    // A cancelled transfer still counts until a poll sweeps it out, so one more poll runs after
    // the last cancel.
    return idle ? Due::never() : Due::every_poll();
}

}
