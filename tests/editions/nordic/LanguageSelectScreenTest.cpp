// The Nordic program's language choice: the flags' grid under the cross pad and the pointer, and what choosing does.
#include "editions/nordic/LanguageSelectScreen.h"

#include "host/clock/Clock.h"
#include "host/pad/Kpad.h"
#include "host/settings/Settings.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/awards/AwardsDb.h"
#include "main/frontend/EditionScreens.h"
#include "main/frontend/FrontendData.h"
#include "main/frontend/FrontendFixture.h"
#include "main/frontend/screens/wii/WiiSafetyScreen.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Frontend::LanguageSelectScreen;

namespace
{
const uint32_t kLeft = host::kRemoteLeft, kRight = host::kRemoteRight, kUp = host::kRemoteUp, kDown = host::kRemoteDown,
               kA = host::kRemoteA;

class LanguageSelectScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        ResetTimerForTests();
        InitTimer();
        testrenderer::Start(testrenderer::Options());
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        m_textures = std::make_unique<TextureManager>();
        m_textures->Init(1 << 20);
        TRIL_SetTextureManager(m_textures.get());
        // The test binary reads the debug program's languages; the Nordic ones come on top.
        Language::LoadLang("DANISH", LANGUAGE_DANISH);
        Language::LoadLang("NORWEGIAN", LANGUAGE_NORWEGIAN);
        Language::LoadLang("SWEDISH", LANGUAGE_SWEDISH);
        SaveGameManager::Create();
        m_next = Add(new RecordingScreen("VantoModeLogo", m_log));
    }
    void TearDown() override
    {
        // Off the screen first, so it gives its flags and cursor back while the texture manager is there.
        if (m_screen != nullptr)
            m_screen->SetScreenState(Frontend::Screen::Screen_Hidden);
        FrontendFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        RestoreAssetMemoryWaterMark(m_mark);
        testrenderer::Stop();
        testhost::RestartClock();
        ResetTimerForTests();
        testlang::RestoreLanguage();
    }

    // The screen as the Nordic front end makes it, entered and active.
    void Enter()
    {
        std::vector<Frontend::Screen*> made = Frontend::MakeEditionScreens();
        ASSERT_EQ(made.size(), 1u);
        m_screen = Add(static_cast<LanguageSelectScreen*>(made[0]));
        m_fe->m_screens.GoToScreen("LanguageSelect");
        Step();
        ASSERT_EQ(m_screen->GetScreenState(), Frontend::Screen::Screen_Active);
        // The cursor's first update follows the remote once, wherever it points.
        Step();
    }

    // One front-end frame of 1/60 s on the virtual clock.
    void Step(uint32_t hold = 0)
    {
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        FeFrame(hold);
    }
    void Tap(uint32_t button)
    {
        Step(button);
        Step();
    }

    // One frame in pointer mode with the remote pointing at the picture, -1..1 across and down.
    void PointRemote(float x, float y, uint32_t hold = 0)
    {
        host::KPADStatus remote = Remote(hold);
        remote.pos.x = x;
        remote.pos.y = y;
        remote.dpd_valid_fg = 1;
        Frontend::FEData().m_IsPointerOn = true;
        Push(0, remote);
        Frame();
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        m_fe->Update();
    }
    // One frame in pointer mode with the cursor put at a place of the virtual screen (the remote then points
    // off the picture, so the cursor stays there).
    void PointAt(float x, float y, uint32_t hold = 0)
    {
        m_screen->m_cursor->pos_lastFrame[0] = x;
        m_screen->m_cursor->pos_lastFrame[1] = y;
        Frontend::FEData().m_IsPointerOn = true;
        Step(hold);
    }

    AwardsDb* Awards() const
    {
        return static_cast<AwardsDb*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAwardsDb));
    }

    ScopedEdition m_nordic{kNordicEdition};
    uint32_t m_mark = 0;
    std::unique_ptr<TextureManager> m_textures;
    LanguageSelectScreen* m_screen = nullptr;
    Frontend::Screen* m_next = nullptr;
};
}

