// Audio that plays nothing on a virtual clock of polls: a sound of d seconds completes ceil(d * 30) polls after it
// started (at least one), so the app behaves exactly as it would with sound. The audio of a machine without a
// sound device, and the clock of the headless mode's audio (platform/headless/RecordingAudio.h).
#pragma once

#include "platform/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sc {

class SilentAudio : public Audio {
public:
    static constexpr int ticks_per_second = 30;

    // Durations in seconds by sound name; names not in the table are unknown.
    explicit SilentAudio(std::map<std::string, double> durations_in_seconds);

    std::shared_ptr<SoundChannel> play(std::string const& name) override;
    void set_start_gain(double gain) override { m_start_gain = gain; }
    // Recordings in other languages last as long as the sound itself, so only the choice is kept.
    void set_language(std::string const& language) override { m_language = language; }
    std::string const& language() const { return m_language; }
    void stop_all() override;
    void poll() override;
    Due poll_due() const override { return m_playing.empty() && m_ending.empty() ? Due::never() : Due::every_poll(); }
    std::vector<std::string> playing_names() const override;
    // The sounds playing now with the gain each was started at, oldest first.
    std::vector<std::pair<std::string, double>> playing_gains() const;

    // How many polls a sound lasts, or 0 for an unknown name.
    int ticks_of(std::string const& name) const;

private:
    struct Playback {
        std::shared_ptr<SoundChannel> channel;
        int remaining_ticks { 0 };
        double gain { 1 };
    };

    std::map<std::string, int> m_ticks;
    std::vector<Playback> m_playing;
    std::vector<std::shared_ptr<SoundChannel>> m_ending; // ended in the running poll, not yet reported
    double m_start_gain { 1 };
    std::string m_language;
};

}
