#pragma once

#include <string>

// The frames start-up draws by itself, before the front end draws anything. Each ends with SwapDisplayList, so the
// pair of display lists stays in step with the frame loop that follows.

// Two black frames, right after the renderer is set up.
void DrawBlackFrame();
// The health-and-safety picture in the console's language: fade-in, a hold that a button press ends (after the
// first second; HOME never does) or that runs out after 20 s, fade-out. Returns when it is over.
void DrawWiiSafetyScreenFadeIn();
// The picture's veil at a brightness level of 0 (black) to 1 (fully visible).
int SafetyVeilAlpha(float level);
// The picture's name for a console language code.
std::string SafetyPictureName(unsigned char languageCode);
