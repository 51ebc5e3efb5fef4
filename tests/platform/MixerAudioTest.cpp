// SDL2_mixer audio on SDL's disk driver: completions arrive through poll(), stopped sounds stay silent.
#include "platform/desktop/MixerAudio.h"
#include "TempDir.h"
#include "ToneWav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <thread>
#include <tuple>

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
    EXPECT_TRUE(MixerAudio::create(MixerAudio::Setup {}).is_error());
}


// The device's life, as a table: every operation in every state the device can be in, on SDL's disk driver, whose
// output file decides what the device does (an unwritable folder: it cannot open; /dev/full: it opens, then its
// first writes fail and SDL reports it gone). The mixer's timers read a clock that the test moves forward, so the
// idle pause and close and the retry happen without waiting for them; the sounds themselves play in real time.
enum class DeviceCase { Open, Paused, ClosedAfterSilence, FailedToReopen, LostWhilePlaying, AbsentFromStart };
enum class Operation { Play, StopAll, Poll, PlayingNames, StartGain, Decode, Shutdown };

std::string name_of(DeviceCase c)
{
    char const* names[] = { "Open", "Paused", "ClosedAfterSilence", "FailedToReopen", "LostWhilePlaying", "AbsentFromStart" };
    return names[static_cast<int>(c)];
}
std::string name_of(Operation o)
{
    char const* names[] = { "Play", "StopAll", "Poll", "PlayingNames", "StartGain", "Decode", "Shutdown" };
    return names[static_cast<int>(o)];
}

void PrintTo(DeviceCase c, std::ostream* out) { *out << name_of(c); }
void PrintTo(Operation o, std::ostream* out) { *out << name_of(o); }

class MixerDeviceLife : public testing::TestWithParam<std::tuple<DeviceCase, Operation>> {
protected:
    TempDir temp;
    std::shared_ptr<std::atomic<int64_t>> skipped = std::make_shared<std::atomic<int64_t>>(0); // ns ahead of real time
    std::unique_ptr<MixerAudio> audio;
    // The voice the state left playing, if any (a silent one: its device failed or went away).
    std::shared_ptr<SoundChannel> pending;
    int pending_completions = 0;

    std::string good_output() const { return (temp.path() / "output.raw").string(); }
    static void output_to(std::string const& file) { setenv("SDL_DISKAUDIOFILE", file.c_str(), 1); }
    std::string unwritable() const { return (temp.path() / "no such folder" / "output.raw").string(); }

    void skip(std::chrono::milliseconds by) { *skipped += std::chrono::nanoseconds(by).count(); }

    void make(std::string const& output)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        output_to(output);
        auto offset = skipped;
        auto created = MixerAudio::create(MixerAudio::Setup {
            .files = { { "short", temp.path() / "short.wav" }, { "long", temp.path() / "long.wav" }, { "broken", temp.path() / "absent.wav" } },
            // What the content says; a decoded sound's own length wins.
            .durations = { { "short", 0.1 }, { "long", 1.0 }, { "broken", 1.0 } },
            .clock = [offset] { return std::chrono::steady_clock::now() + std::chrono::nanoseconds(offset->load()); },
        });
        ASSERT_FALSE(created.is_error()) << created.error();
        audio = created.release_value();
    }

    void SetUp() override
    {
        TempDir::write(temp.path() / "short.wav", make_wav(0.1));
        TempDir::write(temp.path() / "long.wav", make_wav(1.0));
    }
    void TearDown() override { audio.reset(); }

    void poll_for(std::chrono::milliseconds span, std::function<bool()> done = [] { return false; })
    {
        auto until = std::chrono::steady_clock::now() + span;
        while (!done() && std::chrono::steady_clock::now() < until) {
            audio->poll();
            std::this_thread::sleep_for(2ms);
        }
    }

    // Plays a sound and waits for its end; gives how long that took, or a negative time when it never came.
    double seconds_to_complete(std::string const& name)
    {
        bool completed = false;
        auto start = std::chrono::steady_clock::now();
        auto channel = audio->play(name);
        EXPECT_TRUE(channel->is_playing()) << name;
        channel->set_on_complete([&] { completed = true; });
        poll_for(5s, [&] { return completed; });
        if (!completed)
            return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void put_in(DeviceCase state)
    {
        switch (state) {
        case DeviceCase::Open:
            make(good_output());
            ASSERT_EQ(audio->device(), MixerAudio::Device::Open);
            break;
        case DeviceCase::Paused:
        case DeviceCase::ClosedAfterSilence:
        case DeviceCase::FailedToReopen:
            make(good_output());
            ASSERT_GT(seconds_to_complete("short"), 0);
            skip(state == DeviceCase::Paused ? MixerAudio::idle_before_pause : MixerAudio::idle_before_close);
            audio->poll();
            ASSERT_EQ(audio->device(), state == DeviceCase::Paused ? MixerAudio::Device::Paused : MixerAudio::Device::Closed);
            if (state == DeviceCase::FailedToReopen) {
                output_to(unwritable());
                pending = audio->play("long");
                ASSERT_EQ(audio->device(), MixerAudio::Device::Absent);
            }
            break;
        case DeviceCase::LostWhilePlaying:
            make("/dev/full");
            ASSERT_EQ(audio->device(), MixerAudio::Device::Open);
            pending = audio->play("long");
            poll_for(2s, [&] { return audio->device() == MixerAudio::Device::Lost; });
            ASSERT_EQ(audio->device(), MixerAudio::Device::Lost) << "SDL never reported the device gone";
            output_to(unwritable());
            break;
        case DeviceCase::AbsentFromStart:
            make(unwritable());
            ASSERT_EQ(audio->device(), MixerAudio::Device::Absent);
            EXPECT_NE(audio->device_error().find("cannot open"), std::string::npos) << audio->device_error();
            break;
        }
        if (pending)
            pending->set_on_complete([this] { ++pending_completions; });
    }
};

