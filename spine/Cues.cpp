// Sound cues and the number voice table.
#include "spine/Cues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sc::app {

// Turns cue names into sounds at the loudness the levels allow. Most cues go through play_cue,
// which silences whatever is sounding before start plays the new one; the piano note calls start
// directly and so rings over the others. A number voice is looked up first, then stops the rest
// and leaves its channel in the shared AppState.
Cues::Cues(Platform& platform, AppState& state)
    : m_platform(platform)
    , m_state(state)
{
}

void Cues::stop_all_sounds() { m_platform.audio.stop_all(); }

std::shared_ptr<SoundChannel> Cues::start(std::string const& sound, Kind kind)
{
    bool on = kind == Kind::Voice ? m_levels.voices : m_levels.effects;
    // set_levels stores any number, so the clamp here keeps the gain between 0 and 1: volume 7
    // gives 0.7.
    int volume = std::clamp(m_levels.volume, 0, SoundLevels::max_volume);
    m_platform.audio.set_start_gain(on ? static_cast<double>(volume) / SoundLevels::max_volume : 0.0);
    auto channel = m_platform.audio.play(sound);
    if (!channel->is_playing())
        m_platform.log.debug("sound '" + sound + "' could not be played");
    return channel;
}

void Cues::play_cue(std::string const& sound)
{
    stop_all_sounds();
    start(sound, Kind::Effect);
}

void Cues::sound_double_down_click() { play_cue("double_down_click"); }
void Cues::sound_OK() { play_cue("OK"); }
void Cues::Sound_No() { play_cue("Sound_no"); }
void Cues::sound_SPEAR() { play_cue("SPEAR_Sound"); }
void Cues::sound_d() { play_cue("d"); }
void Cues::sound_e() { play_cue("e"); }
void Cues::sound_f() { play_cue("FWF"); }
void Cues::sound_ERASER() { play_cue("ERASER"); }

void Cues::sound_EndNumber()
{
    // A draw from 0 up to but not including 1 makes k 0 to 8, so the cue is one of ta_2 to ta_10.
    int k = static_cast<int>(std::floor(m_platform.random.next() * 9));
    play_cue("ta_" + std::to_string(k + 2));
}

void Cues::sound_Piano()
{
    int k = static_cast<int>(std::floor(m_platform.random.next() * 14));
    start("Piano" + std::to_string(k + 1), Kind::Effect);
}

std::string const& Cues::number_voice(int index)
{
    static std::array<std::string, 21> const table = [] {
        std::array<std::string, 21> t;
        // Zero shares the voice of one.
        t[0] = "_1";
        for (int n = 1; n <= 20; ++n)
            t[n] = "_" + std::to_string(n);
        return t;
    }();
    static std::string const none;
    if (index < 0 || index > 20)
        return none;
    return table[index];
}

std::shared_ptr<SoundChannel> Cues::play_number_voice(int count)
{
    auto const& voice = number_voice(count);
    // Tested before anything is stopped: a count outside the table leaves the current sounds and
    // mySoundChanel1 as they were.
    if (voice.empty())
        return nullptr;
    stop_all_sounds();
    m_state.mySoundChanel1 = start(voice, Kind::Voice);
    return m_state.mySoundChanel1;
}

}
