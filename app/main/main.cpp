// starcount: the desktop app, or with --headless the scriptable driver that runs it without a window.
#include "app/driver/Driver.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace sc::app {
int run_desktop(int argc, char** argv);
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
    cli.add_flag("--headless", headless, "run the headless driver");
    cli.add_option("--script", script, "read commands from FILE (- is standard input)");
    cli.add_option("--seed", options.seed, "seed of the random source");
    cli.add_option("--data-dir", options.data_dir, "where the local store lives (default: a fresh temporary folder)");
    cli.add_option("--ads", ads, "none or sim")->check(CLI::IsMember({ "none", "sim" }));
    cli.add_option("--banner", banner, "auto or manual")->check(CLI::IsMember({ "auto", "manual" }));
    cli.add_option("--promo-base", options.promo_base, "the promotion server's base address");
    cli.add_option("--assets", options.assets, "the content folder");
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

    sc::app::Driver driver(options);
    if (script == "-")
        return driver.run_script(std::cin, std::cout);
    std::ifstream in(script);
    if (!in) {
        std::cout << "ERROR line 0: cannot read the script " << script << std::endl;
        return 2;
    }
    return driver.run_script(in, std::cout);
}
