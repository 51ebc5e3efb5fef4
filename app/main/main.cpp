// starcount: the desktop app, or with --headless the scriptable driver that runs it without a window.
#include "app/driver/Driver.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace sc::app {
int run_desktop(int argc, char** argv);
}

namespace {

// The signals that end a headless run: the driver's temporary data folder goes with it. They are blocked in every
// thread and taken by one thread of their own, which removes the folder and then ends the process by the signal
// (as its default action would), whatever the driver is doing: waiting for a line or running a long tick.
sigset_t const& ending_signals()
{
    static sigset_t const set = [] {
        sigset_t s;
        sigemptyset(&s);
        for (int signal : { SIGTERM, SIGINT, SIGHUP })
            sigaddset(&s, signal);
        return s;
    }();
    return set;
}

// Called before any thread starts, so that every later thread (network, pictures) inherits the mask.
void block_ending_signals() { pthread_sigmask(SIG_BLOCK, &ending_signals(), nullptr); }

// A signal that arrived since block_ending_signals() is pending and is taken here at once.
void remove_on_ending_signal(std::string folder)
{
    std::thread([folder = std::move(folder)] {
        int signal = 0;
        if (sigwait(&ending_signals(), &signal) != 0)
            return;
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        std::signal(signal, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &ending_signals(), nullptr);
        raise(signal);
    }).detach();
}

}

int main(int argc, char** argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--version") {
            std::cout << "starcount " << STARCOUNT_VERSION << std::endl;
            return 0;
        }
        if (std::string(argv[i]) == "--headless")
            headless = true;
    }
    if (!headless)
        return sc::app::run_desktop(argc, argv);

    CLI::App cli { "starcount --headless: runs the app without a window, sound device or real adverts, one command a line" };
    sc::app::DriverOptions options;
    std::string script = "-";
    std::string ads = "sim";
    std::string banner = "auto";
    std::string gate = "on";
    cli.add_flag("--headless", headless, "run the headless driver");
    cli.add_option("--script", script, "read commands from FILE (- is standard input)");
    cli.add_option("--seed", options.seed, "seed of the random source");
    cli.add_option("--data-dir", options.data_dir, "where the local store lives (default: a fresh temporary folder)");
    cli.add_option("--ads", ads, "none or sim")->check(CLI::IsMember({ "none", "sim" }));
    cli.add_option("--banner", banner, "auto or manual")->check(CLI::IsMember({ "auto", "manual" }));
    cli.add_option("--promo-base", options.promo_base, "the promotion server's base address");
    cli.add_option("--assets", options.assets, "the content folder");
    cli.add_option("--gate", gate, "on: the grown-ups' gate before links out and settings, as the app ships; off: taps go straight through")
        ->check(CLI::IsMember({ "on", "off" }));
    cli.add_option("--scale", options.screenshot_scale, "scale of screenshots (1: 800 x 480)");
    cli.add_flag("--bare", options.bare, "play the content on a plain timeline with no app code (content and runtime tests)");
    try {
        cli.parse(argc, argv);
    } catch (CLI::ParseError const& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    options.ads = ads == "sim";
    options.banner_manual = banner == "manual";
    options.gate = gate == "off" ? sc::app::GateSwitch::Off : sc::app::GateSwitch::AsSet;

    block_ending_signals();
    sc::app::Driver driver(options);
    remove_on_ending_signal(driver.ok() ? driver.app().temporary_folder() : std::string());
    if (script == "-")
        return driver.run_script(std::cin, std::cout);
    std::ifstream in(script);
    if (!in) {
        std::cout << "ERROR line 0: cannot read the script " << script << std::endl;
        return 2;
    }
    return driver.run_script(in, std::cout);
}
