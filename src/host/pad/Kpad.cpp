#include "host/pad/Kpad.h"

#include "host/pad/PadService.h"
#include "host/pad/SdlPadService.h"
#include "host/settings/Settings.h"

void KPADInit()
{
    // Tests start the pushed form before the game asks for the remotes.
    if (!host::PadsStarted())
    {
        const float aspect = host::Settings().wideScreen ? 16.0f / 9.0f : 4.0f / 3.0f;
        host::StartPads(std::make_unique<host::SdlPadService>(aspect));
    }
}

int KPADRead(int chan, host::KPADStatus* buf, int len) { return host::Pads().Read(chan, buf, len); }

void KPADEnableDPD(int chan) { host::Pads().EnablePointer(chan, true); }

void KPADDisableDPD(int chan) { host::Pads().EnablePointer(chan, false); }

void WPADDisconnect(int chan) { host::Pads().Disconnect(chan); }

int WPADProbe(int chan) { return host::Pads().Probe(chan); }

void WPADControlMotor(int chan, bool on) { host::Pads().ControlMotor(chan, on); }

bool WPADIsMotorEnabled() { return host::Pads().IsMotorEnabled(); }
