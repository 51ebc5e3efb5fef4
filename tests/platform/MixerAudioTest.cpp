// SDL2_mixer audio on SDL's disk driver: completions arrive through poll(), stopped sounds stay silent.
#include "platform/desktop/MixerAudio.h"
#include "TempDir.h"
#include "ToneWav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace sc {
namespace {

using namespace std::chrono_literals;

class MixerAudioTest : public testing::Test {
protected:
    TempDir temp;
    std::unique_ptr<MixerAudio> audio;

    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (temp.path() / "output.raw").c_str(), 1);
        TempDir::write(temp.path() / "short.wav", make_wav(0.1));
        TempDir::write(temp.path() / "long.wav", make_wav(1.0));
        auto created = MixerAudio::create({ { "short", temp.path() / "short.wav" }, { "long", temp.path() / "long.wav" },
            { "broken", temp.path() / "absent.wav" } });
        ASSERT_FALSE(created.is_error()) << created.error();
        audio = created.release_value();
    }
    void TearDown() override { audio.reset(); }

    void poll_until(std::function<bool()> done, std::chrono::milliseconds deadline)
    {
        auto until = std::chrono::steady_clock::now() + deadline;
        while (!done() && std::chrono::steady_clock::now() < until) {
            audio->poll();
            std::this_thread::sleep_for(5ms);
        }
    }
};

TEST_F(MixerAudioTest, PlayedSoundCompletesThroughPollOnce)
{
    int completions = 0;
    auto channel = audio->play("short");
    ASSERT_TRUE(channel->is_playing());
    channel->set_on_complete([&] { ++completions; });
    EXPECT_EQ(audio->playing_names(), std::vector<std::string> { "short" });
    poll_until([&] { return completions > 0; }, 5s);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(channel->is_playing());
    EXPECT_TRUE(audio->playing_names().empty());
    poll_until([] { return false; }, 100ms);
    EXPECT_EQ(completions, 1);
}

// A sound with a recording in another language plays that one, under its own name, once the language is chosen.
TEST_F(MixerAudioTest, TheLanguageInUsePicksTheRecordingAndKeepsTheName)
{
    audio.reset();
    auto created = MixerAudio::create({ { "voice", temp.path() / "short.wav" }, { language_recording("voice", "en"), temp.path() / "long.wav" } });
    ASSERT_FALSE(created.is_error()) << created.error();
    audio = created.release_value();
    struct Case {
        char const* language;
        bool still_playing_after_half_a_second;
    };
    for (auto const& c : { Case { "en", true }, Case { "ar", false }, Case { "", false } }) {
        audio->set_language(c.language);
        auto channel = audio->play("voice");
        ASSERT_TRUE(channel->is_playing()) << c.language;
        EXPECT_EQ(audio->playing_names(), std::vector<std::string> { "voice" }) << c.language;
        poll_until([] { return false; }, 500ms);
        EXPECT_EQ(channel->is_playing(), c.still_playing_after_half_a_second) << c.language;
        audio->stop_all();
    }
}

TEST_F(MixerAudioTest, StoppedSoundNeverCompletesAndLaterSoundsStillDo)
{
    int stopped_completions = 0;
    auto first = audio->play("long");
    auto second = audio->play("short");
    first->set_on_complete([&] { ++stopped_completions; });
    second->set_on_complete([&] { ++stopped_completions; });
    poll_until([] { return false; }, 20ms);
    audio->stop_all();
    EXPECT_FALSE(first->is_playing());
    EXPECT_FALSE(second->is_playing());
    // A cue stops everything and plays at once, on a channel just halted: the halt must not count as its end.
    bool cut_short = false;
    auto cue = audio->play("long");
    cue->set_on_complete([&] { cut_short = true; });
    poll_until([] { return false; }, 300ms);
    EXPECT_FALSE(cut_short);
    EXPECT_TRUE(cue->is_playing());
    audio->stop_all();
    poll_until([] { return false; }, 1500ms);
    EXPECT_EQ(stopped_completions, 0);
    EXPECT_FALSE(cut_short);

    // The channels freed by the stop are reused; their new sounds report normally.
    bool completed = false;
    auto next = audio->play("short");
    next->set_on_complete([&] { completed = true; });
    poll_until([&] { return completed; }, 5s);
    EXPECT_TRUE(completed);
}

TEST_F(MixerAudioTest, MoreChannelsAreAllocatedWhenAllAreBusy)
{
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < MixerAudio::initial_channels + 8; ++i)
        channels.push_back(audio->play("long"));
    for (auto const& channel : channels)
        EXPECT_TRUE(channel->is_playing());
    EXPECT_GE(audio->channel_count(), MixerAudio::initial_channels + 8);
    EXPECT_EQ(audio->playing_names().size(), channels.size());
    audio->stop_all();
    EXPECT_TRUE(audio->playing_names().empty());
}