TEST_F(LanguageSelectScreenTest, OnlyTheNordicProgramHasTheScreenAndStartsOnIt)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kEuropeEdition})
    {
        ScopedEdition other(*edition);
        EXPECT_TRUE(Frontend::MakeEditionScreens().empty()) << edition->programName;
    }
    EXPECT_EQ(Frontend::FirstBootScreen(), "VantoModeLogo");
    Enter();
    EXPECT_EQ(m_screen->GetName(), "LanguageSelect");
    EXPECT_EQ(Frontend::FirstBootScreen(), "LanguageSelect");
    EXPECT_EQ(m_screen->m_selected, 0) << "Danish, top left, to begin with";
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(Awards(), nullptr) << "no awards before the choice";
    const TextureRecord* swedish = m_textures->FindByHandle(m_screen->m_flagTextures[3]);
    ASSERT_NE(swedish, nullptr);
    EXPECT_EQ(swedish->name, "frontend/common/textures/flags/swedish.tex");
}

TEST_F(LanguageSelectScreenTest, TheCrossPadMovesRoundTheGridAndOnlyTheFirstDirectionCounts)
{
    Enter();
    // Cells: 0 top left, 1 top right, 2 bottom left, 3 bottom right; every move wraps.
    const struct
    {
        int from;
        uint32_t press;
        int to;
    } kMoves[] = {
        {0, kLeft, 1},       {0, kRight, 1}, {0, kUp, 2},   {0, kDown, 2},  {1, kLeft, 0},       {1, kRight, 0},
        {1, kUp, 3},         {1, kDown, 3},  {2, kLeft, 3}, {2, kRight, 3}, {2, kUp, 0},         {2, kDown, 0},
        {3, kLeft, 2},       {3, kRight, 2}, {3, kUp, 1},   {3, kDown, 1},  {0, kUp | kLeft, 1}, {3, kDown | kRight, 2},
        {1, kUp | kDown, 3},
    };
    for (const auto& move : kMoves)
    {
        m_screen->m_last = move.from;
        Tap(move.press);
        EXPECT_EQ(m_screen->m_selected, move.to) << move.from << " by " << move.press;
        EXPECT_EQ(m_screen->m_last, move.to);
    }
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_ENGLISH);
}

// The choice counts when A is let go; a direction pressed as A is let go moves and chooses nothing. Choosing sets the
// language, makes the awards in it once, gives the profiles their default names and leads to the first logo.
TEST_F(LanguageSelectScreenTest, LettingGoOfAChoosesTheHighlightedLanguage)
{
    Enter();
    char name[StringList::kNameMaxLength];
    PlayerNamesList& names =
        *static_cast<PlayerNamesList*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kPlayerNames));
    names.SetName(2, "Zed");

    Step(kA);
    Step(kA);
    EXPECT_EQ(m_screen->GetScreenState(), Frontend::Screen::Screen_Active) << "A held chooses nothing";
    Step(kRight);
    Step();
    EXPECT_EQ(m_screen->m_selected, 1);
    EXPECT_EQ(m_screen->GetScreenState(), Frontend::Screen::Screen_Active) << "the move, not the choice";
    Tap(kDown);
    EXPECT_EQ(Awards(), nullptr);

    const uint32_t flag = m_screen->m_flagTextures[0];
    ASSERT_NE(m_textures->FindByHandle(flag), nullptr);
    Tap(kA);
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_SWEDISH);
    AwardsDb* awards = Awards();
    ASSERT_NE(awards, nullptr);
    ASSERT_EQ(awards->GetAwardCount(), 48u);
    EXPECT_EQ(awards->GetAwardFromIndex(0)->GetName(), "F\xC3\xB6rsta stegen");
    names.GetName(2, name);
    EXPECT_STREQ(name, Language::GetString(Language::GetStringId("TEAMSNAMES_DefaultNamePlayer3")));
    Step();
    Step();
    EXPECT_EQ(m_fe->m_fedata.m_CurrentScreen, "VantoModeLogo");
    EXPECT_EQ(m_screen->GetScreenState(), Frontend::Screen::Screen_Hidden);
    EXPECT_EQ(m_textures->FindByHandle(flag), nullptr) << "the flags go with the screen";
    EXPECT_EQ(LanguageSelectScreen::m_cursor, nullptr);

    Tap(kA);
    EXPECT_EQ(Awards(), awards) << "made once";
}

