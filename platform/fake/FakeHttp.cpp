// Http served from a table of addresses, two polls per fetch.
#include "platform/fake/FakeHttp.h"

#include <algorithm>

namespace sc {

// Looks up the response when a fetch starts and delivers it through the callbacks only from poll,
// so changing the table later doesn't affect a fetch already started. The transfer list owns each
// transfer, while the request handed to the caller refers to it weakly. Dropping the last
// reference to that request cancels the transfer, so the caller must keep it to be called back.
class FakeHttp::Request final : public HttpRequest {
public:
    explicit Request(std::shared_ptr<Transfer> transfer)
        : m_transfer(std::move(transfer))
    {
    }
    ~Request() override { cancel(); }
    void cancel() override
    {
        if (auto transfer = m_transfer.lock())
            transfer->cancelled = true;
    }

private:
    std::weak_ptr<Transfer> m_transfer;
};

std::shared_ptr<HttpRequest> FakeHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->callbacks = std::move(callbacks);
    auto it = m_responses.find(url);
    if (it == m_responses.end())
        transfer->response = HttpFailure { "not found: " + url };
    else
        transfer->response = it->second;
    m_transfers.push_back(transfer);
    m_fetched.push_back(url);
    return std::make_shared<Request>(transfer);
}

void FakeHttp::poll()
{
    // Handlers may start or cancel fetches; work on this poll's list only.
    auto transfers = m_transfers;
    for (auto& transfer : transfers) {
        // Checked at each transfer's turn, so one cancelled by an earlier handler in this same
        // poll is skipped.
        if (transfer->cancelled || transfer->finished)
            continue;
        ++transfer->polls;
        if (auto* failure = std::get_if<HttpFailure>(&transfer->response)) {
            // Set before the handler runs, so a poll made from inside it doesn't report this
            // transfer again.
            transfer->finished = true;
            if (transfer->callbacks.on_error)
                transfer->callbacks.on_error(failure->message);
        } else if (transfer->polls == 1) {
            // A 5-byte body reports (5, 5) here on poll 1 and completes on poll 2.
            uint64_t size = std::get<std::string>(transfer->response).size();
            if (transfer->callbacks.on_progress)
                transfer->callbacks.on_progress(size, size);
        } else {
            transfer->finished = true;
            if (transfer->callbacks.on_complete)
                transfer->callbacks.on_complete(std::get<std::string>(transfer->response));
        }
    }
    // Works on the member list, so fetches started by handlers stay for the next poll unless
    // already cancelled.
    std::erase_if(m_transfers, [](auto const& transfer) { return transfer->cancelled || transfer->finished; });
}

size_t FakeHttp::pending_count() const
{
    return std::count_if(m_transfers.begin(), m_transfers.end(),
        [](auto const& transfer) { return !transfer->cancelled && !transfer->finished; });
}

}