TEST_P(MixerDeviceLife, EveryOperationIsSafeAndTheAppKeepsItsTiming)
{
    auto [state, operation] = GetParam();
    auto began = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(put_in(state));
    bool silent = state == DeviceCase::FailedToReopen || state == DeviceCase::LostWhilePlaying || state == DeviceCase::AbsentFromStart;

    switch (operation) {
    case Operation::Play: {
        // A sound lasts its real length with or without a device: 0.1 s, reported through poll.
        double seconds = seconds_to_complete("short");
        EXPECT_GE(seconds, silent ? 0.095 : 0.05);
        EXPECT_LE(seconds, 1.0);
        EXPECT_FALSE(audio->play("broken")->is_playing());
        EXPECT_FALSE(audio->play("nothing")->is_playing());
        break;
    }
    case Operation::StopAll: {
        // The original fault: a cue stops everything first, on a device closed by silence.
        bool stopped_completed = false;
        audio->stop_all();
        auto first = audio->play("long");
        first->set_on_complete([&] { stopped_completed = true; });
        audio->stop_all();
        EXPECT_FALSE(first->is_playing());
        EXPECT_TRUE(audio->playing_names().empty());
        poll_for(1200ms);
        EXPECT_FALSE(stopped_completed);
        EXPECT_EQ(pending_completions, 0);
        EXPECT_GT(seconds_to_complete("short"), 0);
        break;
    }
    case Operation::Poll: {
        // The state's own voice ends once, at its length (1 s from its start), whatever became of the device.
        poll_for(pending ? 3s : 300ms, [&] { return pending_completions > 0; });
        if (pending) {
            EXPECT_EQ(pending_completions, 1);
            double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            EXPECT_GE(since, 0.95);
        }
        poll_for(100ms);
        EXPECT_EQ(pending_completions, pending ? 1 : 0);
        break;
    }
    case Operation::PlayingNames: {
        std::vector<std::string> expected;
        if (pending)
            expected.push_back("long");
        audio->play("long");
        audio->play("short");
        expected.insert(expected.end(), { "long", "short" });
        EXPECT_EQ(audio->playing_names(), expected);
        poll_for(300ms);
        expected.pop_back();
        EXPECT_EQ(audio->playing_names(), expected);
        break;
    }
    case Operation::StartGain: {
        audio->set_start_gain(0.25);
        EXPECT_GT(seconds_to_complete("short"), 0);
        audio->set_start_gain(0);
        EXPECT_GT(seconds_to_complete("short"), 0); // silent, yet its whole length
        EXPECT_GT(audio->shared_gain(), 0);
        EXPECT_LE(audio->shared_gain(), 1);
        break;
    }
    case Operation::Decode: {
        size_t before = audio->decoded_count();
        audio->wait_until_loaded(); // never waits for a device that is not there
        EXPECT_EQ(audio->decoded_count(), silent ? before : 2u);
        // A sound that could not be decoded for want of a device is not marked broken.
        EXPECT_EQ(audio->load_errors().size(), 1u);
        break;
    }
    case Operation::Shutdown:
        audio.reset();
        // A new mixer can be made after any end.
        make(good_output());
        EXPECT_GT(seconds_to_complete("short"), 0);
        return;
    }

    // A device that comes back is used again: the next sound after the retry pause plays on it.
    output_to(good_output());
    skip(MixerAudio::retry_open_after);
    EXPECT_GT(seconds_to_complete("short"), 0);
    EXPECT_EQ(audio->device(), MixerAudio::Device::Open);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerDeviceLife,
    testing::Combine(testing::Values(DeviceCase::Open, DeviceCase::Paused, DeviceCase::ClosedAfterSilence, DeviceCase::FailedToReopen,
                         DeviceCase::LostWhilePlaying, DeviceCase::AbsentFromStart),
        testing::Values(Operation::Play, Operation::StopAll, Operation::Poll, Operation::PlayingNames, Operation::StartGain,
            Operation::Decode, Operation::Shutdown)),
    [](auto const& info) { return name_of(std::get<0>(info.param)) + "_" + name_of(std::get<1>(info.param)); });

}
}
