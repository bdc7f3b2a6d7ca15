#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/Screen.h"

#include <string>

// Stand-ins for what the front end calls before the screens it hands over to are built.
namespace Frontend
{
class Frontend;
}

namespace festandin
{
// Until their own screens are built, the pages the sample disc has a scene script for run as plain scene screens
// under their names, each in its set-up group.
enum ScreenGroup
{
    kMainGroup,
    kSinglePlayerGroup,
    kOptionsGroup,
    kPersonaliseGroup,
    kGameGroup
};
void RegisterSceneOnlyScreens(Frontend::Frontend& fe, ScreenGroup group);
}
