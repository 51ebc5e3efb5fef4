// The table-served http: progress on the first poll, completion on the next, failures, cancellation.
#include "tests/support/ScriptedHttp.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Drives the scripted http by hand: fetch only queues a request, and each poll moves the queued
// ones on. The recorder writes every callback as a tagged line into one list, so a test compares
// both what was reported and in which order across requests.
struct Recorder {
    std::vector<std::string> events;
    // The callbacks keep a pointer to this recorder, so it must stay in place while they can still
    // run; the tag is copied.
    HttpCallbacks callbacks(std::string const& tag)
    {
        return {
            [this, tag](uint64_t loaded, uint64_t total) {
                events.push_back(tag + " progress " + std::to_string(loaded) + "/" + std::to_string(total));
            },
            [this, tag](std::string body) { events.push_back(tag + " complete " + body); },
            [this, tag](std::string message) { events.push_back(tag + " error " + message); },
        };
    }
};

TEST(ScriptedHttpTest, ReportsProgressThenCompletionOnConsecutivePolls)
{
    ScriptedHttp http({ { "a", std::string("hello") }, { "b", HttpFailure { "busy" } } });
    Recorder recorder;
    auto a = http.fetch("a", recorder.callbacks("a"));
    auto b = http.fetch("b", recorder.callbacks("b"));
    auto c = http.fetch("c", recorder.callbacks("c"));
    EXPECT_TRUE(recorder.events.empty());
    http.poll();
    // Only a success needs two polls: the scripted failure and the unknown address both end on the
    // first. 5/5 is the length of "hello".
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "a progress 5/5", "b error busy", "c error not found: c" }));
    http.poll();
    EXPECT_EQ(recorder.events.back(), "a complete hello");
    http.poll();
    EXPECT_EQ(recorder.events.size(), 4u);
    // Failed and unknown addresses are listed too, in the order they were fetched.
    EXPECT_EQ(http.take_fetched(), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(http.pending_count(), 0u);
}

TEST(ScriptedHttpTest, CancelledOrDroppedRequestsStaySilent)
{
    ScriptedHttp http({ { "a", std::string("hello") } });
    Recorder recorder;
    auto cancelled = http.fetch("a", recorder.callbacks("cancelled"));
    (void)http.fetch("a", recorder.callbacks("dropped"));
    http.poll();
    // The second request's handle was discarded at once, which alone silences it; the first is
    // kept in a variable and so gets as far as its progress.
    EXPECT_EQ(recorder.events, std::vector<std::string> { "cancelled progress 5/5" });
    cancelled->cancel();
    http.poll();
    http.poll();
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST(ScriptedHttpTest, HandlersCanStartAndCancelFetches)
{
    ScriptedHttp http({ { "a", std::string("1") }, { "b", std::string("2") } });
    Recorder recorder;
    std::shared_ptr<HttpRequest> restarted;
    std::shared_ptr<HttpRequest> other;
    HttpCallbacks first = recorder.callbacks("a");
    // Cancels a fetch that is due later in the same poll, and starts one that waits for the next poll.
    first.on_progress = [&](uint64_t, uint64_t) {
        // `other` is still null when this lambda is written. That works because it is captured by
        // reference and fetch reports nothing itself, so the handler first runs in poll, after the
        // assignment.
        other->cancel();
        restarted = http.fetch("a", recorder.callbacks("again"));
    };
    auto a = http.fetch("a", first);
    other = http.fetch("b", recorder.callbacks("b"));
    http.poll();
    http.poll();
    http.poll();
    // The first poll cancels b and starts "again", the second completes a and brings the progress
    // of "again", the third completes it. The replaced on_progress records nothing, so a has no
    // progress line.
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "a complete 1", "again progress 1/1", "again complete 1" }));
}

TEST(ScriptedHttpTest, ServesPicturesAndRefusesTextsAsPictures)
{
    ScriptedHttp http({ { "t", std::string("some text") } });
    auto picture = std::make_shared<Image const>(Image { 2, 1, { 0xff0000ffu, 0xffff0000u } });
    // 10240 is the size that progress reports, independent of the two pixels.
    http.set_image("p", picture, 10240);
    std::vector<std::string> events;
    auto callbacks = [&](std::string tag) {
        return ImageCallbacks {
            [&events, tag](uint64_t loaded, uint64_t total) {
                events.push_back(tag + " progress " + std::to_string(loaded) + "/" + std::to_string(total));
            },
            [&events, tag](ImageRef image) { events.push_back(tag + " image " + std::to_string(image->width)); },
            [&events, tag](std::string message) { events.push_back(tag + " error " + message); },
        };
    };
    auto p = http.fetch_image("p", callbacks("p"));
    auto t = http.fetch_image("t", callbacks("t"));
    auto u = http.fetch_image("u", callbacks("u"));
    http.poll();
    http.poll();
    // A text asked for as a picture first reports its 9 bytes and is refused only on completion,
    // while an unknown address fails on the first poll.
    EXPECT_EQ(events, (std::vector<std::string> { "p progress 10240/10240", "t progress 9/9", "u error not found: u",
                          "p image 2", "t error t: not a JPEG picture" }));
}

TEST(ScriptedHttpTest, ScriptedProgressAndDelayShapeTheOrderOfReports)
{
    ScriptedHttp http({ { "slow", std::string("late") }, { "bad", HttpFailure { "busy" } } });
    // These replace the single full-size report, so no "4/4" for the body "late" appears.
    http.set_progress_reports("slow", { { 1023, 10240 }, { 1536, 10240 } });
    // Without the delay this failure would come on the first poll, ahead of the completion of
    // "slow"; with it, it comes last.
    http.set_delay("bad", 3);
    Recorder recorder;
    auto slow = http.fetch("slow", recorder.callbacks("slow"));
    auto bad = http.fetch("bad", recorder.callbacks("bad"));
    for (int i = 0; i < 4; ++i)
        http.poll();
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "slow progress 1023/10240", "slow progress 1536/10240",
                                   "slow complete late", "bad error busy" }));
}

}
}
