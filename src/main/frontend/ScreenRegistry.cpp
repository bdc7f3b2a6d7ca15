#include "main/frontend/EditionScreens.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/Screen.h"
#include "main/frontend/screens/game/CumulativeScoreSummary.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/game/ScoreSummaryScreen.h"
#include "main/frontend/screens/game/WinningScreen.h"
#include "main/frontend/screens/intro/AttractMode.h"
#include "main/frontend/screens/intro/LogoScreens.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/frontend/screens/menus/SongSelect/GameSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/ModeMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PartSelectMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PlayerSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSummaryMenuScreen.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/frontend/screens/wii/MemoryCardScreen.h"
#include "main/frontend/screens/wii/WiiSafetyScreen.h"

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
    DoWiiAsyncLoad();
    m_screens.GoToScreen(FirstBootScreen());
}

void Frontend::SetupIntroScreens()
{
    Register(new OrmondLogoScreen("OrmondLogo"));
    Register(new VantoModeLogoScreen("VantoModeLogo"));
    Register(new MemoryCardScreen("MemoryCard"));
    for (Screen* screen : MakeEditionScreens())
        Register(screen);
}

void Frontend::SetupMainScreens()
{
    Register(new TitleScreen("TitleScreen"));
    Register(new AttractMode("AttractMode"));
    festandin::RegisterSceneOnlyScreens(*this, festandin::kMainGroup);
}
void Frontend::SetupSinglePlayerScreens()
{
    Register(new GameSelectScreen());
    Register(new ModeMenuScreen());
    Register(new PlayerSelectScreen());
    Register(new SongSelectScreen());
    festandin::RegisterSceneOnlyScreens(*this, festandin::kSinglePlayerGroup);
    Register(new SongSummaryMenuScreen("SongSummary"));
    Register(new PartSelectMenuScreen("PartSelect"));
}
void Frontend::SetupOptionsScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kOptionsGroup); }
void Frontend::SetupPersonaliseScreens()
{
    Register(new HighScoreTableScreen("HighScores"));
    festandin::RegisterSceneOnlyScreens(*this, festandin::kPersonaliseGroup);
}
void Frontend::SetupGameScreens()
{
    GameScreen* game = new GameScreen("Trillo2Game");
    game->m_nextScreen = "ScoreSummary";
    game->m_pauseQuitScreen = "GameSelect";
    Register(game);
    Register(new RetryGameScreen("RetryGame"));
    Register(new IdentScreen("ModeIdentScreen"));
    Register(new ScoreSummaryScreen("ScoreSummary"));
    Register(new CumulativeScoreSummary("CumulativeScoreSummary"));
    Register(new WinningScreen("WinnerScreen"));
    festandin::RegisterSceneOnlyScreens(*this, festandin::kGameGroup);
}
void Frontend::SetupAcademyScreens() { festandin::RegisterSceneOnlyScreens(*this, festandin::kAcademyGroup); }
void Frontend::SetupWiiScreens() { Register(new WiiSafetyScreen("WiiSafetyScreen")); }
}
