/*
 * Lets worker threads run only in turns that the frame loop grants. Add queues a worker, Begin
 * blocks its thread until its state changes, and RunBetweenFrames starts the due workers and waits
 * until each has ended or parked. All states are guarded by one mutex and every change is
 * announced on one condition variable. A worker that has been added must reach End, or
 * RunBetweenFrames does not return.
 */
#include "host/clock/HeldWork.h"

#include <algorithm>
#include <chrono>

namespace host
{
struct HeldWorkers::Worker
{
    enum State
    {
        kWaitingForTurn,
        kRunning,
        kParked, // waits for the clock to pass `parkedAfter`
        kEnded,
    };
    State state = kWaitingForTurn;
    // Has a meaning only while the state is kParked.
    uint32_t parkedAfter = 0;
};

namespace
{
// The held worker the calling thread is, and whose list it is on.
thread_local std::shared_ptr<HeldWorkers::Worker> t_worker;
thread_local const HeldWorkers* t_owner = nullptr;

constexpr std::chrono::milliseconds kWaitStep(10);
}

std::shared_ptr<HeldWorkers::Worker> HeldWorkers::Add()
{
    auto worker = std::make_shared<Worker>();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Listed before its thread reaches Begin, so the frame loop counts the worker however late the
    // thread starts.
    m_workers.push_back(worker);
    return worker;
}

void HeldWorkers::Begin(const std::shared_ptr<Worker>& worker)
{
    t_worker = worker;
    t_owner = this;
    std::unique_lock<std::mutex> lock(m_mutex);
    // If the turn was granted before the thread got here, the wait ends at once.
    m_changed.wait(lock, [&] { return worker->state != Worker::kWaitingForTurn; });
}

void HeldWorkers::End()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (t_worker)
            t_worker->state = Worker::kEnded;
    }
    m_changed.notify_all();
    t_worker.reset();
    t_owner = nullptr;
}

void HeldWorkers::Release(const std::shared_ptr<Worker>& worker)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only a worker that has not started is affected; a parked one still waits for the clock.
        if (worker->state == Worker::kWaitingForTurn)
            worker->state = Worker::kRunning;
    }
    m_changed.notify_all();
}

bool HeldWorkers::HasEnded(const std::shared_ptr<Worker>& worker)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return worker->state == Worker::kEnded;
}

bool HeldWorkers::RunBetweenFrames(uint32_t retraces, const std::function<void()>& whileWaiting)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto due = [retraces](const std::shared_ptr<Worker>& w) {
        // The count must be strictly greater: a worker parked after 7 is due at 8.
        return w->state == Worker::kWaitingForTurn || (w->state == Worker::kParked && retraces > w->parkedAfter);
    };
    auto running = [this] {
        return std::any_of(m_workers.begin(), m_workers.end(),
                           [](const std::shared_ptr<Worker>& w) { return w->state == Worker::kRunning; });
    };
    // A worker may start another one: that one has its turn between the same frames.
    do
    {
        for (const std::shared_ptr<Worker>& worker : m_workers)
            if (due(worker))
                worker->state = Worker::kRunning;
        m_changed.notify_all();
        while (running())
        {
            if (m_changed.wait_for(lock, kWaitStep, [&] { return !running(); }))
                break;
            if (whileWaiting)
            {
                // Unlocked so that workers can end or park, and the callback can use this object,
                // while it runs.
                lock.unlock();
                whileWaiting();
                lock.lock();
            }
        }
    } while (std::any_of(m_workers.begin(), m_workers.end(), due));
    m_workers.erase(std::remove_if(m_workers.begin(), m_workers.end(),
                                   [](const std::shared_ptr<Worker>& w) { return w->state == Worker::kEnded; }),
                    m_workers.end());
    // Nothing is running or due at this point, so what is left is parked at a count not yet
    // passed.
    return !m_workers.empty();
}

bool HeldWorkers::ParkUntilAfter(uint32_t retraces)
{
    if (!t_worker || t_owner != this)
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    t_worker->state = Worker::kParked;
    t_worker->parkedAfter = retraces;
    // Wakes the frame loop, which may be waiting for this worker to stop running.
    m_changed.notify_all();
    m_changed.wait(lock, [] { return t_worker->state == Worker::kRunning; });
    return true;
}
}
