// The headless driver: runs the whole app with no window, sound device or real adverts, one command a line.
#pragma once

#include "app/Host.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sc {
class FakeAudio;
class MemoryLog;
class SimulatedAds;
class RecordingBrowser;
class RecordingAppControl;
class SeededRandom;
class Store;
class Http;
}

namespace sc::app {

struct DriverOptions {
    uint64_t seed { 1 };
    std::string data_dir;   // empty: a fresh temporary folder, removed at exit
    bool ads { true };      // false: no advertising service at all
    bool banner_manual { false };
    std::string promo_base; // empty: the bundled sample files
    std::string assets;     // empty: the built-in content folder
    double screenshot_scale { 1 };
    // Plays the content on a plain root timeline with no app code (for testing content and the runtime);
    // `get` and `set` are not available then.
    bool bare { false };
};

// What one line did.
struct LineResult {
    enum class Status { Ok, Failed, Error, Quit };
    Status status { Status::Ok };
    std::string output;  // a query's answer
    bool is_query { false };
    std::string message; // why a line failed or could not be understood
};

class Driver {
public:
    explicit Driver(DriverOptions = {});
    ~Driver();

    // Whether the app could be launched (content loaded); if not, the reason.
    bool ok() const { return m_stage != nullptr; }
    std::string const& launch_error() const { return m_launch_error; }

    LineResult run_line(std::string const& line);
    // Runs a whole script; prints query answers and the final FAIL/ERROR line to `out`. Returns the exit status.
    int run_script(std::istream& in, std::ostream& out);

    // For C++ tests: runs one line and returns its output; a failure or error is thrown as std::runtime_error.
    std::string run(std::string const& line);

    AppRoot& root() { return m_host->root(); }
    Host& host() { return *m_host; }
    FakeAudio& audio() { return *m_audio; }
    MemoryLog& log() { return *m_log; }
    SimulatedAds& ads() { return *m_ads; }
    // Debug lines that name a defect of the content, written since the app started.
    std::vector<std::string> const& content_defects() const { return m_defects; }

    // Resolves a target of the driver language to an object (null and a reason when it cannot).
    DisplayObject* resolve(std::string const& target, std::string& why);

private:
    std::optional<std::string> query(std::vector<std::string> const& words, std::string& why);
    bool tap_point(std::string const& target, Point&, std::string& why);
    void collect_log();

    DriverOptions m_options;
    std::string m_temp_dir;
    std::unique_ptr<FakeAudio> m_audio;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<RecordingBrowser> m_browser;
    std::unique_ptr<SimulatedAds> m_ads;
    std::unique_ptr<MemoryLog> m_log;
    std::unique_ptr<SeededRandom> m_random;
    std::unique_ptr<RecordingAppControl> m_app_control;
    std::unique_ptr<Host> m_host;
    // What the commands act on: the app's, or a bare content player's.
    Stage* m_stage { nullptr };
    Clip* m_root { nullptr };
    Color m_background;
    std::unique_ptr<Stage> m_bare_stage;
    std::shared_ptr<Clip> m_bare_root;
    Content m_bare_content;
    std::string m_launch_error;
    std::vector<std::string> m_pending_log;
    std::vector<std::string> m_defects;
    size_t m_defects_reported { 0 };
};

}
