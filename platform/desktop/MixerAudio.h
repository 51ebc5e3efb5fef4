// Sound playback through SDL2_mixer (44.1 kHz, 256-frame buffers). The mixer's channel-finished callback runs on
// the audio thread (or inside a halt); it only queues which channel finished, and poll() turns the queue into
// completion reports on the app's thread. Only one MixerAudio can exist at a time (the mixer is process-wide).
// Sounds are decoded when first played, or earlier by a loader thread once load_rest_in_background() is called
// (only tests and benchmarks ask for that).
//
// Loudness: each voice keeps the start gain it was played at, and every voice playing is scaled by one shared gain
// so that the sum of their peaks stays below full scale: the mix never clips. The shared gain drops at once when a
// voice starts and rises again, over a few milliseconds, as voices end. Both are applied per sample by an effect on
// each mixer channel.
//
// The device's life: it is paused while nothing has played for a second, and closed (its thread ends) after a few
// seconds more; the next sound opens it again. When it cannot be opened (no device at start, or none when a sound
// wants it back) or when SDL reports it gone (headphones unplugged, the sound server restarting), the app goes on
// without it: sounds play silently on the clock, each completing after its real length, and a later sound tries the
// device again. Every operation is valid in every one of these states.
#pragma once

#include "engine/Result.h"
#include "platform/Audio.h"
#include "platform/desktop/SdlHandles.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sc {

class MixerAudio final : public Audio {
public:
    static constexpr int frequency = 44100;
    // 5.8 ms a buffer: a tap reaches the output within two or three buffers of SDL's and the server's.
    static constexpr int buffer_frames = 256;
    static constexpr int initial_channels = 32;

    // The mix's peak, as a share of full scale, that the voices playing together are scaled to stay under.
    static constexpr double headroom = 0.95;
    // How long the shared gain takes to rise from 0 to 1 (a smaller rise takes its share of it).
    static constexpr double gain_rise_seconds = 0.005;
    // How long the device keeps running after the last sound ended.
    static constexpr std::chrono::milliseconds idle_before_pause { 1000 };
    // How long it stays open after the last sound ended.
    static constexpr std::chrono::milliseconds idle_before_close { 3000 };
    // After the device could not be opened, how long sounds play silently before one tries it again.
    static constexpr std::chrono::milliseconds retry_open_after { 2000 };

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Setup {
        std::map<std::string, std::filesystem::path> files;
        // Seconds by sound name: how long a sound not decoded yet lasts when it has to play without a device.
        std::map<std::string, double> durations;
        // The time every timer of the mixer reads (its idle pause and close, silent sounds, retries).
        Clock clock;
    };

    enum class Device {
        Open,
        Paused,
        Closed, // after silence; the next sound opens it
        Absent, // could not be opened; a sound after retry_open_after tries again
        Lost,   // SDL reported it gone; the next sound tries to open a device again
    };

    // Prepares the sounds of the table, decoding none yet, and opens the audio device if there is one. Fails only
    // when SDL has no audio driver at all or another MixerAudio exists. Sounds whose file is missing, or that cannot
    // be decoded when they are, are listed in load_errors() and play as unknown names.
    static Result<std::unique_ptr<MixerAudio>> create(Setup);
    static Result<std::unique_ptr<MixerAudio>> create(std::map<std::string, std::filesystem::path> files)
    {
        return create(Setup { .files = std::move(files), .durations = {}, .clock = {} });
    }
    ~MixerAudio() override;

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    void set_start_gain(double gain) override { m_start_gain = gain; }
    void set_language(std::string const& language) override { m_language = language; }
    void stop_all() override;
    void poll() override;
    // Every poll while a sound plays or waits to be reported; then the device's pause and its close.
    Due poll_due() const override;
    std::vector<std::string> playing_names() const override;

    // Decodes the sounds not played yet on a thread of their own (a sound played meanwhile is decoded at once).
    // Needs the device (samples are decoded for its format): without one it does nothing.
    void load_rest_in_background();
    // Waits until the loader thread has decoded every sound, if it runs (for tests and benchmarks).
    void wait_until_loaded();

