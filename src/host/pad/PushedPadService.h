#pragma once

#include "host/pad/PadService.h"

#include <vector>

namespace host
{

// Test form: each channel plays the statuses a test pushes, frame by frame.
// A channel is absent until its first status arrives.
class PushedPadService : public PadService
{
public:
    void Start() override;
    void Stop() override;

    void Push(int chan, const KPADStatus& status);
    // Motor commands the channel has received, in order (true = on).
    std::vector<bool> MotorCommands(int chan);
    void SetControllerUsedLast(bool used);
    bool ControllerUsedLast() override;

protected:
    int Sample(int chan, KPADStatus* buf, int len) override;
    bool IsPresent(int chan) override;
    void DriveMotor(int chan, bool on) override;
    bool TakeWake(int chan) override;

private:
    struct Feed
    {
        std::vector<KPADStatus> pending; // oldest first
        KPADStatus last{};
        bool pushed = false;
        bool wake = false;
        std::vector<bool> motor;
    };
    Feed m_feeds[kPadChannels];
    bool m_controllerUsedLast = false;
};

} // namespace host
