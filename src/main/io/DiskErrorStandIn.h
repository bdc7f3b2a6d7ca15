#pragma once

#include "libs/vantoDisk/InputSource.h"

// Stand-in for the disc-error screens until they land: the disc source's two callbacks only log.
void DiskErrorCallback(vantoDisk::eIOError err);
void DiskBusyCallback(float time, bool firstTime, bool lastTime);
