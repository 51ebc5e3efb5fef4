// The network of a machine that has none (libcurl could not be loaded): every fetch fails at the next poll, as the
// interface asks, so the app meets the same errors it meets offline.
#pragma once

#include "platform/Http.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class OfflineHttp final : public Http {
public:
    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    void poll() override;
    Due poll_due() const override { return m_failing.empty() ? Due::never() : Due::every_poll(); }

private:
    struct Failing {
        std::string url;
        std::function<void(std::string)> on_error;
        bool cancelled { false };
    };
    class Request;

    std::shared_ptr<HttpRequest> start(std::string const& url, std::function<void(std::string)> on_error);

    std::vector<std::shared_ptr<Failing>> m_failing;
};

}
