#pragma once

// The rolling disc-presence check: a screen that stands still without reading the disc asks for a check now and
// then, and the frame loop reads the first bytes of a known file, so a removed disc is noticed even while nothing
// loads. An error found that way shows its message through the disc-error screens until the drive recovers.

// Creates the check's mutex once (the front end's pre-initialisation).
void InitArbitraryDiscCheckMutex();
// Asks for a check; screens standing still call it every 30 frames.
void ArbitraryDiscStatusCheck();
// Once per frame, between update and drawing, outside both frame mutexes.
void ArbitraryDiscStatusCheckUpdate();
// One check at once (when the HOME menu closes).
void ArbitraryDiscStatusCheckBlocking();
