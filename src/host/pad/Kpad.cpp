/*
 * Forwards the console-style remote calls to whichever pad service Pads() holds, so locking,
 * channel checks and state live there and not here. KPADInit has to come before the other calls
 * unless a service is already running. It starts the SDL form and typed text, then applies two
 * text settings: one unplugs remote 1 at set times, the other plays keys and mouse. An empty
 * setting changes nothing, and one that fails to parse is reported and dropped.
 */
#include "host/pad/Kpad.h"

#include "base/vantoPrintf.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/keyboard/TypedText.h"
#include "host/os/Os.h"
#include "host/pad/PadService.h"
#include "host/pad/SdlPadService.h"
#include "host/settings/Settings.h"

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
        vantoPrintf("TRILLO_REMOTE1_UNPLUG: %s; remote 1 stays connected\n", error.c_str());
        return;
    }
    // Channel 0 is remote 1. The clock goes in as a function because the schedule is checked
    // later, during reads and probes.
    host::Pads().SetUnplugSchedule(0, std::move(schedule), [] { return host::Clock().Microseconds(); });
}

void PlayDeskInput()
{
    const std::string& text = host::Settings().deskInput;
    if (text.empty())
        return;
    std::vector<host::DeskEvent> events;
    std::string error;
    if (!host::ParseDeskInput(text, events, error))
    {
        vantoPrintf("TRILLO_INPUT: %s; no keys or mouse are played\n", error.c_str());
        return;
    }
    // StartPads has registered the pad's event listener by now, so the played events can reach it.
    host::Os().SetDeskInput(std::move(events), [] { return host::Clock().Microseconds(); });
}
}

void KPADInit()
{
    // Tests start the pushed form before the game asks for the remotes.
    if (!host::PadsStarted())
    {
        const bool wide = host::Settings().wideScreen;
        host::StartPads(std::make_unique<host::SdlPadService>(wide ? 16.0f / 9.0f : 4.0f / 3.0f,
                                                              host::WindowWidth(wide), host::kWindowHeight));
        host::StartTypedText(std::make_unique<host::SdlTypedTextService>());
        ScheduleRemote1Unplug();
        PlayDeskInput();
    }
}

int KPADRead(int chan, host::KPADStatus* buf, int len) { return host::Pads().Read(chan, buf, len); }

void KPADEnableDPD(int chan) { host::Pads().EnablePointer(chan, true); }

void KPADDisableDPD(int chan) { host::Pads().EnablePointer(chan, false); }

void WPADDisconnect(int chan) { host::Pads().Disconnect(chan); }

int WPADProbe(int chan) { return host::Pads().Probe(chan); }

void WPADControlMotor(int chan, bool on) { host::Pads().ControlMotor(chan, on); }

bool WPADIsMotorEnabled() { return host::Pads().IsMotorEnabled(); }
