// Sound playback through SDL2_mixer (44.1 kHz, 512-frame buffers). The mixer's channel-finished callback runs on
// the audio thread (or inside a halt); it only queues which channel finished, and poll() turns the queue into
// completion reports on the app's thread. Only one MixerAudio can exist at a time (the mixer is process-wide).
// Sounds are decoded when first played, or earlier by a loader thread once load_rest_in_background() is called
// (only tests and benchmarks ask for that). The voices playing together are scaled so that the sum of their peaks
// stays below full scale: the mix never clips. The device is paused while nothing has played for a second, and
// closed (its thread ends) after a few seconds more; the next sound opens it again.
#pragma once

#include "engine/Result.h"
#include "platform/Audio.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace sc {

// Not an Audio of its own: it has no loudness per playback; GainMixer adds that and is the desktop's Audio.
class MixerAudio final {
public:
    static constexpr int frequency = 44100;
    static constexpr int buffer_frames = 512;
    static constexpr int initial_channels = 32;

    // The mix's peak, as a share of full scale, that the voices playing together are scaled to stay under.
    static constexpr double headroom = 0.95;
    // How long the device keeps running after the last sound ended.
    static constexpr std::chrono::milliseconds idle_before_pause { 1000 };
    // How long it stays open after the last sound ended.
    static constexpr std::chrono::milliseconds idle_before_close { 3000 };

    // Opens the audio device for the sounds of the table (name -> file), decoding none yet. Fails when there is
    // no audio device; the app then uses SilentAudio. Sounds whose file is missing, or that cannot be decoded
    // when they are, are listed in load_errors() and play as unknown names.
    static Result<std::unique_ptr<MixerAudio>> create(std::map<std::string, std::filesystem::path> const& files);
    ~MixerAudio();

    std::shared_ptr<SoundChannel> play(std::string const& name);
    void stop_all();
    void poll();
    std::vector<std::string> playing_names() const;

    // Decodes the sounds not played yet on a thread of their own (a sound played meanwhile is decoded at once).
    void load_rest_in_background();
    // Waits until the loader thread has decoded every sound (for tests and benchmarks).
    void wait_until_loaded();

    std::vector<std::string> load_errors() const;
    int channel_count() const { return m_channel_count; }
    size_t decoded_count() const;
    bool is_paused() const { return m_paused; }
    bool is_open() const { return m_open; }

private:
    MixerAudio() = default;
    void grow_channels();
    // The sound's samples, decoding them now unless the loader thread already has (or is at it: then it waits).
    Mix_Chunk* chunk_for(std::string const& name);
    void run_loader();
    bool loader_done() const;
    void scale_voices(int new_channel, double new_peak);
    // Opens the device again if it was closed and unpauses it; false when it cannot be opened.
    bool resume();
    void close_device();

    struct Sound {
        std::filesystem::path path;
        enum class State { Waiting, Decoding, Decoded, Failed } state { State::Waiting };
        Mix_Chunk* chunk { nullptr };
        double peak { 0 }; // the largest sample, as a share of full scale
    };
    mutable std::mutex m_sounds_mutex;
    std::condition_variable m_sound_decoded;
    std::map<std::string, Sound> m_sounds;
    std::vector<std::string> m_load_errors;
    std::thread m_loader;
    std::atomic<bool> m_stop_loading { false };
    bool m_loader_done { false };

    uint32_t m_device { 0 };
    bool m_open { false };
    bool m_paused { false };
    int m_spec_frequency { 0 }, m_spec_channels { 0 };
    uint16_t m_spec_format { 0 };
    std::chrono::steady_clock::time_point m_last_playing;
    std::vector<double> m_channel_peak; // per mixer channel, the peak of the sound last started on it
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