// The flag under the pointer is highlighted, its edges included; between the flags none is, and the last one
// pointed at stays the one the cross pad and a choice start from. The flags stand in the middle of the screen.
TEST_F(LanguageSelectScreenTest, ThePointerHighlightsTheFlagItIsOver)
{
    Enter();
    const struct
    {
        float x, y;
        int selected, last;
    } kPoints[] = {
        {321.5f, 204.0f, 0, 0},  {833.5f, 460.0f, 0, 0},   {853.5f, 334.0f, -1, 0}, {873.5f, 204.0f, 1, 1},
        {1385.5f, 460.0f, 1, 1}, {1051.5f, 480.0f, -1, 1}, {321.5f, 500.0f, 2, 2},  {319.5f, 634.0f, -1, 2},
        {1385.5f, 756.0f, 3, 3}, {1387.5f, 756.0f, -1, 3},
    };
    for (const auto& point : kPoints)
    {
        PointAt(point.x, point.y);
        EXPECT_EQ(m_screen->m_selected, point.selected) << point.x << ", " << point.y;
        EXPECT_EQ(m_screen->m_last, point.last) << point.x << ", " << point.y;
    }

    // A let go between the flags chooses nothing; over one it chooses that one.
    PointAt(853.5f, 334.0f, kA);
    PointAt(853.5f, 334.0f);
    EXPECT_EQ(Awards(), nullptr);
    PointAt(351.5f, 534.0f, kA);
    PointAt(351.5f, 534.0f);
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_NORWEGIAN);
}

// In pointer mode the first direction press brings the cross pad back and moves on from the last flag pointed at,
// as keys do at a desk.
TEST_F(LanguageSelectScreenTest, TheFirstDirectionPressMovesOnFromTheLastFlag)
{
    Enter();
    PointAt(1051.5f, 334.0f);
    PointAt(853.5f, 334.0f);
    ASSERT_EQ(m_screen->m_selected, -1);
    Step(kDown);
    EXPECT_FALSE(Frontend::FEData().m_IsPointerOn);
    EXPECT_TRUE(Frontend::FEData().m_PointerChangedThisFrame);
    EXPECT_EQ(m_screen->m_selected, 3);
}

// Enter with the mouse resting between the flags takes the flag the keys have, the one pointed at last.
TEST_F(LanguageSelectScreenTest, EnterWithTheMouseOffTheFlagsTakesTheLastOne)
{
    Enter();
    PointAt(351.5f, 534.0f);
    PointAt(853.5f, 480.0f);
    ASSERT_EQ(m_screen->m_selected, -1);
    for (uint32_t hold : {kA, 0u})
    {
        m_screen->m_cursor->pos_lastFrame[0] = 853.5f;
        m_screen->m_cursor->pos_lastFrame[1] = 480.0f;
        host::KPADStatus status = Remote(hold);
        status.a_by_key = hold != 0 ? 1 : 0;
        Push(0, status);
        Frame();
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        m_fe->Update();
    }
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_NORWEGIAN);
}

// The pointer covers the whole 16:9 picture, or the central 1280 columns of a 4:3 one.
TEST_F(LanguageSelectScreenTest, OnA4To3SetThePointerCoversTheCentralColumns)
{
    Enter();
    // 15 % of the way across the picture: between its edge and the first flag on a 16:9 set, on that flag on 4:3.
    PointRemote(-0.7f, -0.4f);
    EXPECT_FLOAT_EQ(m_screen->m_cursor->GetX(), 256.05f);
    EXPECT_EQ(m_screen->m_selected, -1);

    host::HostSettings settings = testhost::DefaultSettings();
    settings.wideScreen = false;
    testhost::RestartSettings(settings);
    m_fe->m_screens.GoToScreen("VantoModeLogo");
    Step();
    m_fe->m_screens.GoToScreen("LanguageSelect");
    Step();
    PointRemote(-0.7f, -0.4f);
    EXPECT_FLOAT_EQ(m_screen->m_cursor->GetX(), 405.5f);
    EXPECT_EQ(m_screen->m_selected, 0);
    testhost::RestartSettings(testhost::DefaultSettings());
}
