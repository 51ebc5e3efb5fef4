// App control that records the quit and the full-screen wishes instead of acting on them.
#pragma once

#include "platform/AppControl.h"

#include <optional>

namespace sc {

class RecordingAppControl final : public AppControl {
public:
    void quit() override { m_has_quit = true; }
    bool has_quit() const override { return m_has_quit; }
    void set_fullscreen(Fullscreen wish) override { m_fullscreen = wish; }
    // The last wish; none before the first.
    std::optional<Fullscreen> fullscreen() const { return m_fullscreen; }
    bool can_fullscreen() const override { return m_can_fullscreen; }
    void set_can_fullscreen(bool can) { m_can_fullscreen = can; }

private:
    bool m_has_quit { false };
    std::optional<Fullscreen> m_fullscreen;
    bool m_can_fullscreen { true };
};

}
