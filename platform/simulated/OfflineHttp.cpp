// A network that fails every fetch.
#include "platform/simulated/OfflineHttp.h"

#include <utility>

namespace sc {

// Queues a fetch, picture or not, as a failure that the next poll() reports through the caller's
// on_error. The queue owns the entry and the returned handle only watches it. Cancelling or
// dropping the handle before that poll silences the error; afterwards it does nothing.
class OfflineHttp::Request final : public HttpRequest {
public:
    explicit Request(std::shared_ptr<Failing> const& failing)
        : m_failing(failing)
    {
    }
    ~Request() override { cancel(); }
    void cancel() override
    {
        if (auto failing = m_failing.lock())
            failing->cancelled = true;
    }

private:
    std::weak_ptr<Failing> m_failing;
};

std::shared_ptr<HttpRequest> OfflineHttp::start(std::string const& url, std::function<void(std::string)> on_error)
{
    auto failing = std::make_shared<Failing>(Failing { url, std::move(on_error) });
    m_failing.push_back(failing);
    return std::make_shared<Request>(failing);
}

std::shared_ptr<HttpRequest> OfflineHttp::fetch(std::string const& url, HttpCallbacks callbacks)
{
    return start(url, std::move(callbacks.on_error));
}

std::shared_ptr<HttpRequest> OfflineHttp::fetch_image(std::string const& url, ImageCallbacks callbacks)
{
    return start(url, std::move(callbacks.on_error));
}

void OfflineHttp::poll()
{
    // A handler may start another fetch: that one fails at the next poll.
    auto failing = std::exchange(m_failing, {});
    // The local list keeps the entries alive while handlers run, so a handler that cancels a later
    // request of this round still silences it.
    for (auto const& request : failing) {
        if (request->cancelled || !request->on_error)
            continue;
        auto on_error = std::move(request->on_error);
        on_error("no network: " + request->url);
    }
}

}
