// A voice keeps the gain it started at for its whole length: a later start gain (and the voice started at it)
// leaves it alone, louder or quieter, on SDL's disk driver.
#include "platform/desktop/MixerAudio.h"
#include "TempDir.h"
#include "ToneWav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace sc {
namespace {

using namespace std::chrono_literals;

struct Heard {
    int largest { -1 };   // the largest output sample
    double seconds { 0 }; // from the first to the last sample above a quarter of the expected level
};

// Starts a one-second tone at `first`, and after a third of it, silent voices at `later`; gives what the output
// received.
Heard play_with_later_gain(double first, double later)
{
    TempDir temp;
    auto output = temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    TempDir::write(temp.path() / "tone.wav", make_wav(1.0, 8000, 440));
    TempDir::write(temp.path() / "hush.wav", make_wav(0.1, 0, 440));
    auto created = MixerAudio::create({ { "tone", temp.path() / "tone.wav" }, { "hush", temp.path() / "hush.wav" } });
    EXPECT_FALSE(created.is_error()) << created.error();
    if (created.is_error())
        return {};
    auto audio = created.release_value();
    audio->wait_until_loaded();
    auto wait = [&](auto how_long, auto const& channel) {
        auto until = std::chrono::steady_clock::now() + how_long;
        while (std::chrono::steady_clock::now() < until && (!channel || channel->is_playing())) {
            audio->poll();
            std::this_thread::sleep_for(5ms);
        }
    };
    audio->set_start_gain(first);
    auto tone = audio->play("tone");
    EXPECT_TRUE(tone->is_playing());
    wait(330ms, std::shared_ptr<SoundChannel>());
    audio->set_start_gain(later);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(audio->play("hush")->is_playing());
        wait(100ms, std::shared_ptr<SoundChannel>());
    }
    wait(5s, tone);
    EXPECT_TRUE(tone->has_completed());
    audio.reset();

    auto bytes = TempDir::read(output);
    Heard heard { 0, 0 };
    long first_loud = -1, last_loud = -1;
    int threshold = static_cast<int>(8000 * first / 4);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int sample = std::abs(int(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8)));
        heard.largest = std::max(heard.largest, sample);
        if (sample > threshold) {
            last_loud = static_cast<long>(i / 4); // 16-bit stereo frames
            if (first_loud < 0)
                first_loud = last_loud;
        }
    }
    if (first_loud >= 0)
        heard.seconds = double(last_loud - first_loud) / MixerAudio::frequency;
    return heard;
}

TEST(GainMixer, ALaterStartGainLeavesTheVoicesAlreadyPlayingAlone)
{
    struct Case {
        char const* what;
        double later;
    };
    for (auto const& c : { Case { "louder", 1.0 }, Case { "silent", 0.0 } }) {
        auto heard = play_with_later_gain(0.5, c.later);
        // At half its recorded 8000 from its first sample to its last: one second long, never louder.
        EXPECT_GE(heard.largest, 3900) << c.what;
        EXPECT_LE(heard.largest, 4100) << c.what;
        EXPECT_GT(heard.seconds, 0.95) << c.what;
        EXPECT_LT(heard.seconds, 1.05) << c.what;
    }
}

}
}
