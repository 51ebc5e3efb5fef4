// App control that records the quit instead of ending anything.
#pragma once

#include "platform/AppControl.h"

namespace sc {

class RecordingAppControl final : public AppControl {
public:
    void quit() override { ++m_quit_count; }
    bool has_quit() const override { return m_quit_count > 0; }
    int quit_count() const { return m_quit_count; }

private:
    int m_quit_count { 0 };
};

}
