// The JPEG worker thread and the hand-over of its results.
#include "platform/desktop/JpegWorker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace sc {

// Decodes JPEGs one at a time on a detached thread and hands the results back on the caller's
// thread. decode() files the callback in m_done and queues the bytes, run() decodes and appends to
// results, and deliver() matches results to callbacks by job number. The mutex guards what both
// threads change; m_done is used without it, so it belongs to the caller's thread alone.
struct JpegWorker::Shared {
    JpegLimits limits;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::pair<uint64_t, std::string>> queue;
    // A finished job's picture, or nothing for a job that was cancelled (delivered only to forget its `done`).
    std::vector<std::pair<uint64_t, std::optional<Result<Image>>>> results;
    std::optional<uint64_t> decoding;
    std::set<uint64_t> cancelled;
    uint64_t started { 0 };
    bool stopping { false };

    // Takes a waiting job out of the queue, or marks the one in progress; either way its end is a bare result.
    void cancel(uint64_t job)
    {
        std::lock_guard lock(mutex);
        auto waiting = std::find_if(queue.begin(), queue.end(), [job](auto const& entry) { return entry.first == job; });
        if (waiting != queue.end()) {
            queue.erase(waiting);
            results.emplace_back(job, std::nullopt);
            finished.notify_all();
        } else if (decoding == job) {
            // Marked only while it is decoding, so run() takes the mark out again when that decode
            // ends.
            cancelled.insert(job);
        }
    }
};

namespace {

void run(std::shared_ptr<JpegWorker::Shared> shared)
{
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->stopping)
            return;
        auto [job, bytes] = std::move(shared->queue.front());
        shared->queue.pop_front();
        shared->decoding = job;
        ++shared->started;
        // Decoding runs unlocked, so the caller can queue, cancel or deliver meanwhile; the bytes
        // were moved out of the queue first.
        lock.unlock();
        auto image = decode_jpeg(bytes, shared->limits);
        std::string().swap(bytes);
        lock.lock();
        shared->decoding.reset();
        if (shared->cancelled.erase(job))
            shared->results.emplace_back(job, std::nullopt);
        else
            shared->results.emplace_back(job, std::move(image));
        shared->finished.notify_all();
    }
}

}

JpegWorker::JpegWorker(JpegLimits limits)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->limits = limits;
    // The thread shares the state, so it may outlive this object: it is detached, never joined.
    std::thread(run, m_shared).detach();
}

JpegWorker::~JpegWorker()
{
    std::lock_guard lock(m_shared->mutex);
    // The thread sees this at its next wait, after any decode in progress; its own shared_ptr
    // keeps the state alive until then.
    m_shared->stopping = true;
    m_shared->queue.clear();
    m_shared->wake.notify_all();
}

uint64_t JpegWorker::decode(std::string bytes, Done done)
{
    uint64_t job = m_next_job++;
    m_done[job] = std::move(done);
    std::lock_guard lock(m_shared->mutex);
    // The job being decoded has already left the queue: with one decoding and 8 waiting, the next
    // is refused. The refusal travels as a result, so `done` runs in deliver(), not inside this
    // call.
    if (m_shared->queue.size() >= max_waiting) {
        m_shared->results.emplace_back(job, Error { "cannot decode JPEG: " + std::to_string(max_waiting) + " pictures are already waiting" });
        m_shared->finished.notify_all();
        return job;
    }
    m_shared->queue.emplace_back(job, std::move(bytes));
    m_shared->wake.notify_one();
    return job;
}

void JpegWorker::cancel(uint64_t job)
{
    if (m_done.erase(job))
        m_shared->cancel(job);
}

std::function<void()> JpegWorker::canceller(uint64_t job) const
{
    // Leaves m_done alone: a job cancelled this way stays pending until deliver() meets its empty
    // result.
    return [shared = std::weak_ptr<Shared>(m_shared), job] {
        if (auto alive = shared.lock())
            alive->cancel(job);
    };
}

void JpegWorker::deliver()
{
    std::vector<std::pair<uint64_t, std::optional<Result<Image>>>> results;
    {
        std::lock_guard lock(m_shared->mutex);
        // Swapped out so that callbacks run without the mutex, which decode() or cancel() called
        // from them would lock again.
        results.swap(m_shared->results);
    }
    for (auto& [job, image] : results) {
        auto it = m_done.find(job);
        if (it == m_done.end())
            continue;
        auto done = std::move(it->second);
        // Erased before the call, so `done` already finds its job finished.
        m_done.erase(it);
        if (image)
            done(std::move(*image));
    }
}

bool JpegWorker::is_finished(uint64_t job) const { return !m_done.contains(job); }

void JpegWorker::finish(uint64_t job)
{
    if (is_finished(job))
        return;
    {
        std::unique_lock lock(m_shared->mutex);
        // Any job's end wakes this, hence the search by number; deliver() then runs the other
        // finished callbacks too.
        m_shared->finished.wait(lock, [&] {
            for (auto const& [done, image] : m_shared->results)
                if (done == job)
                    return true;
            return false;
        });
    }
    deliver();
}

size_t JpegWorker::waiting_count() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->queue.size();
}

uint64_t JpegWorker::started_count() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->started;
}

}
