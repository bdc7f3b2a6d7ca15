#pragma once

#include "libs/vantoDisk/InputSource.h"
#include "main/io/DiskErrorMessages.h"

#include <cstdint>

// The answer to a removed, dirty or wrong disc: the disc source's callbacks take the screen from whichever thread is
// reading, pause the game, silence the sound and draw the console maker's message frame by frame until the drive
// recovers, then hand the screen back. A slow read shows a "please wait" screen the same way.

// Called for every poll of an open or read, also when the drive answered without error.
void DiskErrorCallback(vantoDisk::eIOError err);
// The frame loop, before each update: the pause of an error that another thread's read met.
void SettleOwedDiskErrorPause();
// A slow read: the first call puts the busy screen up, the last takes it down.
void DiskBusyCallback(float time, bool firstTime, bool lastTime);

// Silence and restore the master volume, the microphones, the sound facade and the menu's background loop. Screens
// that pause the game call the restore when they are left.
void DiskErrorMuteSound();
void DiskErrorRestoreSound();

// Kept for the busy screen; nothing draws it.
void SetDiskBusyIcon(uint32_t texture);
// Whether an error was handled since the last reset of the flag (start-up clears it).
void ResetEjectCheckFlag();
bool HasDiskBeenEjected();

// The message on screen now.
WiiDiskErrorState CurrentDiskErrorState();
