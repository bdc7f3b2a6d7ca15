#pragma once

#include "host/gfx/ListRecorder.h"

// The list recorder behind every draw and the serial of the list being recorded; shared by the renderer's
// platform files only.
host::gfx::ListRecorder& vantoGlRecorder();
u32 vantoGlListSerial();
