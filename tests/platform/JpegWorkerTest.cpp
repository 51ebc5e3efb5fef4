// The JPEG worker: cancelled jobs leave its queue, the queue is bounded, and a picture asked for after a storm
// of cancelled ones is decoded without waiting for them.
#include "platform/desktop/JpegWorker.h"
#include "JpegSamples.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace sc {
namespace {

// Within every limit, yet a pass over four million pixels for each of its thirty scans.
std::string const& costly_picture()
{
    static std::string const bytes = make_many_scan_jpeg(2048, 2048, 30);
    return bytes;
}

TEST(JpegWorkerTest, CancelledJobsAreDroppedAndNeverReport)
{
    ASSERT_FALSE(costly_picture().empty());
    JpegWorker worker({});
    // A home and menu entry six times a second: each asks for a picture and cancels the one before.
    int reports = 0;
    uint64_t last = 0;
    for (int i = 0; i < 40; ++i) {
        if (last)
            worker.cancel(last);
        last = worker.decode(costly_picture(), [&](Result<Image>) { ++reports; });
        EXPECT_LE(worker.waiting_count(), 1u);
    }
    auto wanted = worker.decode(make_jpeg(64, 32), [&](Result<Image> image) {
        ++reports;
        ASSERT_FALSE(image.is_error()) << image.error();
        EXPECT_EQ(image.value().width, 64);
    });
    worker.cancel(last);
    worker.finish(wanted);
    EXPECT_EQ(reports, 1);
    // The one in progress when the first cancel came, perhaps the next, and the wanted one: not forty.
    EXPECT_LE(worker.started_count(), 3u);
    EXPECT_EQ(worker.pending_count(), 0u);
}

TEST(JpegWorkerTest, ACancellerOutlivesTheWorkerAndDropsItsJob)
{
    auto worker = std::make_unique<JpegWorker>(JpegLimits {});
    bool reported = false;
    std::vector<std::function<void()>> cancellers;
    for (int i = 0; i < 4; ++i)
        cancellers.push_back(worker->canceller(worker->decode(costly_picture(), [&](Result<Image>) { reported = true; })));
    for (auto& cancel : cancellers)
        cancel();
    EXPECT_EQ(worker->waiting_count(), 0u);
    auto small = worker->decode(make_jpeg(16, 16), [](Result<Image>) { });
    worker->finish(small);
    // The dropped jobs are forgotten at the deliveries, and none ran its report.
    for (int i = 0; i < 200 && worker->pending_count() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        worker->deliver();
    }
    EXPECT_EQ(worker->pending_count(), 0u);
    EXPECT_FALSE(reported);
    worker.reset();
    for (auto& cancel : cancellers)
        cancel();
}

TEST(JpegWorkerTest, TheQueueIsBoundedAndWhatDoesNotFitFailsAtOnce)
{
    JpegWorker worker({});
    std::vector<uint64_t> jobs;
    std::vector<std::string> errors;
    for (size_t i = 0; i < JpegWorker::max_waiting + 6; ++i)
        jobs.push_back(worker.decode(costly_picture(), [&errors](Result<Image> image) {
            if (image.is_error())
                errors.push_back(image.error());
        }));
    EXPECT_LE(worker.waiting_count(), JpegWorker::max_waiting);
    worker.deliver();
    // Every job beyond the bound fails in the next delivery, with a reason; at most one more may have started.
    ASSERT_GE(errors.size(), 5u);
    EXPECT_NE(errors.front().find("waiting"), std::string::npos) << errors.front();
    for (auto job : jobs)
        worker.cancel(job);
    EXPECT_EQ(worker.waiting_count(), 0u);
}

}
}
