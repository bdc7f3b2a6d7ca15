/*
 * Sets the controllers up at start-up, passes them the frame time on each update and stops their
 * rumble on request, all through the static PadManager.
 */
#include "main/app/PadGlue.h"

#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/ui/AutoPad.h"

using vantoPad::PadManager;

void InitPads()
{
    PadManager::Init();
    PadManager::m_maxConnectedPads = 1;
    for (int i = 0; i < PadManager::GetMaxControllers(); ++i)
    {
        PadManager::GetPad(i)->EnablePointer(false);
    }
}

void UpdatePads()
{
    AutoPad::Update(GetPrevFrameTime());
    PadManager::Update(GetPrevFrameTime());
}

void StopAllRumble()
{
    // A negative id means that no pad is active, so there is nothing to stop.
    if (PadManager::GetNextActivePadId(0) < 0)
    {
        return;
    }
    for (int i = 0; i < PadManager::GetMaxControllers(); ++i)
    {
        if (vantoPad::Pad* pad = PadManager::GetPad(i))
        {
            pad->StopRumble();
        }
    }
}
