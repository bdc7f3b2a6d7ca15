#pragma once

#include "host/settings/Settings.h"

// Every test starts with the test forms of the host services: a virtual NTSC clock, settings pointing at the
// sample disc and a scratch folder, and an os whose exits go to a hook. Tests that need other settings restart
// them with the helpers below.
namespace testhost
{
host::HostSettings DefaultSettings();
void RestartSettings(const host::HostSettings& settings);
// A fresh virtual clock at zero with the given retrace rate.
void RestartClock(int retracesPerSecond = 60);
// A fresh null sound output, as every test starts with.
void RestartAudio();
// A scratch folder for this test binary's files.
const char* ScratchDir();
// Called once the host services have started, before the first test: a layer above sets up what it needs on them.
// Set from a static initialiser.
void SetAfterStart(void (*hook)());
// Called after the last test, before the host services stop. Set from a static initialiser.
void SetBeforeStop(void (*hook)());
}
