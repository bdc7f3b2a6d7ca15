#pragma once

#include "libs/vantoDisk/InputSource.h"

#include <cstdint>

// Stand-in for the disc-error screens until they land: the disc source's two callbacks only log, and the disc-busy
// icon is only kept.
void DiskErrorCallback(vantoDisk::eIOError err);
void DiskBusyCallback(float time, bool firstTime, bool lastTime);
void SetDiskBusyIcon(uint32_t texture);
