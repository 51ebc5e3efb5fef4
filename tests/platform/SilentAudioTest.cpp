// The virtual-clock audio: completion timing and the rules for stopped sounds.
#include "platform/headless/RecordingAudio.h"
#include "platform/simulated/SilentAudio.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Checks sounds that are timed by counting poll() calls, thirty to the second, instead of by a
// real clock. The fixture holds four sounds of known length; play_recorded starts one and appends
// its name to reports on completion, and polls advances the clock, so a test can compare both
// after an exact number of polls. Completion and stopping both turn is_playing false, but only
// completion reaches reports and has_completed.
class RecordingAudioTest : public testing::Test {
protected:
    RecordingAudio audio { { { "voice", 0.8 }, { "click", 0.15 }, { "tiny", 0.001 }, { "piano", 1.0 } } };
    std::vector<std::string> reports;

    std::shared_ptr<SoundChannel> play_recorded(std::string const& name)
    {
        // The handler is attached after play returns, which works because completion comes from a
        // later poll. An unknown name must still yield a channel, since it is dereferenced here.
        auto channel = audio.play(name);
        channel->set_on_complete([this, name] { reports.push_back(name); });
        return channel;
    }
    void polls(int count)
    {
        for (int i = 0; i < count; ++i)
            audio.poll();
    }
};

TEST_F(RecordingAudioTest, SoundCompletesOnItsLastTickOnlyOnce)
{
    auto voice = play_recorded("voice");
    polls(23);
    EXPECT_TRUE(voice->is_playing());
    EXPECT_TRUE(reports.empty());
    polls(1);
    EXPECT_FALSE(voice->is_playing());
    EXPECT_TRUE(voice->has_completed());
    EXPECT_EQ(reports, std::vector<std::string> { "voice" });
    polls(30);
    EXPECT_EQ(reports.size(), 1u);
}

// The length times 30, rounded up: 0.8 s gives 24, and 0.001 s gives 0.03, which becomes 1. An
// unknown name gives 0.
TEST_F(RecordingAudioTest, TicksAreRoundedUpWithAtLeastOne)
{
    EXPECT_EQ(audio.ticks_of("voice"), 24);
    EXPECT_EQ(audio.ticks_of("click"), 5); // 4.5 ticks
    EXPECT_EQ(audio.ticks_of("tiny"), 1);
    EXPECT_EQ(audio.ticks_of("piano"), 30);
    EXPECT_EQ(audio.ticks_of("nothing"), 0);
}

TEST_F(RecordingAudioTest, StoppedSoundNeverCompletes)
{
    auto voice = play_recorded("voice");
    polls(10);
    audio.stop_all();
    EXPECT_FALSE(voice->is_playing());
    polls(60);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(voice->has_completed());
}

TEST_F(RecordingAudioTest, TwoPlaysOfOneSoundAreSeparateChannels)
{
    auto first = play_recorded("click");
    polls(2);
    auto second = play_recorded("click");
    EXPECT_EQ(audio.playing_names(), (std::vector<std::string> { "click", "click" }));
    // The first click has now had 2 + 3 = 5 polls and ends; the second has had 3 and needs two
    // more.
    polls(3);
    EXPECT_FALSE(first->is_playing());
    EXPECT_TRUE(second->is_playing());
    EXPECT_EQ(reports.size(), 1u);
    polls(2);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(audio.playing_names().empty());
}

TEST_F(RecordingAudioTest, StopAllStopsEverythingAndLaterPlaysStillComplete)
{
    play_recorded("voice");
    play_recorded("piano");
    audio.stop_all();
    EXPECT_TRUE(audio.playing_names().empty());
    play_recorded("click");
    // Thirty polls would also have finished the voice (24) and the piano (30), so a lone click
    // shows that both stayed stopped.
    polls(30);
    EXPECT_EQ(reports, std::vector<std::string> { "click" });
}

TEST_F(RecordingAudioTest, StopAllInsideAHandlerSilencesSoundsEndingInTheSamePoll)
{
    auto first = audio.play("click");
    auto second = play_recorded("click");
    // Both clicks are due on the fifth poll. The first one's handler runs earlier and stops the
    // second before it can report.
    first->set_on_complete([this] { audio.stop_all(); });
    polls(5);
    EXPECT_FALSE(second->is_playing());
    EXPECT_TRUE(reports.empty());
}

TEST_F(RecordingAudioTest, SoundStartedInAHandlerRunsItsFullLength)
{
    auto first = audio.play("click");
    std::shared_ptr<SoundChannel> next;
    first->set_on_complete([&] { next = play_recorded("click"); });
    polls(5);
    ASSERT_TRUE(next);
    // The new click began during the fifth poll, which does not count towards its own length: four
    // more leave it playing and the next one ends it.
    polls(4);
    EXPECT_TRUE(next->is_playing());
    polls(1);
    EXPECT_EQ(reports, std::vector<std::string> { "click" });
}

TEST_F(RecordingAudioTest, UnknownSoundIsNotPlayingAndNeverCompletes)
{
    auto missing = play_recorded("missing");
    EXPECT_FALSE(missing->is_playing());
    polls(100);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(audio.take_started().empty());
}

TEST_F(RecordingAudioTest, StartedNamesAreTakenOnce)
{
    audio.play("click");
    audio.play("missing");
    audio.play("voice");
    EXPECT_EQ(audio.take_started(), (std::vector<std::string> { "click", "voice" }));
    EXPECT_TRUE(audio.take_started().empty());
}

TEST(SilentAudioTest, TimesSoundsOnTheVirtualClock)
{
    SilentAudio audio({ { "voice", 0.8 } });
    bool completed = false;
    auto voice = audio.play("voice");
    voice->set_on_complete([&] { completed = true; });
    for (int i = 0; i < 24; ++i)
        audio.poll();
    EXPECT_TRUE(completed);
}

}
}
