// The mode ident: which animation and sound announce the match, and how the screen moves on.
#include "SongScreensFixture.h"

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/io/LuaWrapper.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "support/main/TestFx.h"

#include <gtest/gtest.h>

using Frontend::IdentScreen;

namespace
{
// AnimeshFor needs no screen object, so the table calls it directly. Ten modes share seven files:
// both versus modes use Diva, both OnYourOwn modes YOYO, and academy the solo one, while the two
// duet modes differ.
TEST(IdentScreen, EachModeHasItsAnimation)
{
    struct Case
    {
        GameInitData::GameMode mode;
        const char* mesh;
    };
    const char* const kSolo = "animesh/GameModeTransitions/Solo/Solo_02/Solo_02.ams";
    const char* const kDiva = "animesh/GameModeTransitions/Diva/Diva_02/Diva_02.ams";
    const char* const kYoyo = "animesh/GameModeTransitions/YOYO/YOYO_02/YOYO_02.ams";
    const Case kCases[] = {
        {GameInitData::kSingle, kSolo},
        {GameInitData::kVersus, kDiva},
        {GameInitData::k1MicVersus, kDiva},
        {GameInitData::kSingleMicDuet, "animesh/GameModeTransitions/Duet/Duet_01/Duet_01.ams"},
        {GameInitData::kDuet, "animesh/GameModeTransitions/Duet/Duet_02/Duet_02.ams"},
        {GameInitData::kTeamPlay, "animesh/GameModeTransitions/Team/Team_02/Team_02.ams"},
        {GameInitData::kSingle_OnYourOwn, kYoyo},
        {GameInitData::kVersus_OnYourOwn, kYoyo},
        {GameInitData::kFamily, "animesh/GameModeTransitions/Family/Family.ams"},
        {GameInitData::kAcademy, kSolo},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(IdentScreen::AnimeshFor(c.mode), c.mesh) << c.mode;
}

// ThemeSound is given the first theme's sound and shifts it by the skin number in the save. A
// number outside the known themes, here -1, gives the same sound as theme 5.
TEST(IdentScreen, TheTransitionSoundFollowsTheSavedTheme)
{
    SaveGameManager saves;
    SaveGameManager* const previous = SaveGameManager::m_pInstance;
    // ThemeSound reads the save through the global instance, so a local manager takes its place
    // and the previous one is put back at the end.
    SaveGameManager::m_pInstance = &saves;
    struct Case
    {
        int theme;
        Frontend::FrontEndSounds sound;
    };
    const Case kCases[] = {
        {0, Frontend::kSoundTransitionSongSelToGameDiffTrilloSkin},
        {1, Frontend::kSoundTransitionSongSelToGameDiffQuenSkin},
        {2, Frontend::kSoundTransitionSongSelToGameDiffTaviSkin},
        {3, Frontend::kSoundTransitionSongSelToGameDiffBexoSkin},
        {4, Frontend::kSoundTransitionSongSelToGameDiffOmraSkin},
        {5, Frontend::kSoundTransitionSongSelToGameDiffRudoSkin},
        {-1, Frontend::kSoundTransitionSongSelToGameDiffRudoSkin},
    };
    for (const Case& c : kCases)
    {
        // The cast relies on kSkinID being an integer property; GetProperty's result has to be
        // narrowed before the value can be set.
        static_cast<SaveGamePropertyInt*>(saves.GetProperty(SaveGameManager::kSkinID))->m_value = c.theme;
        EXPECT_EQ(Frontend::ThemeSound(Frontend::kSoundTransitionSongSelToGameDiffTrilloSkin), c.sound) << c.theme;
    }
    SaveGameManager::m_pInstance = previous;
}

// Enters the ident with a versus match, so the Diva scene is the one it looks for. A test puts its
// scenes into m_fx before Enter, then watches m_Animesh for the scene found and the active screen
// for the move to SongSelect.
class IdentScreenTest : public ScreenRunFixture
{
protected:
    void SetUp() override
    {
        ScreenRunFixture::SetUp();
        m_ident = Add(new IdentScreen("ModeIdentScreen"));
        m_ident->m_nextScreen = "SongSelect";
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kVersus;
    }
    void Enter() { m_fe->m_screens.GoToScreen("ModeIdentScreen"); }

    TestFx m_fx;
    IdentScreen* m_ident = nullptr;
};

TEST_F(IdentScreenTest, TheScreenMovesOnWhenTheAnimationEnds)
{
    TrilFXAnimeshScene* scene = m_fx.AddScene("animesh/GameModeTransitions/Diva/Diva_02/Diva_02.ams");
    Enter();
    // The scene is picked up some frames after the screen is entered, so the test waits for the
    // pointer rather than reading it at once.
    ASSERT_GT(RunUntil([&] { return m_ident->m_Animesh != nullptr; }), 0);
    EXPECT_EQ(m_ident->m_Animesh, scene);
    EXPECT_TRUE(m_fx.fx.IsAnimeshPlaying(scene));
    for (int frame = 0; frame < 10; ++frame)
        Tick();
    EXPECT_EQ(Active(), "ModeIdentScreen") << "waits while the animation plays";
    // Stopping the scene from outside stands for the animation reaching its end; no button is
    // pressed.
    m_fx.fx.StopAnimesh(scene);
    ASSERT_GT(RunUntil([&] { return IsActive("SongSelect"); }), 0);
    EXPECT_EQ(m_ident->m_Animesh, nullptr);
}

TEST_F(IdentScreenTest, GoCutsTheAnimationShort)
{
    TrilFXAnimeshScene* scene = m_fx.AddScene("animesh/GameModeTransitions/Diva/Diva_02/Diva_02.ams");
    Enter();
    ASSERT_GT(RunUntil([&] { return m_ident->m_Animesh != nullptr; }), 0);
    // One frame with the button down is enough. The scene is still playing then, so the screen
    // itself has to stop it, as checked below.
    Tick(host::kRemoteA);
    ASSERT_GT(RunUntil([&] { return IsActive("SongSelect"); }), 0);
    EXPECT_FALSE(m_fx.fx.IsAnimeshPlaying(scene));
}

TEST_F(IdentScreenTest, WithoutTheModesAnimationTheScreenWaitsForGo)
{
    // Only the solo scene is there while the match is versus, so the lookup finds nothing. The
    // screen must not fall back on another mode's scene, nor move on by itself in 120 frames.
    m_fx.AddScene("animesh/GameModeTransitions/Solo/Solo_02/Solo_02.ams");
    Enter();
    for (int frame = 0; frame < 120; ++frame)
        Tick();
    EXPECT_TRUE(IsActive("ModeIdentScreen"));
    EXPECT_EQ(m_ident->m_Animesh, nullptr);
    Tick(host::kRemoteA);
    ASSERT_GT(RunUntil([&] { return IsActive("SongSelect"); }), 0);
}

// A catalogue file that could not be read leaves no scene to wait for and nothing on screen to press on.
TEST_F(IdentScreenTest, WhenTheDiscCannotGiveTheAnimationTheScreenGoesOn)
{
    // A wrapper in which no script has run stands for the unreadable catalogue. Unlike the test
    // above, where the catalogue is there but lacks the scene, the screen goes on without a press.
    LuaWrapper unreadable;
    m_fx.fx.m_Animesh.loadAnimeshCatalogue(&unreadable);
    Enter();
    ASSERT_GT(RunUntil([&] { return IsActive("SongSelect"); }), 0);
    EXPECT_EQ(m_ident->m_Animesh, nullptr);
}
}
