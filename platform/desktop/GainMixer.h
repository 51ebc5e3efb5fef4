// Sound through SDL2_mixer with a loudness per playback: each voice is scaled on its mixer channel by an effect
// that holds the gain the voice started at. Wraps MixerAudio, which decides what plays and keeps the mix below
// full scale; gains only make voices quieter.
#pragma once

#include "platform/Audio.h"
#include "platform/desktop/MixerAudio.h"

#include <atomic>
#include <memory>
#include <vector>

namespace sc {

class GainMixer final : public Audio {
public:
    explicit GainMixer(std::unique_ptr<MixerAudio>);
    ~GainMixer() override;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    void set_start_gain(double gain) override { m_start_gain = gain; }
    void stop_all() override { m_mixer->stop_all(); }
    void poll() override { m_mixer->poll(); }
    Due poll_due() const override { return m_mixer->poll_due(); }
    std::vector<std::string> playing_names() const override { return m_mixer->playing_names(); }

    MixerAudio& mixer() { return *m_mixer; }

    // A mixer channel's gain, and whether the channel's effect is registered (the mixer drops a channel's effects
    // when its voice ends or is halted). Shared with the audio thread.
    struct Slot {
        std::atomic<float> gain { 1 };
        std::atomic<bool> registered { false };
    };

private:
    void cover_channels(bool idle_only);

    // Before the mixer: its channels' effects point at these slots until it closes.
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::unique_ptr<MixerAudio> m_mixer;
    double m_start_gain { 1 };
};

}
