#pragma once

#include "host/pad/Kpad.h"
#include "host/pad/UnplugSchedule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace host
{

// The remotes. Channel bookkeeping shared by both forms lives here: a channel
// that was disconnected stays silent until one of its buttons goes down after
// that, the way a remote has to be woken after the console dropped it.
class PadService
{
public:
    virtual ~PadService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;

    int Read(int chan, KPADStatus* buf, int len);
    void Disconnect(int chan);
    int Probe(int chan);
    void EnablePointer(int chan, bool on);
    bool IsPointerEnabled(int chan);
    void ControlMotor(int chan, bool on);
    bool IsMotorOn(int chan);

    bool IsMotorEnabled();
    // Whether the player last used a game controller rather than the keyboard or the mouse; button pictures
    // show that controller's buttons then.
    virtual bool ControllerUsedLast() { return false; }
    void SetMotorEnabled(bool allowed);

    // The channel reads as unplugged while `now` (clock microseconds) lies in one of the schedule's spans.
    void SetUnplugSchedule(int chan, UnplugSchedule schedule, std::function<uint64_t()> now);

protected:
    // The form's newest statuses of a present device, newest first.
    virtual int Sample(int chan, KPADStatus* buf, int len) = 0;
    virtual bool IsPresent(int chan) = 0;
    virtual void DriveMotor(int chan, bool on) = 0;

    // Whether a button of the channel went down since the last call.
    virtual bool TakeWake(int chan) = 0;

    std::recursive_mutex m_lock;

private:
    struct Channel
    {
        bool linked = true;
        bool pointerOn = false;
        bool motorOn = false;
        UnplugSchedule unplugged;
    };
    static bool Valid(int chan) { return chan >= 0 && chan < kPadChannels; }
    bool IsAvailable(int chan);

    Channel m_channels[kPadChannels];
    bool m_motorAllowed = true;
    std::function<uint64_t()> m_now;
};

PadService& Pads();
// Starts the service and makes it the one Pads() answers with.
void StartPads(std::unique_ptr<PadService> pads);
void StopPads();
bool PadsStarted();

} // namespace host
