// Http served from a table of addresses: a fetch reports its progress (all bytes at once) on the first poll
// after it started and its completion on the next; an error entry or an unknown address fails on the first poll.
#pragma once

#include "platform/Http.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sc {

struct HttpFailure {
    std::string message;
};

class FakeHttp final : public Http {
public:
    using Response = std::variant<std::string, HttpFailure>;

    FakeHttp() = default;
    explicit FakeHttp(std::map<std::string, Response> responses)
        : m_responses(std::move(responses))
    {
    }

    void set_response(std::string const& url, Response response) { m_responses[url] = std::move(response); }

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    void poll() override;

    // The addresses fetched since the last call, in order.
    std::vector<std::string> take_fetched() { return std::exchange(m_fetched, {}); }
    // Fetches that have not ended and were not cancelled.
    size_t pending_count() const;

private:
    struct Transfer {
        std::string url;
        HttpCallbacks callbacks;
        Response response;
        int polls { 0 };
        bool cancelled { false };
        bool finished { false };
    };
    class Request;

    std::map<std::string, Response> m_responses;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    std::vector<std::string> m_fetched;
};

}
