// The audio of a machine without a sound device: plays nothing, but times and reports every sound like the
// virtual clock does, so the app behaves exactly as it would with sound.
#pragma once

#include "platform/fake/FakeAudio.h"

namespace sc {

class SilentAudio final : public FakeAudio {
public:
    explicit SilentAudio(std::map<std::string, double> durations_in_seconds)
        : FakeAudio(std::move(durations_in_seconds), StartedNames::Dropped)
    {
    }
};

}
