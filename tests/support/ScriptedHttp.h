// Http served from tables of addresses. A fetch reports its progress (all bytes at once) on the first poll after
// it started and its completion on the next; an error entry or an unknown address fails on the first poll.
// Tests can script several progress reports or a delay per address.
#pragma once

#include "platform/Http.h"

#include <cstdint>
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

class ScriptedHttp final : public Http {
public:
    using Response = std::variant<std::string, HttpFailure>;
    using Progress = std::pair<uint64_t, uint64_t>;

    ScriptedHttp() = default;
    explicit ScriptedHttp(std::map<std::string, Response> responses)
        : m_responses(std::move(responses))
    {
    }

    void set_response(std::string const& url, Response response) { m_responses[url] = std::move(response); }
    // A picture for fetch_image; its progress reports encoded_bytes of encoded_bytes. A text response asked
    // for as a picture fails the way an undecodable body does.
    void set_image(std::string const& url, ImageRef image, uint64_t encoded_bytes);
    // These progress reports, one per poll, replace the single one; completion follows on the next poll.
    void set_progress_reports(std::string const& url, std::vector<Progress> reports) { m_progress[url] = std::move(reports); }
    // Nothing is reported for this address during the first `polls` polls of a fetch.
    void set_delay(std::string const& url, int polls) { m_delays[url] = polls; }

    std::shared_ptr<HttpRequest> fetch(std::string const& url, HttpCallbacks callbacks) override;
    std::shared_ptr<HttpRequest> fetch_image(std::string const& url, ImageCallbacks callbacks) override;
    void poll() override;
    Due poll_due() const override;

    // The addresses fetched (texts and pictures) since the last call, in order.
    std::vector<std::string> take_fetched() { return std::exchange(m_fetched, {}); }
    // Fetches that have not ended and were not cancelled.
    size_t pending_count() const;

private:
    struct Image {
        ImageRef image;
        uint64_t encoded_bytes { 0 };
    };
    struct Transfer {
        std::string url;
        std::variant<HttpCallbacks, ImageCallbacks> callbacks;
        std::variant<std::string, ImageRef, HttpFailure> outcome;
        std::vector<Progress> progress;
        size_t progress_done { 0 };
        int delay { 0 };
        bool cancelled { false };
        bool finished { false };
    };
    class Request;

    std::shared_ptr<HttpRequest> start(std::shared_ptr<Transfer>);
    static void report_progress(Transfer&, Progress);
    static void report_completion(Transfer&);
    static void report_failure(Transfer&, std::string const& message);

    std::map<std::string, Response> m_responses;
    std::map<std::string, Image> m_images;
    std::map<std::string, std::vector<Progress>> m_progress;
    std::map<std::string, int> m_delays;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    std::vector<std::string> m_fetched;
};

}
