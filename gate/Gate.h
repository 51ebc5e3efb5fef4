// The grown-ups' gate: before anything leaves the app or changes a setting, a grown-up presses and holds a
// button for three seconds while a ring fills. Letting go empties the ring; cancel leaves everything as it was.
#pragma once

#include "spine/AppRoot.h"

#include <functional>
#include <memory>

namespace sc::app {

class Gate final : public Module {
public:
    static constexpr int hold_seconds = 3;

    explicit Gate(AppRoot&);
    void install(AppRoot&) override;

    // Runs `passed` at once when the gate is off; else shows the gate over the screen and runs `passed` once a
    // grown-up has held the button long enough. A cancel runs nothing. Asking while the gate shows does nothing.
    void ask(std::function<void()> passed);
    // Takes the gate away as if its cancel were tapped; nothing when it does not show.
    void cancel();

    bool showing() const { return m_panel != nullptr; }
    // Whether a tap that leaves the app or opens the settings meets the gate: the grown-ups' setting, unless the
    // host turned the gate off.
    bool enabled() const { return m_setting_on && m_root.settings().gate != GateSwitch::Off; }
    bool setting_on() const { return m_setting_on; }
    void set_setting_on(bool on) { m_setting_on = on; }
    // Ticks the button has been held so far (0 when not held).
    int held_ticks() const { return m_held_ticks; }

private:
    int hold_ticks() const;
    void press();
    void release();
    void step();
    void close();

    AppRoot& m_root;
    bool m_setting_on { true };
    ObjectRef m_panel;
    std::function<void()> m_passed;
    bool m_holding { false };
    int m_held_ticks { 0 };
};

}
