// The JPEG worker thread and the hand-over of its results.
#include "platform/desktop/JpegWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sc {

struct JpegWorker::Shared {
    JpegLimits limits;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::pair<uint64_t, std::string>> queue;
    std::vector<std::pair<uint64_t, Result<Image>>> results;
    bool stopping { false };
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
        lock.unlock();
        auto image = decode_jpeg(bytes, shared->limits);
        lock.lock();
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
    m_shared->stopping = true;
    m_shared->queue.clear();
    m_shared->wake.notify_all();
}

uint64_t JpegWorker::decode(std::string bytes, Done done)
{
    uint64_t job = m_next_job++;
    m_done[job] = std::move(done);
    std::lock_guard lock(m_shared->mutex);
    m_shared->queue.emplace_back(job, std::move(bytes));
    m_shared->wake.notify_one();
    return job;
}

void JpegWorker::deliver()
{
    std::vector<std::pair<uint64_t, Result<Image>>> results;
    {
        std::lock_guard lock(m_shared->mutex);
        results.swap(m_shared->results);
    }
    for (auto& [job, image] : results) {
        auto it = m_done.find(job);
        if (it == m_done.end())
            continue;
        auto done = std::move(it->second);
        m_done.erase(it);
        done(std::move(image));
    }
}

bool JpegWorker::is_finished(uint64_t job) const { return !m_done.contains(job); }

void JpegWorker::finish(uint64_t job)
{
    if (is_finished(job))
        return;
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->finished.wait(lock, [&] {
            for (auto const& [done, image] : m_shared->results)
                if (done == job)
                    return true;
            return false;
        });
    }
    deliver();
}

}