    std::vector<std::string> load_errors() const;
    int channel_count() const { return m_channel_count; }
    size_t decoded_count() const;
    Device device() const { return m_state; }
    bool is_paused() const { return m_state != Device::Open; }
    bool is_open() const { return m_state == Device::Open || m_state == Device::Paused; }
    // Why the device was last found unusable ("" while it never was).
    std::string const& device_error() const { return m_device_error; }
    // The gain every voice is scaled by now (what the channels ramp to).
    double shared_gain() const { return m_shared_gain.load(); }

    // A mixer channel's gains, read by its effect on the audio thread.
    struct Slot {
        std::atomic<float> voice { 1 };                  // the start gain of the voice playing on it
        std::atomic<float> const* shared { nullptr };     // the mixer's shared gain, the target of the ramp
        float current { 1 };                              // the shared gain as applied (audio thread)
        float rise_per_sample { 1 };
    };

private:
    explicit MixerAudio(Clock clock);
    std::chrono::steady_clock::time_point now() const { return m_clock(); }
    void grow_channels();
    // The sound's samples, decoding them now unless the loader thread already has (or is at it: then it waits).
    // Nothing without an open device: the sound stays undecoded.
    Mix_Chunk* chunk_for(std::string const& name);
    void run_loader();
    bool loader_done() const;
    // How long the sound lasts: its decoded samples', or the table's length.
    std::chrono::steady_clock::duration length_of(std::string const& name) const;
    // Sets the shared gain for the voices playing (and the one starting on new_channel, if any).
    void set_shared_gain(int new_channel);
    // Opens the device if it is closed or gone and unpauses it; false when there is none to open now.
    bool resume();
    bool open_device();
    void close_device();
    // The device went away: what played on it finishes on the clock.
    void lose_device();
    std::shared_ptr<SoundChannel> play_silently(std::string const& name);
    // The mixer's channel-finished callback (audio thread, or inside a halt) reaches the open instance here.
    static void on_channel_finished(int channel);
    std::vector<int> take_finished_channels();

    struct Sound {
        std::filesystem::path path;
        enum class State { Waiting, Decoding, Decoded, Failed } state { State::Waiting };
        MixChunk chunk;
        double peak { 0 }; // the largest sample, as a share of full scale
    };
    mutable std::mutex m_sounds_mutex;
    std::condition_variable m_sound_decoded;
    std::map<std::string, Sound> m_sounds;
    std::string m_language; // the recordings to prefer, e.g. "en"; empty: each sound's own
    std::map<std::string, double> m_durations;
    std::vector<std::string> m_load_errors;
    std::thread m_loader;
    std::atomic<bool> m_stop_loading { false };
    bool m_loader_done { false };
    // Held while the mixer is opened or closed and while a sound is decoded for its format.
    std::mutex m_device_mutex;
    // Filled by the channel-finished callback; the callback must do nothing else: freeing or playing chunks there
    // re-enters the mixer.
    std::mutex m_finished_mutex;
    std::vector<int> m_finished_channels;

    Clock m_clock;
    uint32_t m_device { 0 };
    Device m_state { Device::Absent };
    bool m_mixer_open { false }; // written under m_device_mutex
    std::string m_device_error;
    std::chrono::steady_clock::time_point m_retry_at {};
    int m_spec_frequency { 0 }, m_spec_channels { 0 };
    uint16_t m_spec_format { 0 };
    std::chrono::steady_clock::time_point m_last_playing;
    double m_start_gain { 1 };
    std::atomic<float> m_shared_gain { 1 };
    std::vector<std::unique_ptr<Slot>> m_slots; // per mixer channel; the effects point at them until the mixer closes
    int m_channel_count { initial_channels };
    // Per mixer channel, the playbacks started on it whose end has not been seen yet, oldest first. Every start
    // on a channel is followed by exactly one finished callback for it, so the n-th callback is the n-th start.
    struct Started {
        std::shared_ptr<SoundChannel> channel;
        uint64_t order { 0 };
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::duration length {};
        double peak { 0 }; // its loudest sample at its start gain
    };
    std::vector<std::deque<Started>> m_started;
    // Playbacks with no device under them, ending on the clock.
    struct Timed {
        std::shared_ptr<SoundChannel> channel;
        uint64_t order { 0 };
        std::chrono::steady_clock::time_point end;
    };
    std::vector<Timed> m_timed;
    uint64_t m_next_order { 0 };
    std::vector<std::shared_ptr<SoundChannel>> m_ending; // ended, being reported by the running poll
};

}
