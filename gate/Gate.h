// The grown-ups' gate: before anything leaves the app or changes a setting, a grown-up taps four digits named
// in words ("Tap seven, then three, then five, then two") on ten keys in a shuffled order. The task is drawn anew
// every time the gate shows and after every wrong tap, so it cannot be learnt by watching; a pre-reader tapping at
// random passes one task in 10^4. Cancel leaves everything as it was.
#pragma once

#include "numerals/NumeralStyle.h"
#include "spine/AppRoot.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace sc::app {

class Gate final : public Module {
public:
    static constexpr int key_count = 10;
    static constexpr int task_length = 4;

    Gate(AppRoot&, NumeralStyle const&);
    void install(AppRoot&) override;

    // Runs `passed` at once when the gate is off; else shows the gate over the screen and runs `passed` once a
    // grown-up has tapped the task's digits in order. A cancel runs nothing. Asking while the gate shows does nothing.
    void ask(std::function<void()> passed);
    // Takes the gate away as if its cancel were tapped; nothing when it does not show.
    void cancel();

    bool showing() const { return m_panel != nullptr; }
    // Whether a tap that leaves the app or opens the settings meets the gate: the grown-ups' setting, unless the
    // host turned the gate off.
    bool enabled() const { return m_setting_on && m_root.settings().gate != GateSwitch::Off; }
    bool setting_on() const { return m_setting_on; }
    void set_setting_on(bool on) { m_setting_on = on; }

    // The digits asked for, in order, and how many of them have been tapped.
    std::vector<int> const& task() const { return m_task; }
    int tapped() const { return m_tapped; }

private:
    void new_task();
    void key(int slot);
    void close();
    // The key that shows `digit` now (none when the gate does not show).
    DisplayObject* key_showing(int digit) const;

    AppRoot& m_root;
    NumeralStyle const& m_style;
    bool m_setting_on { true };
    ObjectRef m_panel;
    std::function<void()> m_passed;
    std::array<int, key_count> m_digits {}; // the digit each key shows
    std::vector<int> m_task;
    int m_tapped { 0 };
};

}
