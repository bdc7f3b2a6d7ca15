/*
 * Plays back statuses that are pushed in, in place of real devices. Push queues a status and notes
 * fresh button presses; the base class's Read then drains the queue through Sample. The last
 * status outlives the queue, since presence and press detection depend on it.
 */
#include "host/pad/PushedPadService.h"

namespace host
{

void PushedPadService::Start()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (Feed& feed : m_feeds)
    {
        feed = Feed{};
    }
    m_controllerUsedLast = false;
}

void PushedPadService::Stop() { Start(); }

void PushedPadService::Push(int chan, const KPADStatus& status)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (chan < 0 || chan >= kPadChannels)
    {
        return;
    }
    Feed& feed = m_feeds[chan];
    // Only bits that were up in the previous status count as a press. With 0x0800 held before and
    // 0x0C00 now, 0x0400 is new and wakes the channel; pushing 0x0C00 again does not.
    if (status.dev_type != kDeviceNone && (status.hold & ~feed.last.hold) != 0)
    {
        feed.wake = true;
    }
    feed.pending.push_back(status);
    feed.last = status;
    feed.pushed = true;
}

std::vector<bool> PushedPadService::MotorCommands(int chan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (chan < 0 || chan >= kPadChannels)
    {
        return {};
    }
    return m_feeds[chan].motor;
}

void PushedPadService::SetControllerUsedLast(bool used)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_controllerUsedLast = used;
}

bool PushedPadService::ControllerUsedLast()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_controllerUsedLast;
}

int PushedPadService::Sample(int chan, KPADStatus* buf, int len)
{
    std::vector<KPADStatus>& pending = m_feeds[chan].pending;
    int count = 0;
    // Walks backwards to give the newest first. With three statuses queued and len 2, the third
    // and second are returned and the first is dropped by the clear below.
    for (auto it = pending.rbegin(); it != pending.rend() && count < len; ++it)
    {
        buf[count++] = *it;
    }
    pending.clear();
    return count;
}

bool PushedPadService::IsPresent(int chan)
{
    return m_feeds[chan].pushed && m_feeds[chan].last.dev_type != kDeviceNone;
}

void PushedPadService::DriveMotor(int chan, bool on) { m_feeds[chan].motor.push_back(on); }

bool PushedPadService::TakeWake(int chan)
{
    const bool wake = m_feeds[chan].wake;
    m_feeds[chan].wake = false;
    return wake;
}

} // namespace host
