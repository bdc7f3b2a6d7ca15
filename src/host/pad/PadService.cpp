/*
 * Keeps the per-channel state that all pad forms share and decides when a form is asked for data.
 * The public calls here take m_lock and hold it while they call the form's virtual hooks, so the
 * hooks run with the lock already held. Read is the centre: it checks the link, then availability,
 * and only then samples the form. The service in use sits in one slot, filled by StartPads and
 * emptied by StopPads.
 */
#include "host/pad/PadService.h"

#include "host/ServiceSlot.h"

namespace host
{

namespace
{
ServiceSlot<PadService> s_pads;
}

int PadService::Read(int chan, KPADStatus* buf, int len)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!Valid(chan) || len <= 0)
    {
        return 0;
    }
    if (!m_channels[chan].linked)
    {
        // A dropped channel gives no status at all until its form reports a wake; the same call
        // then goes on to read it.
        if (!TakeWake(chan))
        {
            return 0;
        }
        m_channels[chan].linked = true;
    }
    if (!IsAvailable(chan))
    {
        // An absent remote still yields one status, so the caller learns of the loss instead of
        // keeping its previous copy.
        buf[0] = KPADStatus{};
        buf[0].dev_type = kDeviceNone;
        buf[0].wpad_err = kPadErrNoController;
        return 1;
    }
    const int count = Sample(chan, buf, len);
    // Only the valid flag is cleared; buttons and position stay as sampled.
    if (!m_channels[chan].pointerOn)
    {
        for (int i = 0; i < count; ++i)
        {
            buf[i].dpd_valid_fg = 0;
        }
    }
    return count;
}

void PadService::Disconnect(int chan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (Valid(chan))
    {
        m_channels[chan].linked = false;
        TakeWake(chan); // a press before the drop does not wake it again
    }
}

int PadService::Probe(int chan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!Valid(chan) || !m_channels[chan].linked || !IsAvailable(chan))
    {
        return kPadErrNoController;
    }
    return kPadErrNone;
}

void PadService::EnablePointer(int chan, bool on)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (Valid(chan))
    {
        m_channels[chan].pointerOn = on;
    }
}

bool PadService::IsPointerEnabled(int chan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Valid(chan) && m_channels[chan].pointerOn;
}

void PadService::ControlMotor(int chan, bool on)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!Valid(chan))
    {
        return;
    }
    m_channels[chan].motorOn = on;
    DriveMotor(chan, on);
}

bool PadService::IsMotorOn(int chan)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Valid(chan) && m_channels[chan].motorOn;
}

bool PadService::IsMotorEnabled()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_motorAllowed;
}

void PadService::SetMotorEnabled(bool allowed)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_motorAllowed = allowed;
}

void PadService::SetUnplugSchedule(int chan, UnplugSchedule schedule, std::function<uint64_t()> now)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (Valid(chan))
    {
        m_channels[chan].unplugged = std::move(schedule);
        // One clock serves the schedules of all channels, so the latest call replaces it for each
        // of them.
        m_now = std::move(now);
    }
}

bool PadService::IsAvailable(int chan)
{
    const UnplugSchedule& schedule = m_channels[chan].unplugged;
    // Inside a span the form is not asked at all, so a real device cannot make the channel
    // present.
    if (!schedule.spans.empty() && m_now && schedule.IsUnpluggedAt(m_now()))
    {
        return false;
    }
    return IsPresent(chan);
}

PadService& Pads() { return s_pads.Get(); }

void StartPads(std::unique_ptr<PadService> pads)
{
    // The old service is stopped before the new one starts, and the new one enters the slot only
    // after its Start has run.
    StopPads();
    pads->Start();
    s_pads.Start(std::move(pads));
}

void StopPads()
{
    if (s_pads.Started())
    {
        s_pads.Get().Stop();
        s_pads.Stop();
    }
}

bool PadsStarted() { return s_pads.Started(); }

} // namespace host
