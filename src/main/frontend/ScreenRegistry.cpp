/*
 * Builds the front end's screens and hands them to the screen manager, then asks for the first one
 * to show. SetupScreens runs the group methods one after another, and in those defined here each
 * new screen goes through Register. Screens refer to each other by name, so a name set here as a
 * follow-on has to match the name of a registered screen exactly. No screen is run during set-up:
 * the first one starts with the manager's next Update.
 */
#include "main/frontend/EditionScreens.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/Screen.h"
#include "main/frontend/screens/academy/AcademyLessonsScreen.h"
#include "main/frontend/screens/academy/AcademyMenuScreen.h"
#include "main/frontend/screens/academy/AcademyScoreScreen.h"
#include "main/frontend/screens/academy/AcademyVideos.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/frontend/screens/game/CumulativeScoreSummary.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/game/PlaybackScreen.h"
#include "main/frontend/screens/game/ScoreSummaryScreen.h"
#include "main/frontend/screens/game/WinningScreen.h"
#include "main/frontend/screens/intro/AttractMode.h"
#include "main/frontend/screens/intro/LogoScreens.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/frontend/screens/menus/SongSelect/AvatarSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/GameSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/ModeMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PartSelectMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PlayerSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/ProfileEditScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSummaryMenuScreen.h"
#include "main/frontend/screens/menus/awards/PinCollectionScreen.h"
#include "main/frontend/screens/menus/options/CreditsScreen.h"
#include "main/frontend/screens/menus/options/MicDelayAutoScreen.h"
#include "main/frontend/screens/menus/options/MicDelayScreens.h"
#include "main/frontend/screens/menus/options/MicrophoneVolume.h"
#include "main/frontend/screens/menus/options/OptionsMenuScreen.h"
#include "main/frontend/screens/menus/options/ScreenScale.h"
#include "main/frontend/screens/menus/options/ThemeSelect.h"
#include "main/frontend/screens/menus/personal/AchievementsScreen.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/frontend/screens/wii/MemoryCardScreen.h"
#include "main/frontend/screens/wii/WiiSafetyScreen.h"

namespace Frontend
{
// Each screen is recorded twice: in m_ownedScreens, and in the manager's table, which is what
// look-ups by name and the calls for every screen go through. A screen added to only one of them
// would be missing from the other's work.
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
    // Comes after the Setup calls, so the screen asked for is already in the table. The manager
    // only notes the request here; the switch waits for its next Update.
    m_screens.GoToScreen(FirstBootScreen());
}

void Frontend::SetupIntroScreens()
{
    Register(new OrmondLogoScreen("OrmondLogo"));
    Register(new VantoModeLogoScreen("VantoModeLogo"));
    Register(new MemoryCardScreen("MemoryCard"));
    // The edition's screens arrive as a ready-made list and join the same table as the others, so
    // their names must not clash with those used in the other groups.
    for (Screen* screen : MakeEditionScreens())
        Register(screen);
}

void Frontend::SetupMainScreens()
{
    Register(new TitleScreen("TitleScreen"));
    Register(new AttractMode("AttractMode"));
    Register(new PinCollectionScreen("AwardMenu"));
}
void Frontend::SetupSinglePlayerScreens()
{
    // Nothing here or in Register gives a name to a screen made without an argument, so such a
    // class has to set its own.
    Register(new GameSelectScreen());
    Register(new ModeMenuScreen());
    Register(new PlayerSelectScreen());
    Register(new ProfileEditScreen("ProfileEdit"));
    Register(new AvatarSelectScreen("AvatarSelect"));
    Register(new SongSelectScreen());
    Register(new SongSummaryMenuScreen("SongSummary"));
    Register(new PartSelectMenuScreen("PartSelect"));
}
void Frontend::SetupOptionsScreens()
{
    Register(new OptionsMenuScreen());
    Register(new ScreenScale());
    Register(new ThemeSelect());
    Register(new MicrophoneVolume());
    Register(new CreditsScreen());
    Register(new MicDelayStartUpScreen());
    Register(new MicDelayInfoScreen());
    Register(new MicDelayAutoInfoScreen());
    Register(new MicDelayAutoScreen());
    Register(new MicDelaySuccessScreen());
    Register(new MicDelayFailedScreen());
}
void Frontend::SetupPersonaliseScreens()
{
    Register(new HighScoreTableScreen("HighScores"));
    Register(new AchievementsScreen("AchievementsMenu"));
}
void Frontend::SetupGameScreens()
{
    GameScreen* game = new GameScreen("Trillo2Game");
    // These are names, not pointers, so the target may be registered later, as ScoreSummary is a
    // few lines below. Renaming that screen means changing this text as well.
    game->m_nextScreen = "ScoreSummary";
    game->m_pauseQuitScreen = "GameSelect";
    Register(game);
    Register(new RetryGameScreen("RetryGame"));
    Register(new IdentScreen("ModeIdentScreen"));
    Register(new ScoreSummaryScreen("ScoreSummary"));
    Register(new PlaybackScreen("Encore"));
    Register(new CumulativeScoreSummary("CumulativeScoreSummary"));
    Register(new WinningScreen("WinnerScreen"));
}
void Frontend::SetupAcademyScreens()
{
    Register(new AcademyMenuScreen());
    Register(new AcademyScoreScreen());
    Register(new AcademyLessonsScreen());
    // Topics count from 1 and the last is included: with three topic screens the loop makes topics
    // 1, 2 and 3, and with none it makes nothing. Name and file both come from the topic number,
    // and each of these videos leads on to AcademyMenu.
    for (int topic = 1; topic <= academyvideos::NumTopicVideoScreens(); ++topic)
    {
        auto* video =
            new VideoScreen(academyvideos::TopicScreenName(topic), academyvideos::TopicIntroFile(topic), true);
        video->SetNextScreen("AcademyMenu");
        Register(video);
    }
    // Two more videos that belong to no topic number, given as pairs of screen name and file. They
    // are set up just as the topic videos are, and a further row would add a further screen.
    const struct
    {
        const char* name;
        const char* file;
    } kOpeningAndClosing[] = {{"AcademyIntro", "songs/Academy/intro2"}, {"AcademyEnd", "songs/Academy/end"}};
    for (const auto& screen : kOpeningAndClosing)
    {
        auto* video = new VideoScreen(screen.name, screen.file, true);
        video->SetNextScreen("AcademyMenu");
        Register(video);
    }
}
void Frontend::SetupWiiScreens() { Register(new WiiSafetyScreen("WiiSafetyScreen")); }
}
