// Per-voice gain over SDL2_mixer on SDL's disk driver: what reaches the output is each voice at the gain it
// started with, a voice at 0 is silent yet plays its length, and a later gain leaves a playing voice alone.
#include "platform/desktop/GainMixer.h"
#include "TempDir.h"
#include "ToneWav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace sc {
namespace {

using namespace std::chrono_literals;

struct Start {
    char const* sound;
    double gain;
};

// Plays the voices one after another (at once, as far as the ear goes), waits for all, and gives the largest
// sample the output received.
// With `after_quiet`, the voices start once the mixer has closed the device for lack of sound.
int largest_output(std::vector<Start> const& starts, bool after_quiet = false)
{
    TempDir temp;
    auto output = temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    TempDir::write(temp.path() / "low.wav", make_wav(0.3, 8000, 440));
    TempDir::write(temp.path() / "high.wav", make_wav(0.3, 8000, 660));
    auto created = MixerAudio::create({ { "low", temp.path() / "low.wav" }, { "high", temp.path() / "high.wav" } });
    EXPECT_FALSE(created.is_error()) << created.error();
    if (created.is_error())
        return -1;
    auto audio = std::make_unique<GainMixer>(created.release_value());
    audio->mixer().wait_until_loaded();
    if (after_quiet) {
        auto closed_by = std::chrono::steady_clock::now() + MixerAudio::idle_before_close + 3s;
        while (audio->mixer().is_open() && std::chrono::steady_clock::now() < closed_by) {
            audio->poll();
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_FALSE(audio->mixer().is_open());
    }
    std::vector<std::shared_ptr<SoundChannel>> playing;
    for (auto const& s : starts) {
        audio->set_start_gain(s.gain);
        playing.push_back(audio->play(s.sound));
        EXPECT_TRUE(playing.back()->is_playing()) << s.sound;
    }
    auto until = std::chrono::steady_clock::now() + 5s;
    while (std::any_of(playing.begin(), playing.end(), [](auto const& c) { return c->is_playing(); }) && std::chrono::steady_clock::now() < until) {
        audio->poll();
        std::this_thread::sleep_for(5ms);
    }
    for (auto const& c : playing)
        EXPECT_TRUE(c->has_completed()); // silent or not, every voice played to its end
    audio.reset();
    auto bytes = TempDir::read(output);
    int largest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        largest = std::max(largest, std::abs(int(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8))));
    return largest;
}

TEST(GainMixer, EachVoiceReachesTheOutputAtTheGainItStartedWith)
{
    struct Case {
        char const* what;
        std::vector<Start> starts;
        int low, high; // bounds of the largest output sample
    };
    std::vector<Case> const cases {
        { "as recorded", { { "low", 1 } }, 7800, 8100 },
        { "half", { { "low", 0.5 } }, 3900, 4100 },
        { "off", { { "low", 0 } }, 0, 0 },
        // Were the first voice not kept at 0, the two would add up to nearly twice one.
        { "a silent voice under one as recorded", { { "low", 0 }, { "high", 1 } }, 7800, 8100 },
        { "two voices at 0.3", { { "low", 0.3 }, { "high", 0.3 } }, 2600, 4900 },
    };
    for (auto const& c : cases) {
        int largest = largest_output(c.starts);
        EXPECT_GE(largest, c.low) << c.what;
        EXPECT_LE(largest, c.high) << c.what;
    }
}

// A few seconds of quiet close the device; the next voice (the cue a child's tap plays, after the cue's stop of
// every sound) still starts at its gain: a silenced voice stays silent.
TEST(GainMixer, AVoiceAfterAQuietSpellKeepsItsGain)
{
    EXPECT_EQ(largest_output({ { "low", 0 } }, true), 0);
    int half = largest_output({ { "low", 0.5 } }, true);
    EXPECT_GE(half, 3900);
    EXPECT_LE(half, 4100);
}

}
}