TEST_F(MixerAudioTest, UnknownOrUnloadableSoundsDoNotPlay)
{
    ASSERT_EQ(audio->load_errors().size(), 1u);
    EXPECT_NE(audio->load_errors()[0].find("broken"), std::string::npos);
    EXPECT_FALSE(audio->play("broken")->is_playing());
    EXPECT_FALSE(audio->play("nothing")->is_playing());
}

TEST_F(MixerAudioTest, SoundsAreDecodedWhenFirstPlayedOrInTheBackground)
{
    EXPECT_EQ(audio->decoded_count(), 0u);
    EXPECT_TRUE(audio->play("short")->is_playing());
    EXPECT_EQ(audio->decoded_count(), 1u);
    audio->wait_until_loaded();
    EXPECT_EQ(audio->decoded_count(), 2u);
    EXPECT_TRUE(audio->play("long")->is_playing());
}

TEST_F(MixerAudioTest, DevicePausesWhileNothingPlaysAndResumesForASound)
{
    audio->play("short");
    poll_until([&] { return audio->is_paused(); }, MixerAudio::idle_before_pause + 3s);
    ASSERT_TRUE(audio->is_paused());
    bool completed = false;
    audio->play("short")->set_on_complete([&] { completed = true; });
    EXPECT_FALSE(audio->is_paused());
    poll_until([&] { return completed; }, 5s);
    EXPECT_TRUE(completed);
}

TEST_F(MixerAudioTest, DeviceClosesWhileNothingPlaysAndACueOpensItAgain)
{
    bool completed = false;
    audio->play("short")->set_on_complete([&] { completed = true; });
    poll_until([&] { return !audio->is_open(); }, MixerAudio::idle_before_close + 3s);
    ASSERT_TRUE(completed);
    ASSERT_FALSE(audio->is_open());
    // Every cue stops all sounds before it plays: with the device closed there is nothing to halt.
    audio->stop_all();
    EXPECT_FALSE(audio->is_open());
    completed = false;
    auto again = audio->play("short");
    again->set_on_complete([&] { completed = true; });
    EXPECT_TRUE(audio->is_open());
    EXPECT_TRUE(again->is_playing());
    EXPECT_EQ(audio->playing_names(), std::vector<std::string> { "short" });
    poll_until([&] { return completed; }, 5s);
    EXPECT_TRUE(completed);
}

// Eight loud piano-like notes at once (a colouring swatch) and a loud cue over them: the mix stays under full scale.
TEST(MixerAudioMix, ManyLoudVoicesAtOnceNeverClip)
{
    TempDir temp;
    auto output = temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::map<std::string, std::filesystem::path> files;
    for (int i = 0; i < 8; ++i) {
        auto path = temp.path() / ("note" + std::to_string(i) + ".wav");
        TempDir::write(path, make_wav(0.4, 22000, 262 * std::pow(2.0, i / 12.0)));
        files["note" + std::to_string(i)] = path;
    }
    TempDir::write(temp.path() / "cue.wav", make_wav(0.3, 30000, 880));
    files["cue"] = temp.path() / "cue.wav";
    auto created = MixerAudio::create(files);
    ASSERT_FALSE(created.is_error()) << created.error();
    auto audio = created.release_value();
    audio->wait_until_loaded();
    std::vector<std::shared_ptr<SoundChannel>> playing;
    for (int i = 0; i < 8; ++i)
        playing.push_back(audio->play("note" + std::to_string(i)));
    std::this_thread::sleep_for(50ms);
    playing.push_back(audio->play("cue"));
    auto until = std::chrono::steady_clock::now() + 5s;
    while (std::any_of(playing.begin(), playing.end(), [](auto const& c) { return c->is_playing(); }) && std::chrono::steady_clock::now() < until) {
        audio->poll();
        std::this_thread::sleep_for(5ms);
    }
    audio.reset(); // closes the device: the file is complete
    auto bytes = TempDir::read(output);
    size_t clipped = 0;
    int largest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int sample = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8);
        clipped += sample >= 32767 || sample <= -32767 ? 1 : 0;
        largest = std::max(largest, std::abs(sample));
    }
    EXPECT_EQ(clipped, 0u);
    // The voices were mixed, loudly, not dropped: the mix comes near the headroom.
    EXPECT_GT(largest, 32768 * 0.4);
}

TEST_F(MixerAudioTest, OnlyOneMixerAtATime)
{
    EXPECT_TRUE(MixerAudio::create({}).is_error());
}

}
}
