// Fetching texts and JPEG pictures by address, with progress, completion and failure reported from poll().
#pragma once

#include "engine/Due.h"
#include "engine/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sc {

struct HttpCallbacks {
    // Bytes received so far and the announced total (0 when the server does not say).
    std::function<void(uint64_t loaded, uint64_t total)> on_progress;
    std::function<void(std::string body)> on_complete;
    std::function<void(std::string message)> on_error;
};

struct ImageCallbacks {
    std::function<void(uint64_t loaded, uint64_t total)> on_progress;
    std::function<void(ImageRef image)> on_complete;
    // Also for a body that is not a JPEG picture, or one beyond the decoder's limits.
    std::function<void(std::string message)> on_error;
};

// A running fetch. Exactly one of on_complete or on_error ends it, unless it is cancelled first: a cancelled
// request never reports again. Dropping the last handle cancels the request.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual void cancel() = 0;
};

class Http {
public:
    virtual ~Http() = default;

    // Starts a fetch. No callback runs before the next poll(), not even for an address that is refused.
    [[nodiscard]] virtual std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) = 0;
    // Fetches a JPEG picture and decodes it before reporting completion.
    [[nodiscard]] virtual std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) = 0;
    // Moves the transfers on and delivers their reports. Called once at the start of every tick.
    virtual void poll() = 0;
    // When poll() next has something to report, if nothing is fetched meanwhile (every poll while a request
    // runs; a backend that does not say is polled every tick).
    virtual Due poll_due() const { return Due::every_poll(); }
};

}
