#include "host/pad/Kpad.h"

#include "host/clock/Clock.h"
#include "host/keyboard/TypedText.h"
#include "host/pad/PadService.h"
#include "host/pad/SdlPadService.h"
#include "host/settings/Settings.h"
#include "libs/Platform/vantoPrintf.h"

namespace
{
void ScheduleRemote1Unplug()
{
    const std::string& text = host::Settings().remote1Unplugged;
    if (text.empty())
        return;
    host::UnplugSchedule schedule;
    std::string error;
    if (!host::ParseUnplugSchedule(text, schedule, error))
    {
        vantoPrintf("Remote 1: %s\n", error.c_str());
        return;
    }
    host::Pads().SetUnplugSchedule(0, std::move(schedule), [] { return host::Clock().Microseconds(); });
}
}

void KPADInit()
{
    // Tests start the pushed form before the game asks for the remotes.
    if (!host::PadsStarted())
    {
        const float aspect = host::Settings().wideScreen ? 16.0f / 9.0f : 4.0f / 3.0f;
        host::StartPads(std::make_unique<host::SdlPadService>(aspect));
        host::StartTypedText(std::make_unique<host::SdlTypedTextService>());
        ScheduleRemote1Unplug();
    }
}

int KPADRead(int chan, host::KPADStatus* buf, int len) { return host::Pads().Read(chan, buf, len); }

void KPADEnableDPD(int chan) { host::Pads().EnablePointer(chan, true); }

void KPADDisableDPD(int chan) { host::Pads().EnablePointer(chan, false); }

void WPADDisconnect(int chan) { host::Pads().Disconnect(chan); }

int WPADProbe(int chan) { return host::Pads().Probe(chan); }

void WPADControlMotor(int chan, bool on) { host::Pads().ControlMotor(chan, on); }

bool WPADIsMotorEnabled() { return host::Pads().IsMotorEnabled(); }
