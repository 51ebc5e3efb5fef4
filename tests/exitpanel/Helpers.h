// Small helpers for the exit panel's tests: finding the panel and ticking until the network has answered.
#pragma once

#include "app/driver/Driver.h"
#include "exitpanel/ExitPanel.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace sc::test {

inline app::ExitPanel& panel_of(app::Driver& d)
{
    std::string why;
    auto* panel = dynamic_cast<app::ExitPanel*>(d.resolve("ExitClipe", why));
    if (!panel)
        throw std::runtime_error("no exit panel on this screen: " + why);
    return *panel;
}

// Ticks (with short real pauses, since a loopback server answers in real time) until `done` holds.
inline bool tick_until(app::Driver& d, std::function<bool()> const& done, double seconds = 10)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        d.run("tick");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Ticks for a while of real time, for reports that may still be on their way.
inline void tick_for(app::Driver& d, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        d.run("tick");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

inline bool pictures_settled(app::ExitPanel& panel)
{
    for (int n = 1; n <= app::ExitPanel::slot_count; ++n)
        if (panel.slot(n).picture == app::PictureState::Loading)
            return false;
    return true;
}

// Taps on a promotion open it at once: these tests are about the panel, the gate has its own.
inline app::DriverOptions gate_off()
{
    app::DriverOptions options;
    options.gate = app::GateSwitch::Off;
    return options;
}

inline app::DriverOptions with_promotions(std::string base)
{
    auto options = gate_off();
    options.promo_base = std::move(base);
    return options;
}

}
