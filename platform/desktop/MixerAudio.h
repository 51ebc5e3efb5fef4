// Sound playback through SDL2_mixer (44.1 kHz, 512-frame buffers). The mixer's channel-finished callback runs on
// the audio thread (or inside a halt); it only queues which channel finished, and poll() turns the queue into
// completion reports on the app's thread. Only one MixerAudio can exist at a time (the mixer is process-wide).
#pragma once

#include "engine/Result.h"
#include "platform/Audio.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sc {

class MixerAudio final : public Audio {
public:
    static constexpr int frequency = 44100;
    static constexpr int buffer_frames = 512;
    static constexpr int initial_channels = 32;

    // Opens the audio device and loads every sound of the table (name -> file) once. Fails when there is no
    // audio device; the app then uses SilentAudio. Sounds that cannot be loaded are listed in load_errors()
    // and play as unknown names.
    static Result<std::unique_ptr<MixerAudio>> create(std::map<std::string, std::filesystem::path> const& files);
    ~MixerAudio() override;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    void stop_all() override;
    void poll() override;
    std::vector<std::string> playing_names() const override;

    std::vector<std::string> const& load_errors() const { return m_load_errors; }
    int channel_count() const { return m_channel_count; }

private:
    MixerAudio() = default;
    void grow_channels();

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<std::string> m_load_errors;
    int m_channel_count { 0 };
    // Per mixer channel, the playbacks started on it whose end has not been seen yet, oldest first. Every start
    // on a channel is followed by exactly one finished callback for it, so the n-th callback is the n-th start.
    struct Started {
        std::shared_ptr<SoundChannel> channel;
        uint64_t order { 0 };
    };
    std::vector<std::deque<Started>> m_started;
    uint64_t m_next_order { 0 };
    std::vector<std::shared_ptr<SoundChannel>> m_ending; // ended, being reported by the running poll
};

}
