/*
 * Logs disc errors and the start and end of a busy spell, and stores the busy icon's texture id.
 */
#include "main/io/DiskErrorStandIn.h"

#include "libs/Platform/vantoPrintf.h"

namespace
{
uint32_t g_busyLoadTexture = 0;
}

void DiskErrorCallback(vantoDisk::eIOError err)
{
    if (err != vantoDisk::kIOError_None)
        vantoPrintf("Disc error %d\n", static_cast<int>(err));
}

// Calls between the first and the last log nothing.
void DiskBusyCallback(float, bool firstTime, bool lastTime)
{
    if (firstTime)
        vantoPrintf("Disc busy\n");
    if (lastTime)
        vantoPrintf("Disc ready\n");
}

void SetDiskBusyIcon(uint32_t texture) { g_busyLoadTexture = texture; }
