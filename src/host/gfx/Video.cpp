/*
 * Passes the game's black switch, flush and retrace wait to the graphics and clock services,
 * skipping a service that has not started.
 */
#include "host/gfx/Video.h"

#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"

void VISetBlack(bool black)
{
    if (host::GfxStarted())
        host::Gfx().SetBlack(black);
}

void VIFlush()
{
    if (host::GfxStarted())
        host::Gfx().Flush();
}

void VIWaitForRetrace()
{
    if (host::ClockStarted())
        host::Clock().WaitForRetrace();
}
