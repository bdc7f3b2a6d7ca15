#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    ClockService(ClockMode mode, int retracesPerSecond);

    ClockMode Mode() const { return m_mode; }
    bool IsVirtual() const { return m_mode == ClockMode::kVirtual; }
    int RetracesPerSecond() const { return m_retracesPerSecond; }
    uint64_t FieldMicroseconds() const;

    // Time since the clock started.
    uint64_t Microseconds() const;
    uint32_t RetraceCount() const;
    // Blocks until the next vertical retrace (under the virtual clock: advances to it).
    void WaitForRetrace();

    // Virtual clock only: moves time on without a retrace (tests).
    void AdvanceMicroseconds(uint64_t micros);

    // Runs after every retrace wait, on the waiting thread (the os service pumps window events here).
    void SetRetraceListener(std::function<void()> listener) { m_retraceListener = std::move(listener); }

private:
    ClockMode m_mode;
    int m_retracesPerSecond;
    uint64_t m_startNanos;
    std::atomic<uint64_t> m_virtualMicros{0}; // moved on by hand, beside the retraces
    std::atomic<uint32_t> m_virtualRetraces{0};
    std::function<void()> m_retraceListener;
};

// Clock seconds written as text ("2.5") in microseconds; false unless a plain number from 0 to a day (far beyond any
// run, which also keeps the conversion in range).
bool ParseClockSeconds(const std::string& text, uint64_t& micros);

ClockService& Clock();
void StartClock(std::unique_ptr<ClockService> clock);
void StopClock();
bool ClockStarted();
}
