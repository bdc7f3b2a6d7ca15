#pragma once

// The video output as the game drives it: the black switch and the retrace wait. A flush makes the switch show at
// once; with no graphics service running (tests without a renderer) they only wait.
void VISetBlack(bool black);
void VIFlush();
void VIWaitForRetrace();
