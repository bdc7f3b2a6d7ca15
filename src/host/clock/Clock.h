#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "host/clock/HeldWork.h"

namespace host
{
enum class ClockMode
{
    kReal,    // paced by the display
    kVirtual, // each retrace advances exactly one field; runs as fast as the machine can
};

// The retrace counter and the time base.
class ClockService
{
public:
    // `frameCap`: frames a second at most (0: a frame every retrace). A frame then waits for the first retrace a
    // frame of the cap after the last one; under the virtual clock it moves the clock on by the fields between.
    ClockService(ClockMode mode, int retracesPerSecond, int frameCap = 0);

    ClockMode Mode() const { return m_mode; }
    bool IsVirtual() const { return m_mode == ClockMode::kVirtual; }
    int RetracesPerSecond() const { return m_retracesPerSecond; }
    uint64_t FieldMicroseconds() const;

    // Time since the clock started.
    uint64_t Microseconds() const;
    uint32_t RetraceCount() const;
    // Blocks until the next vertical retrace (under the virtual clock: advances to it), or the frame cap's.
    void WaitForRetrace();
    // For a thread that paces polling by the display (a busy drive): returns once the clock has moved on since this
    // thread's last call; the first call waits for the next retrace. On the frame loop's own thread this is
    // WaitForRetrace. Otherwise it never moves the virtual clock while loads hold it: the thread waits for the frame
    // loop, which moves the clock on itself only while it waits for this very thread.
    void AwaitRetrace();

    // Virtual clock only: moves time on without a retrace (tests).
    void AdvanceMicroseconds(uint64_t micros);

    // Runs after every retrace wait of the frame loop's thread (the os service pumps window events and counts the
    // frame here).
    void SetRetraceListener(std::function<void()> listener) { m_retraceListener = std::move(listener); }
    // Runs every few milliseconds while the frame loop's thread waits for held work (window events).
    void SetWaitListener(std::function<void()> listener) { m_waitListener = std::move(listener); }

    // The thread the clock was started on runs the frame loop.
    bool IsFrameLoopThread() const { return std::this_thread::get_id() == m_frameLoopThread; }

    // Under the virtual clock the loads the frame loop waits for can hold the clock (HeldWork.h): the programs turn
    // it on, so their runs repeat exactly on any machine.
    void SetLoadsHoldClock(bool hold) { m_loadsHold = hold; }
    bool LoadsHoldClock() const { return IsVirtual() && m_loadsHold; }
    HeldWorkers& Held() { return m_held; }
    // The frame loop between frames: the held work runs.
    void RunHeldWork();
    // The frame loop waits for a held worker to end, or yields while it polls for workers. While all that is left
    // waits for the clock, the clock moves on a field at a time, as the set's retraces would go on.
    void WaitForHeldWorker(const std::shared_ptr<HeldWorkers::Worker>& worker);
    void YieldToHeldWork();

private:
    uint64_t RetraceNanos(uint64_t retrace) const;
    uint32_t FieldsPerFrame() const;
    void SleepUntilRetrace(uint64_t retrace) const;

    ClockMode m_mode;
    int m_retracesPerSecond;
    int m_frameCap;
    uint64_t m_startNanos;
    std::thread::id m_frameLoopThread;
    std::atomic<uint64_t> m_virtualMicros{0}; // moved on by hand, beside the retraces
    std::atomic<uint32_t> m_virtualRetraces{0};
    std::atomic<uint64_t> m_lastFrameRetrace{0}; // real clock: the retrace the last capped frame was shown on
    std::function<void()> m_retraceListener;
    std::function<void()> m_waitListener;
    bool m_loadsHold = false;
    HeldWorkers m_held;
};

// Clock seconds written as text ("2.5") in microseconds; false unless a plain number from 0 to a day (far beyond any
// run, which also keeps the conversion in range).
bool ParseClockSeconds(const std::string& text, uint64_t& micros);

ClockService& Clock();
void StartClock(std::unique_ptr<ClockService> clock);
void StopClock();
bool ClockStarted();
}
