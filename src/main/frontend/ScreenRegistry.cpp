#include "main/frontend/Frontend.h"
#include "main/frontend/Screen.h"
#include "main/frontend/screens/intro/AttractMode.h"
#include "main/frontend/screens/intro/TitleScreen.h"

namespace Frontend
{
void Frontend::Register(Screen* screen)
{
    m_ownedScreens[m_numOwnedScreens++] = screen;
    m_screens.AddScreen(screen);
}

void Frontend::SetupScreens()
{
    SetupIntroScreens();
    SetupMainScreens();
    SetupSinglePlayerScreens();
    SetupOptionsScreens();
    SetupPersonaliseScreens();
    SetupDLCScreens();
    SetupGameScreens();
    SetupAcademyScreens();
    SetupWiiScreens();
    festandin::DoWiiAsyncLoad(*this);
    // The developer-logo video opens the boot road once it is there.
    if (m_screens.FindScreen("VantoModeLogo"))
        m_screens.GoToScreen("VantoModeLogo");
}

void Frontend::SetupIntroScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kIntroGroup); }
void Frontend::SetupMainScreens()
{
    Register(new TitleScreen("TitleScreen"));
    Register(new AttractMode("AttractMode"));
    festandin::RegisterSceneOnlyScreens(*this, festandin::kMainGroup);
}
void Frontend::SetupSinglePlayerScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kSinglePlayerGroup); }
void Frontend::SetupOptionsScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kOptionsGroup); }
void Frontend::SetupPersonaliseScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kPersonaliseGroup); }
void Frontend::SetupGameScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kGameGroup); }
void Frontend::SetupAcademyScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kAcademyGroup); }
void Frontend::SetupWiiScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kWiiGroup); }
}
