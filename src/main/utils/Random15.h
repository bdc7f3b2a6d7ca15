#pragma once

// A uniform draw in 0..32767, the range the game's random choices were tuned for (whatever the
// host C library's RAND_MAX is).
unsigned int Random15();
