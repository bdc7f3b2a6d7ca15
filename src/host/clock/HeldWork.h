#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace host
{
// Under the virtual clock the loads the frame loop waits for hold the clock, so that a run's screens and frames
// come out the same whatever the machine's speed. A held worker does its work between frames: it starts when the
// frame loop next runs the held work, or at once when a thread waits for it, and the frame loop goes on only once
// every started worker has finished or waits for the clock to move on (a drive that stays busy for a while).
class HeldWorkers
{
public:
    struct Worker;

    // The creator's side, before the worker's thread runs.
    std::shared_ptr<Worker> Add();
    // On the worker's thread, around its work: Begin waits for the worker's turn.
    void Begin(const std::shared_ptr<Worker>& worker);
    void End();
    // A thread waits for this worker to end: it starts now.
    void Release(const std::shared_ptr<Worker>& worker);
    bool HasEnded(const std::shared_ptr<Worker>& worker);

    // The frame loop, between frames (the clock stands at `retraces`): starts the workers that wait for their turn
    // and those whose wait for the clock is over, and returns once none of them runs. `whileWaiting` runs every few
    // milliseconds meanwhile. True when some worker still waits for the clock.
    bool RunBetweenFrames(uint32_t retraces, const std::function<void()>& whileWaiting);

    // On a worker's thread: it waits for the clock to pass `retraces`, until the frame loop runs it again. False,
    // at once, on a thread that is no held worker.
    bool ParkUntilAfter(uint32_t retraces);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<Worker>> m_workers;
};
}
