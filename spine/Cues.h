// The sound cues: every cue stops all sounds first, except the random piano note; the 21-entry number voice table.
#pragma once

#include "platform/Platform.h"
#include "spine/AppState.h"

#include <memory>
#include <string>

namespace sc::app {

// The grown-ups' sound settings: the number voices and the other cues (effects) can each be off, and a volume
// from 0 to 10 applies to both. A sound that is off still plays its length, silently, so every rule that waits
// for it runs as before.
struct SoundLevels {
    static constexpr int max_volume = 10;
    bool effects { true };
    bool voices { true };
    int volume { max_volume };
};

class Cues {
public:
    Cues(Platform&, AppState&);

    void sound_double_down_click();
    void sound_OK();
    void Sound_No();
    void sound_EndNumber();
    void sound_Piano();
    void sound_SPEAR();
    void sound_d();
    void sound_e();
    void sound_f();
    void sound_ERASER();
    // Stops everything, starts the number voice of `count` and keeps it in mySoundChanel1 (null above 20).
    std::shared_ptr<SoundChannel> play_number_voice(int count);
    void stop_all_sounds();
    static std::string const& number_voice(int index); // empty outside 0..20

    SoundLevels const& levels() const { return m_levels; }
    void set_levels(SoundLevels levels) { m_levels = levels; }

private:
    enum class Kind { Effect, Voice };
    void play_cue(std::string const& sound);
    std::shared_ptr<SoundChannel> start(std::string const& sound, Kind);

    Platform& m_platform;
    AppState& m_state;
    SoundLevels m_levels;
};

}
