// Quitting the desktop app: sets the flag the main loop checks and wakes the loop with an SDL quit event.
#pragma once

#include "platform/AppControl.h"

namespace sc {

class LoopAppControl final : public AppControl {
public:
    void quit() override;
    bool has_quit() const override { return m_quit; }

private:
    bool m_quit { false };
};

}
