// The headless driver: runs the whole app with no window, sound device or real adverts, one command a line.
#pragma once

#include "app/App.h"
#include "app/driver/HeadlessServices.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sc::app {

struct DriverOptions {
    uint64_t seed { 1 };
    std::string data_dir;   // empty: a fresh temporary folder, removed at exit
    bool ads { true };      // false: no advertising service at all
    bool banner_manual { false };
    std::string promo_base; // empty: the bundled sample files
    std::string assets;     // empty: the built-in content folder
    // Off: links out and the settings open at a tap, with no grown-ups' gate.
    GateSwitch gate { GateSwitch::AsSet };
    double screenshot_scale { 1 };
    // Plays the content on a plain root timeline with no app code (for testing content and the runtime);
    // `get` and `set` are not available then.
    bool bare { false };
    // Modules adopted after the app's own (a test's activity).
    std::function<void(AppRoot&)> extra_modules;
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
    // On the native host's headless services (app/native).
    explicit Driver(DriverOptions = {});
    // On the headless services of another platform family's builder (the web page's).
    Driver(DriverOptions, HeadlessBuilder const&);
    ~Driver();

    // Whether the app could be launched (content loaded); if not, the reason.
    bool ok() const { return m_app != nullptr; }
    std::string const& launch_error() const { return m_launch_error; }

    LineResult run_line(std::string const& line);
    // Runs a whole script; prints query answers and the final FAIL/ERROR line to `out`. Returns the exit status.
    int run_script(std::istream& in, std::ostream& out);

    // For C++ tests: runs one line and returns its output; a failure or error is thrown as std::runtime_error.
    std::string run(std::string const& line);

    App& app() { return *m_app; }
    AppRoot& root() { return *m_app->root(); }
    Stage& stage() { return m_app->stage(); }
    // The headless services (only while ok()).
    HeadlessServices const& headless() const { return *m_headless; }
    RecordingAudio& audio() { return m_headless->audio; }
    MemoryLog& log() { return m_headless->log; }
    SimulatedAds& ads() { return m_headless->ads; }
    DriverOptions const& options() const { return m_options; }
    // Debug lines that name a defect of the content, written since the app started.
    std::vector<std::string> const& content_defects() const { return m_defects; }
    // The debug lines written since the last call (the `log` query's).
    std::vector<std::string> take_log();

    // Resolves a target of the driver language to an object (null and a reason when it cannot).
    DisplayObject* resolve(std::string const& target, std::string& why);

private:
    void collect_log();

    DriverOptions m_options;
    std::unique_ptr<App> m_app;
    std::optional<HeadlessServices> m_headless;
    std::string m_launch_error;
    std::vector<std::string> m_pending_log;
    std::vector<std::string> m_defects;
    size_t m_defects_reported { 0 };
};

}
