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
}

ClockService::ClockService(ClockMode mode, int retracesPerSecond)
    : m_mode(mode), m_retracesPerSecond(retracesPerSecond), m_startNanos(SteadyNanos())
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

void ClockService::WaitForRetrace()
{
    if (IsVirtual())
        ++m_virtualRetraces;
    else
    {
        uint64_t next = static_cast<uint64_t>(RetraceCount()) + 1;
        uint64_t due = m_startNanos + next * 1000000000ull / m_retracesPerSecond;
        uint64_t now = SteadyNanos();
        if (due > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }
    if (m_retraceListener)
        m_retraceListener();
}

void ClockService::AdvanceMicroseconds(uint64_t micros)
{
    if (IsVirtual())
        m_virtualMicros += micros;
}

bool ParseClockSeconds(const std::string& text, uint64_t& micros)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(begin, &end);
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
