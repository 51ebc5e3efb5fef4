// Quitting the desktop app (sets the flag the main loop checks and wakes the loop with an SDL quit event), and
// passing full-screen wishes to the window.
#pragma once

#include "platform/AppControl.h"

#include <functional>

namespace sc {

class LoopAppControl final : public AppControl {
public:
    void quit() override;
    bool has_quit() const override { return m_quit; }
    void set_fullscreen(Fullscreen wish) override
    {
        if (m_on_fullscreen)
            m_on_fullscreen(wish);
    }
    // The window's answer to a full-screen wish.
    void set_on_fullscreen(std::function<void(Fullscreen)> f) { m_on_fullscreen = std::move(f); }

private:
    std::function<void(Fullscreen)> m_on_fullscreen;
    bool m_quit { false };
};

}
