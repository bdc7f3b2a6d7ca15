/*
 * Keeps time as a count of display retraces, taken either from the steady clock or from counters
 * that move only when told to. The frame loop's thread waits in WaitForRetrace, while other
 * polling threads go through AwaitRetrace, which can park a held worker until the count has
 * passed. The held-work methods hand the current count to HeldWorkers and move the virtual clock
 * on a field when the remaining workers wait for it. Two small parsers for timed settings stand at
 * the end.
 */
#include "host/clock/Clock.h"
#include "host/clock/TimedSettingItems.h"

#include "host/ServiceSlot.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace host
{
namespace
{
ServiceSlot<ClockService> s_clock;

uint64_t SteadyNanos()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The retrace count a polling thread last saw the clock at (AwaitRetrace).
struct SeenRetrace
{
    const ClockService* clock = nullptr;
    uint32_t retraces = 0;
};
// One record per thread, so each polling thread measures against its own last poll; the clock
// pointer keeps a count from one clock from being used with another.
thread_local SeenRetrace t_seen;
}

// Must be built on the frame loop's thread, whose id is recorded here.
ClockService::ClockService(ClockMode mode, int retracesPerSecond, int frameCap)
    : m_mode(mode), m_retracesPerSecond(retracesPerSecond), m_frameCap(frameCap), m_startNanos(SteadyNanos()),
      m_frameLoopThread(std::this_thread::get_id())
{
}

uint64_t ClockService::FieldMicroseconds() const { return 1000000ull / static_cast<uint64_t>(m_retracesPerSecond); }

uint64_t ClockService::Microseconds() const
{
    if (IsVirtual())
    {
        // Whole fields from the retrace count, so the fraction of a microsecond per field never drifts.
        uint64_t fields = m_virtualRetraces.load() * 1000000ull / static_cast<uint64_t>(m_retracesPerSecond);
        return fields + m_virtualMicros.load();
    }
    return (SteadyNanos() - m_startNanos) / 1000ull;
}

uint32_t ClockService::RetraceCount() const
{
    if (IsVirtual())
        return m_virtualRetraces.load();
    return static_cast<uint32_t>((SteadyNanos() - m_startNanos) * m_retracesPerSecond / 1000000000ull);
}

uint64_t ClockService::RetraceNanos(uint64_t retrace) const
{
    return m_startNanos + retrace * 1000000000ull / static_cast<uint64_t>(m_retracesPerSecond);
}

uint32_t ClockService::FieldsPerFrame() const
{
    // Rounded up so the rate never exceeds the cap: 60 retraces with a cap of 25 give 84 / 25 = 3
    // fields, or 20 frames a second.
    if (m_frameCap <= 0 || m_frameCap >= m_retracesPerSecond)
        return 1;
    return static_cast<uint32_t>((m_retracesPerSecond + m_frameCap - 1) / m_frameCap);
}

void ClockService::SleepUntilRetrace(uint64_t retrace) const
{
    uint64_t due = RetraceNanos(retrace);
    uint64_t now = SteadyNanos();
    if (due > now)
        std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
}

void ClockService::WaitForRetrace()
{
    if (IsVirtual())
        m_virtualRetraces += FieldsPerFrame();
    else
    {
        uint64_t next = static_cast<uint64_t>(RetraceCount()) + 1;
        // With 2 fields a frame and the last frame on retrace 10, a call at 10 waits for 12; a
        // late call at 15 takes 16 and does not try to catch up.
        uint64_t capped = m_lastFrameRetrace.load() + FieldsPerFrame();
        if (capped > next)
            next = capped;
        SleepUntilRetrace(next);
        m_lastFrameRetrace = next;
    }
    if (m_retraceListener && IsFrameLoopThread())
        m_retraceListener();
}

void ClockService::AwaitRetrace()
{
    if (IsFrameLoopThread())
    {
        WaitForRetrace();
        return;
    }
    if (!IsVirtual())
    {
        SleepUntilRetrace(static_cast<uint64_t>(RetraceCount()) + 1);
        return;
    }
    const uint32_t now = RetraceCount();
    // The clock moved on since the last poll (this thread draws frames of its own, say): no waiting.
    if (t_seen.clock == this && t_seen.retraces != now)
    {
        t_seen.retraces = now;
        return;
    }
    // Without held work no frame loop is waited for: the poll moves the clock a field itself.
    if (!LoadsHoldClock() || !m_held.ParkUntilAfter(now))
        ++m_virtualRetraces;
    // Remembers the count after the wait, so the next poll waits again unless the clock has moved
    // meanwhile.
    t_seen = SeenRetrace{this, RetraceCount()};
}

void ClockService::AdvanceMicroseconds(uint64_t micros)
{
    if (IsVirtual())
        m_virtualMicros += micros;
}

void ClockService::RunHeldWork()
{
    if (LoadsHoldClock())
        m_held.RunBetweenFrames(RetraceCount(), m_waitListener);
}

void ClockService::WaitForHeldWorker(const std::shared_ptr<HeldWorkers::Worker>& worker)
{
    // Without waiting for the next round between frames, the worker may start now.
    m_held.Release(worker);
    while (!m_held.HasEnded(worker))
    {
        const bool waitingForClock = m_held.RunBetweenFrames(RetraceCount(), m_waitListener);
        // A true result means a worker is parked, and only a later count wakes it. The second
        // check keeps the clock still once the awaited worker is done, even if others remain
        // parked.
        if (waitingForClock && !m_held.HasEnded(worker))
            ++m_virtualRetraces;
    }
}

void ClockService::YieldToHeldWork()
{
    if (LoadsHoldClock() && m_held.RunBetweenFrames(RetraceCount(), m_waitListener))
        ++m_virtualRetraces;
}

bool ParseClockSeconds(const std::string& text, uint64_t& micros)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    const double seconds = std::strtod(begin, &end);
    // Comparing with the end of the text refuses trailing characters, so "2.5s" fails while "2.5"
    // gives 2500000.
    if (errno != 0 || end != begin + text.size() || !std::isfinite(seconds) || seconds < 0.0 || seconds > 86400.0)
        return false;
    micros = static_cast<uint64_t>(std::llround(seconds * 1e6));
    return true;
}

std::vector<std::string> TimedSettingItems(const std::string& text)
{
    std::vector<std::string> items;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos)
            comma = text.size();
        // Empty items between commas are kept: "a,,b" gives three items.
        items.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return items;
}

ClockService& Clock() { return s_clock.Get(); }
void StartClock(std::unique_ptr<ClockService> clock) { s_clock.Start(std::move(clock)); }
void StopClock() { s_clock.Stop(); }
bool ClockStarted() { return s_clock.Started(); }
}
