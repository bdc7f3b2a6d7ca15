#pragma once

#include "host/audio/SoundBank.h"

// A small bank: "Blip" (500 Hz, 0.2 s, two instances, 100 ms fade), "Hum" (800 Hz loop at half volume, 400 ms
// fade) in the first group "Menu", and "Deep" (650 Hz, 0.3 s, stereo at 44.1 kHz) in its sub-group "Extra".
// Category "Trillo".
host::BankData SmallSoundBank();
