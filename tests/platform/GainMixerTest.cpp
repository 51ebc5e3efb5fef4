// Loudness over SDL2_mixer on SDL's disk driver: what reaches the output is each voice at the gain it started
// with, a voice at 0 is silent yet plays its length, and a later gain leaves a playing voice alone; the shared gain
// that keeps a chord under full scale rises again, without a click, once the chord's other voices end.
#include "platform/desktop/MixerAudio.h"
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
// sample the output received. With `after_close`, the device first closes after a silence (a clock moved past the
// idle close), and the voices are the first sounds that open it again: the disk driver's file then holds only them.
int largest_output(std::vector<Start> const& starts, bool after_close = false)
{
    TempDir temp;
    auto output = temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    TempDir::write(temp.path() / "low.wav", make_wav(0.3, 8000, 440));
    TempDir::write(temp.path() / "high.wav", make_wav(0.3, 8000, 660));
    auto skipped = std::make_shared<std::chrono::steady_clock::duration>();
    auto created = MixerAudio::create(MixerAudio::Setup { .files = { { "low", temp.path() / "low.wav" }, { "high", temp.path() / "high.wav" } },
        .durations = {},
        .clock = [skipped] { return std::chrono::steady_clock::now() + *skipped; } });
    EXPECT_FALSE(created.is_error()) << created.error();
    if (created.is_error())
        return -1;
    auto audio = created.release_value();
    audio->wait_until_loaded();
    if (after_close) {
        *skipped += MixerAudio::idle_before_close;
        audio->poll();
        EXPECT_EQ(audio->device(), MixerAudio::Device::Closed);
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
        bool after_close = false;
    };
    std::vector<Case> const cases {
        { "as recorded", { { "low", 1 } }, 7800, 8100 },
        { "half", { { "low", 0.5 } }, 3900, 4100 },
        { "off", { { "low", 0 } }, 0, 0 },
        // Were the first voice not kept at 0, the two would add up to nearly twice one.
        { "a silent voice under one as recorded", { { "low", 0 }, { "high", 1 } }, 7800, 8100 },
        { "two voices at 0.3", { { "low", 0.3 }, { "high", 0.3 } }, 2600, 4900 },
        // The first tap after a pause opens the device again, and keeps the volume of the settings.
        { "half, the first sound after the device closed", { { "low", 0.5 } }, 3900, 4100, true },
        { "off, the first sound after the device closed", { { "low", 0 } }, 0, 0, true },
    };
    for (auto const& c : cases) {
        int largest = largest_output(c.starts, c.after_close);
        EXPECT_GE(largest, c.low) << c.what;
        EXPECT_LE(largest, c.high) << c.what;
    }
}


// A steady level (a held note, as flat as a waveform gets, so that any step in its gain shows) with three short
// notes over it: four voices of 0.6 need a shared gain of 0.4. Once the short ones end, the held one comes back to
// its own level, ramped: no jump in the waveform.
TEST(GainMixer, SharedGainRisesAgainWithoutAClickAsVoicesEnd)
{
    TempDir temp;
    auto output = temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    int const level = static_cast<int>(0.6 * 32768);
    std::string held = make_wav(1.0, 0, 0);
    for (size_t i = 44; i + 1 < held.size(); i += 2) {
        held[i] = char(level & 0xff);
        held[i + 1] = char(level >> 8);
    }
    TempDir::write(temp.path() / "held.wav", held);
    for (int i = 0; i < 3; ++i)
        TempDir::write(temp.path() / ("short" + std::to_string(i) + ".wav"), make_wav(0.1, level, 550 + 110 * i));
    auto created = MixerAudio::create({ { "held", temp.path() / "held.wav" }, { "short0", temp.path() / "short0.wav" },
        { "short1", temp.path() / "short1.wav" }, { "short2", temp.path() / "short2.wav" } });
    ASSERT_FALSE(created.is_error()) << created.error();
    auto audio = created.release_value();
    audio->wait_until_loaded();
    std::vector<std::shared_ptr<SoundChannel>> playing { audio->play("held") };
    for (int i = 0; i < 3; ++i)
        playing.push_back(audio->play("short" + std::to_string(i)));
    EXPECT_NEAR(audio->shared_gain(), 0.95 / 2.4, 0.01);
    auto until = std::chrono::steady_clock::now() + 5s;
    while (playing[0]->is_playing() && std::chrono::steady_clock::now() < until) {
        audio->poll();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(playing[0]->has_completed());
    audio.reset();
    auto bytes = TempDir::read(output);
    std::vector<int> left; // the output is stereo; the mono voices are the same on both sides
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        left.push_back(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8));
    size_t first = std::find_if(left.begin(), left.end(), [](int v) { return v != 0; }) - left.begin();
    ASSERT_LT(first + 44100, left.size());
    // The held voice alone at the end: at its own level, which a gain left at the chord's would hold at 0.4.
    for (size_t i = first + 30000; i < first + 43000; ++i)
        ASSERT_NEAR(left[i], level, level * 0.02) << "at sample " << i - first;
    // The short notes start within one buffer of the held one (the drop to the chord's gain there is a step, taken
    // so that the mix never clips). After it, the three sines move at most ~0.1 of their amplitude a sample (2600 in
    // all); a step in the held voice's gain from 0.4 to 1 would jump by 0.6 of the level (11800).
    int largest_step = 0;
    for (size_t i = first + 2 * MixerAudio::buffer_frames; i < first + 43000; ++i)
        largest_step = std::max(largest_step, std::abs(left[i] - left[i - 1]));
    EXPECT_LT(largest_step, 3000);
}

}
}
