// Http served from tables of addresses.
#include "tests/support/ScriptedHttp.h"

#include <algorithm>

namespace sc {

// Plays out fetches from tables instead of a network. fetch() and fetch_image() settle the outcome
// at once, start() applies scripted progress and delays and queues the transfer, and no callback
// runs until poll() moves it on by one step. The list m_transfers keeps a transfer alive, while
// the handle given to the caller holds only a weak reference. Cancelling therefore just sets a
// flag, which poll() and pending_count() honour.
class ScriptedHttp::Request final : public HttpRequest {
public:
    explicit Request(std::shared_ptr<Transfer> const& transfer)
        : m_transfer(transfer)
    {
    }
    // Dropping the last handle cancels the fetch, so a caller must keep the returned pointer for
    // as long as it wants callbacks.
    ~Request() override { cancel(); }
    void cancel() override
    {
        // The lock fails once the transfer has been erased, so a late cancel does nothing.
        if (auto transfer = m_transfer.lock())
            transfer->cancelled = true;
    }

private:
    std::weak_ptr<Transfer> m_transfer;
};

void ScriptedHttp::set_image(std::string const& url, ImageRef image, uint64_t encoded_bytes)
{
    m_images[url] = Image { std::move(image), encoded_bytes };
}

// Scripted progress and delay replace the defaults that fetch() and fetch_image() set.
std::shared_ptr<HttpRequest> ScriptedHttp::start(std::shared_ptr<Transfer> transfer)
{
    if (auto it = m_progress.find(transfer->url); it != m_progress.end())
        transfer->progress = it->second;
    if (auto it = m_delays.find(transfer->url); it != m_delays.end())
        transfer->delay = it->second;
    m_transfers.push_back(transfer);
    // Recorded at the start, so take_fetched() also lists unknown addresses and fetches cancelled
    // later.
    m_fetched.push_back(transfer->url);
    return std::make_shared<Request>(transfer);
}

std::shared_ptr<HttpRequest> ScriptedHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->callbacks = std::move(callbacks);
    // The outcome is copied into the transfer here; a set_response() made after this point affects
    // later fetches only.
    auto it = m_responses.find(url);
    if (it == m_responses.end())
        transfer->outcome = HttpFailure { "not found: " + url };
    else if (auto const* body = std::get_if<std::string>(&it->second))
        transfer->outcome = *body;
    else
        transfer->outcome = std::get<HttpFailure>(it->second);
    // A 5-byte body reports 5 of 5. A failure keeps the list empty, so unless progress is scripted
    // it has no step before its error.
    if (auto const* body = std::get_if<std::string>(&transfer->outcome))
        transfer->progress = { { body->size(), body->size() } };
    return start(transfer);
}

std::shared_ptr<HttpRequest> ScriptedHttp::fetch_image(std::string const& url, ImageCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->callbacks = std::move(callbacks);
    uint64_t bytes = 0;
    // A picture set for the address wins over a text response for the same address.
    if (auto image = m_images.find(url); image != m_images.end()) {
        transfer->outcome = image->second.image;
        bytes = image->second.encoded_bytes;
    } else if (auto response = m_responses.find(url); response == m_responses.end()) {
        transfer->outcome = HttpFailure { "not found: " + url };
    } else if (auto const* failure = std::get_if<HttpFailure>(&response->second)) {
        transfer->outcome = *failure;
    } else {
        transfer->outcome = HttpFailure { url + ": not a JPEG picture" };
        bytes = std::get<std::string>(response->second).size();
    }
    // An undecodable body still arrives before it fails; a refused address reports no bytes.
    if (!std::holds_alternative<HttpFailure>(transfer->outcome) || bytes > 0)
        transfer->progress = { { bytes, bytes } };
    return start(transfer);
}

void ScriptedHttp::report_progress(Transfer& transfer, Progress progress)
{
    // The variant holds one set of callbacks, so at most one of these two branches reports, and an
    // unset callback is skipped.
    if (auto* text = std::get_if<HttpCallbacks>(&transfer.callbacks); text && text->on_progress)
        text->on_progress(progress.first, progress.second);
    if (auto* image = std::get_if<ImageCallbacks>(&transfer.callbacks); image && image->on_progress)
        image->on_progress(progress.first, progress.second);
}

void ScriptedHttp::report_completion(Transfer& transfer)
{
    // Marked before the callback runs, so a handler that asks for pending_count() no longer finds
    // this transfer in it.
    transfer.finished = true;
    if (auto* text = std::get_if<HttpCallbacks>(&transfer.callbacks); text && text->on_complete)
        text->on_complete(std::get<std::string>(transfer.outcome));
    if (auto* image = std::get_if<ImageCallbacks>(&transfer.callbacks); image && image->on_complete)
        image->on_complete(std::get<ImageRef>(transfer.outcome));
}

void ScriptedHttp::report_failure(Transfer& transfer, std::string const& message)
{
    transfer.finished = true;
    if (auto* text = std::get_if<HttpCallbacks>(&transfer.callbacks); text && text->on_error)
        text->on_error(message);
    if (auto* image = std::get_if<ImageCallbacks>(&transfer.callbacks); image && image->on_error)
        image->on_error(message);
}

void ScriptedHttp::poll()
{
    // Handlers may start or cancel fetches: work on this poll's list, and check each one before it reports.
    auto transfers = m_transfers;
    // A fetch started by a handler joins m_transfers but not this copy, so its first step waits
    // for the next poll.
    for (auto& transfer : transfers) {
        if (transfer->cancelled || transfer->finished)
            continue;
        // With a delay of 2 and one progress report, polls 1 and 2 count down, poll 3 reports and
        // poll 4 completes.
        if (transfer->delay > 0) {
            --transfer->delay;
            continue;
        }
        if (transfer->progress_done < transfer->progress.size()) {
            report_progress(*transfer, transfer->progress[transfer->progress_done++]);
            continue;
        }
        if (auto const* failure = std::get_if<HttpFailure>(&transfer->outcome))
            report_failure(*transfer, failure->message);
        else
            report_completion(*transfer);
    }
    // Erases from the live list, not the copy, so fetches started by handlers during this poll are
    // kept.
    std::erase_if(m_transfers, [](auto const& transfer) { return transfer->cancelled || transfer->finished; });
}

size_t ScriptedHttp::pending_count() const
{
    // Cancelled transfers stay in the list until the next poll, so the size alone would count too
    // many.
    return static_cast<size_t>(std::count_if(m_transfers.begin(), m_transfers.end(),
        [](auto const& transfer) { return !transfer->cancelled && !transfer->finished; }));
}

}

namespace sc {

Due ScriptedHttp::poll_due() const
{
    return m_transfers.empty() ? Due::never() : Due::every_poll();
}

}
