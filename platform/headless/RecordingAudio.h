// The headless mode's audio: silent on the virtual clock, and keeping the names of the sounds it started since
// they were last taken.
#pragma once

#include "platform/simulated/SilentAudio.h"

#include <string>
#include <utility>
#include <vector>

namespace sc {

class RecordingAudio final : public SilentAudio {
public:
    using SilentAudio::SilentAudio;

    std::shared_ptr<SoundChannel> play(std::string const& name) override
    {
        auto channel = SilentAudio::play(name);
        if (channel->is_playing())
            m_started.push_back(name);
        return channel;
    }

    // The names of the known sounds started since the last call, in order.
    std::vector<std::string> take_started() { return std::exchange(m_started, {}); }

private:
    std::vector<std::string> m_started;
};

}
