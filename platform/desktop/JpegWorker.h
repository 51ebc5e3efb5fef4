// Decoding JPEG pictures on a worker thread: the app's thread hands bytes over and takes the results back in
// deliver(), called from its poll, so no tick ever waits for a decoder. A cancelled job leaves the queue at once,
// and the queue is bounded, so pictures asked for faster than they decode never pile up.
#pragma once

#include "engine/Image.h"
#include "engine/Result.h"
#include "platform/desktop/Jpeg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sc {

class JpegWorker {
public:
    using Done = std::function<void(Result<Image>)>;

    // Jobs waiting beyond this many (not counting the one being decoded) are refused with an error.
    static constexpr size_t max_waiting = 8;

    explicit JpegWorker(JpegLimits limits);
    // Never waits for a decode in progress: the thread finishes it on its own and drops the result.
    ~JpegWorker();
    JpegWorker(JpegWorker const&) = delete;
    JpegWorker& operator=(JpegWorker const&) = delete;

    // Queues a decode; `done` runs in a later deliver() on the caller's thread. Returns the job's number.
    uint64_t decode(std::string bytes, Done done);
    // Drops a job: its `done` never runs, a waiting job leaves the queue, and a decode in progress is thrown away
    // when it ends. Unknown or finished jobs are ignored.
    void cancel(uint64_t job);
    // The same, as a call that stays safe to make after this worker is gone.
    std::function<void()> canceller(uint64_t job) const;
    // Runs `done` for every job finished by now.
    void deliver();
    // Waits (for at most the decoder's bounded time) until the job has finished, then delivers it.
    void finish(uint64_t job);
    bool is_finished(uint64_t job) const;
    size_t pending_count() const { return m_done.size(); }
    // Jobs queued and not started, and decodes started since the worker began (for tests and measurements).
    size_t waiting_count() const;
    uint64_t started_count() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::map<uint64_t, Done> m_done;
    uint64_t m_next_job { 1 };
};

}
