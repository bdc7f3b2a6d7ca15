#pragma once

#include "main/frontend/FrontEndSounds.h"

#include <string>

namespace Frontend
{
class Screen;
}

// What the song selection needs of screens and helpers not in the program yet: the mode ident screen's next-screen
// field and the theme's variant of a sound.
namespace songchoice_standin
{
// The mode ident screen is not built yet: nothing to tell.
inline void SetIdentNextScreen(Frontend::Screen&, const std::string&) {}
// Every theme sounds like the first until the theme lookup is shared.
inline Frontend::FrontEndSounds ThemeSound(Frontend::FrontEndSounds trilloVariant) { return trilloVariant; }
}
