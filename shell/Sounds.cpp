// Sound cues: every cue stops all sounds first, except the random piano note; the number voice table.
#include "shell/AppRoot.h"

#include <array>
#include <cmath>

namespace sc::app {

// Plays the app's sounds by name through the platform's audio. The fixed cues and the
// end-of-number cue share play_cue, so a new one replaces whatever is sounding, while piano notes
// may overlap. Number voices also keep their channel in mySoundChanel1 and return it to the
// caller. A sound that does not start is only logged.
void AppRoot::stop_all_sounds() { m_platform.audio.stop_all(); }

void AppRoot::play_cue(std::string const& sound)
{
    stop_all_sounds();
    auto channel = m_platform.audio.play(sound);
    if (!channel->is_playing())
        debug("sound '" + sound + "' could not be played");
}

void AppRoot::sound_double_down_click() { play_cue("double_down_click"); }
void AppRoot::sound_OK() { play_cue("OK"); }
void AppRoot::Sound_No() { play_cue("Sound_no"); }
void AppRoot::sound_SPEAR() { play_cue("SPEAR_Sound"); }
void AppRoot::sound_d() { play_cue("d"); }
void AppRoot::sound_e() { play_cue("e"); }
void AppRoot::sound_f() { play_cue("FWF"); }
void AppRoot::sound_ERASER() { play_cue("ERASER"); }

void AppRoot::sound_EndNumber()
{
    // With random() from 0 up to but not including 1, k is 0 to 8 and the names run from ta_2 to
    // ta_10; 0.5 gives k = 4 and ta_6.
    int k = static_cast<int>(std::floor(random() * 9));
    play_cue("ta_" + std::to_string(k + 2));
}

void AppRoot::sound_Piano()
{
    int k = static_cast<int>(std::floor(random() * 14));
    auto name = "Piano" + std::to_string(k + 1);
    if (!m_platform.audio.play(name)->is_playing())
        debug("sound '" + name + "' could not be played");
}

std::string const& AppRoot::number_voice(int index)
{
    static std::array<std::string, 21> const table = [] {
        std::array<std::string, 21> t;
        // Index 0 shares the voice of 1, so a count of zero still speaks.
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

std::shared_ptr<SoundChannel> AppRoot::play_number_voice(int count)
{
    // A count outside 0 to 20, such as 21, returns null before anything is stopped, so current
    // sounds play on and callers must expect null.
    auto const& voice = number_voice(count);
    if (voice.empty())
        return nullptr;
    stop_all_sounds();
    mySoundChanel1 = m_platform.audio.play(voice);
    if (!mySoundChanel1->is_playing())
        debug("sound '" + voice + "' could not be played");
    return mySoundChanel1;
}

}
