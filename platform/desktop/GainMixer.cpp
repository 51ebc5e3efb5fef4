// Per-voice gain as an SDL2_mixer channel effect on 16-bit samples.
#include "platform/desktop/GainMixer.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

namespace sc {

namespace {

void scale_samples(int, void* stream, int length, void* data)
{
    float gain = static_cast<GainMixer::Slot*>(data)->gain.load(std::memory_order_relaxed);
    if (gain >= 1)
        return;
    auto* samples = static_cast<Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i)
        samples[i] = static_cast<Sint16>(samples[i] * gain);
}

void effect_done(int, void* data) { static_cast<GainMixer::Slot*>(data)->registered = false; }

bool sixteen_bit_output()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) && (format == AUDIO_S16LSB || format == AUDIO_S16MSB);
}

}

GainMixer::GainMixer(std::unique_ptr<MixerAudio> mixer)
    : m_mixer(std::move(mixer))
{
}

GainMixer::~GainMixer()
{
    // The mixer closes first and drops every effect that points at a slot.
    m_mixer.reset();
}

// Gives every channel (or every idle one) the gain of the voice about to start, registering the effect where the
// mixer dropped it: an idle channel is where the next voice goes, so it starts at its gain from its first sample.
void GainMixer::cover_channels(bool idle_only)
{
    int count = Mix_AllocateChannels(-1);
    while (static_cast<int>(m_slots.size()) < count)
        m_slots.push_back(std::make_unique<Slot>());
    for (int channel = 0; channel < count; ++channel) {
        auto& slot = *m_slots[static_cast<size_t>(channel)];
        bool playing = Mix_Playing(channel);
        if (idle_only ? playing : slot.registered.load())
            continue;
        slot.gain = static_cast<float>(std::clamp(m_start_gain, 0.0, 1.0));
        if (!slot.registered.exchange(true) && !Mix_RegisterEffect(channel, scale_samples, effect_done, &slot))
            slot.registered = false;
    }
}

std::shared_ptr<SoundChannel> GainMixer::play(std::string const& name)
{
    // The output's format is known only while the device is open: after a quiet spell closed it, open it first,
    // or the voice would start without its gain.
    m_mixer->open();
    if (!sixteen_bit_output())
        return m_mixer->play(name);
    cover_channels(true);
    auto channel = m_mixer->play(name);
    // A channel the mixer added for this voice, or one that ended just before it was reused, had no effect yet.
    cover_channels(false);
    return channel;
}

}
