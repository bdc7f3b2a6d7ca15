// The song summary and duet part selection: what they write into the match, where they lead, and the level meters.
#include "../../game/SongScreensFixture.h"

#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/data/ContentPack.h"
#include "main/frontend/screens/menus/SongSelect/PartSelectMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSummaryMenuScreen.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/utils/Language.h"

#include <gtest/gtest.h>

using Frontend::PartSelectMenuScreen;
using Frontend::SongSummaryMenuScreen;

namespace
{
// Sets up a catalogue with one song and its three charts, runs the two pages on it, and reads the
// results from the current match in the global store and from the game screen. A test usually
// fills the match first, enters a page, acts on it and leaves it, in that order, because parts of
// the match are written on leaving. Tests that start a song must take down its logic and renderer
// before going on. The meter test needs none of this and calls the meter's two functions with
// plain numbers.
const char* const kSolo = "songs/T1/solo.xml";
const char* const kPart1 = "songs/T1/part1.xml";
const char* const kPart2 = "songs/T1/part2.xml";

// A page of bare button nodes.
std::string Buttons(const std::vector<std::string>& names)
{
    std::string script;
    // Names go between single quotes as they are, so they must be plain node names.
    for (const std::string& name : names)
        script += "CreateNodeGroup{ name = '" + name + "' }\nConnectChild{ parent = 'root', child = '" + name + "' }\n";
    return script;
}

class SongSetUpScreensTest : public SongScreensFixture
{
protected:
    void SetUp() override
    {
        SongScreensFixture::SetUp();
        InstallScripts(
            {{"scripts/selsummary.lua", Buttons({"Diff_Easy_P1", "Diff_Normal_P1", "Diff_Hard_P1", "Diff_Easy_P2",
                                                 "Diff_Normal_P2", "Diff_Hard_P2", "Go", "Back", "Cancel"})},
             {"scripts/partsel.lua", Buttons({"Switch_Button", "Continue_Button", "Back_Button", "Cancel_Button"})}});
        Audio::ENABLED = false; // no sound engine for the microphone monitors
        // The song view's renderer clears its effects when it goes.
        m_fx.Init();
        g_TrilFXManager = &m_fx;
        auto* catalogue = new Data::ContentPack();
        Data::Artist artist;
        artist.m_id = "A1";
        artist.m_name = "The Film";
        catalogue->m_artists.push_back(artist);
        catalogue->m_audioVisual.push_back({"T1", "songs/T1/video.vid", ""});
        // The song keeps pointers into this vector, so room for all three charts is reserved
        // first; growing it in the loop would move the earlier entries and leave those pointers
        // dangling.
        catalogue->m_songData.reserve(3);
        auto* song = new Data::Song();
        song->m_id = "T1";
        song->m_name = "The Song";
        song->m_av = &catalogue->m_audioVisual.back();
        song->m_artist = &catalogue->m_artists.back();
        for (const char* chart : {kSolo, kPart1, kPart2})
        {
            Data::SongData data;
            data.m_filename = chart;
            catalogue->m_songData.push_back(data);
            // The key is the entry's own place: 0 for the solo chart, 1 and 2 for the parts.
            song->m_data[catalogue->m_songData.size() - 1] = &catalogue->m_songData.back();
        }
        catalogue->m_songs.push_back(song);
        Frontend::g_contentPack = catalogue;
        m_summary = Add(new SongSummaryMenuScreen("SongSummary"));
        m_parts = Add(new PartSelectMenuScreen("PartSelect"));
        g_pDataStore->matches.m_numMatches = 1;
    }
    GameInitData& Match(GameInitData::GameMode mode, unsigned int singers)
    {
        // This is the store's current match and not a fresh one: the index must be set before the
        // call, and charts and difficulties keep their values from the case before.
        GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
        match.m_songId = "T1";
        match.m_gameMode = mode;
        match.m_numPlayers = singers;
        match.m_playerNumber[0] = 0;
        match.m_playerNumber[1] = 1;
        return match;
    }
    void EnterAndWait(const char* screen)
    {
        m_fe->m_screens.GoToScreen(screen);
        ASSERT_GT(RunUntil([&] { return IsActive(screen); }), 0) << screen;
    }
    void LeaveAndWait(Frontend::Screen* from, const char* to, bool back)
    {
        from->TransitionTo(to, back);
        ASSERT_GT(RunUntil([&] { return IsActive(to); }), 0) << to;
    }

    void TearDown() override
    {
        // The base goes first, because the renderer it takes down still clears its effects through
        // the manager. The microphone switch is global, so it is put back for other tests.
        SongScreensFixture::TearDown();
        g_TrilFXManager = nullptr;
        Audio::ENABLED = true;
    }

    TrilFXManager m_fx;
    SongSummaryMenuScreen* m_summary = nullptr;
    PartSelectMenuScreen* m_parts = nullptr;
};

TEST_F(SongSetUpScreensTest, GoWritesTheMatchAndLoadsTheGameScreen)
{
    struct Case
    {
        GameInitData::GameMode mode;
        unsigned int singers;
        bool pinAttempt, quickPlay;
        const char* pauseQuit;
    };
    // Quitting leads to the award page for an attempt, even with quick play also set, then to the
    // title for quick play, and else to the game selection.
    const Case kCases[] = {
        {GameInitData::kSingle, 1, false, false, "GameSelect"},
        {GameInitData::kFamily, 2, false, false, "GameSelect"},
        {GameInitData::kVersus, 2, false, true, "TitleScreen"},
        {GameInitData::kSingle, 1, true, true, "AwardMenu"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " singers " << c.singers);
        GameInitData& match = Match(c.mode, c.singers);
        // Emptied so that a chart still empty afterwards proves it was not written by
        // StartGameNew.
        match.m_songFilename[0] = match.m_songFilename[1] = "";
        // Easy differs from the medium chosen for the second singer below, so the check can tell
        // whether slot 1 was written.
        match.m_difficultyLevel[1] = GameInitData::kEasy;
        g_pDataStore->maingame.m_pinAttempt = c.pinAttempt;
        g_pDataStore->maingame.m_isInQuickPlay = c.quickPlay;
        m_game->m_nextScreen = m_game->m_pauseQuitScreen = "";
        m_summary->m_p1_diff = 2;
        m_summary->m_p2_diff = 1;
        m_summary->StartGameNew();

        // Family mode counts as one singer though two are set, so it gets the solo chart at once
        // and leaves slot 1's difficulty alone.
        const bool oneSinger = c.singers == 1 || c.mode == GameInitData::kFamily;
        EXPECT_EQ(match.m_difficultyLevel[0], GameInitData::kHard);
        EXPECT_EQ(match.m_difficultyLevel[1], oneSinger ? GameInitData::kEasy : GameInitData::kMedium);
        EXPECT_EQ(match.m_catchupLevel[0], GameInitData::kCatchupStrong);
        // A lone singer's chart is written now; two singers get theirs as the page is left.
        EXPECT_EQ(match.m_songFilename[0], oneSinger ? kSolo : "");
        EXPECT_NE(dynamic_cast<TrilloTwoRendererNew*>(m_game->GetRenderer()), nullptr);
        EXPECT_EQ(m_game->m_logicManager->GetState(), LogicManager::IDLE);
        EXPECT_EQ(m_game->m_nextScreen, "ScoreSummary");
        EXPECT_EQ(m_game->m_pauseQuitScreen, c.pauseQuit);
        EXPECT_EQ(Frontend::FEData().m_NextScreen, "Trillo2Game");
        // Each case starts a game of its own, so this one is taken down before the next begins.
        m_game->m_logicManager->Clear();
        m_game->ClearRenderer();
    }
}

TEST_F(SongSetUpScreensTest, BackLeadsWhereTheSetUpCameFrom)
{
    struct Case
    {
        GameInitData::GameMode mode;
        bool pinAttempt;
        unsigned int matchIdx;
        const char* leadsTo;
        unsigned int matchIdxAfter;
    };
    // A duet goes back to the parts even during an attempt and keeps its match index. Versus
    // returns from match 2 to the game selection, which puts the index back to 0.
    const Case kCases[] = {
        {GameInitData::kDuet, true, 1, "PartSelect", 1},    {GameInitData::kSingleMicDuet, false, 0, "PartSelect", 0},
        {GameInitData::kSingle, false, 0, "SongSelect", 0}, {GameInitData::kVersus, false, 2, "GameSelect", 0},
        {GameInitData::kSingle, true, 1, "AwardMenu", 1}, // last: entering from the award page starts an attempt
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.leadsTo);
        // Match fills the current match, so the index comes first.
        g_pDataStore->matches.m_currentMatchIdx = c.matchIdx;
        Match(c.mode, 2);
        g_pDataStore->maingame.m_pinAttempt = c.pinAttempt;
        EnterAndWait("SongSummary");
        m_summary->ExitBack();
        ASSERT_GT(RunUntil([&] { return IsActive(c.leadsTo); }), 0) << Active();
        EXPECT_EQ(g_pDataStore->matches.m_currentMatchIdx, c.matchIdxAfter);
        if (std::string(c.leadsTo) == "AwardMenu")
        {
            EXPECT_FALSE(g_pDataStore->maingame.m_pinAttempt) << "the attempt ends";
        }
    }
}

TEST_F(SongSetUpScreensTest, LeavingTheSummaryGivesEverySingerButDuetsTheSoloChart)
{
    struct Case
    {
        GameInitData::GameMode mode;
        unsigned int singers;
        const char* first;
        const char* second;
    };
    // One-microphone duets get the solo chart in both slots, and duets keep the parts they had. A
    // single singer has slot 0 rewritten, while slot 1 keeps part one.
    const Case kCases[] = {
        {GameInitData::kSingleMicDuet, 2, kSolo, kSolo},
        {GameInitData::kDuet, 2, kPart2, kPart1},
        {GameInitData::kVersus, 2, kSolo, kSolo},
        {GameInitData::kSingle, 1, kSolo, kPart1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.mode);
        GameInitData& match = Match(c.mode, c.singers);
        // The parts are put in swapped order and neither is the solo chart, so kept, rewritten and
        // reordered slots all look different.
        match.m_songFilename[0] = kPart2;
        match.m_songFilename[1] = kPart1;
        EnterAndWait("SongSummary");
        LeaveAndWait(m_summary, "GameSelect", true);
        EXPECT_EQ(match.m_songFilename[0], c.first);
        EXPECT_EQ(match.m_songFilename[1], c.second);
    }
}

// Leaving at the missing-microphone prompt takes the summary back the way it came.
TEST_F(SongSetUpScreensTest, QuittingAtTheMicrophonePromptLeavesTheSummary)
{
    struct Case
    {
        bool pinAttempt;
        const char* leadsTo;
    };
    for (const Case& c : {Case{false, "SongSelect"}, Case{true, "AwardMenu"}})
    {
        SCOPED_TRACE(c.leadsTo);
        Match(GameInitData::kSingle, 1);
        g_pDataStore->maingame.m_pinAttempt = c.pinAttempt;
        EnterAndWait("SongSummary");
        // Switched on here so that the check below shows the exit switching it off; the pad check
        // has to stay on.
        m_padRemoved.SetMicCheckEnabled(true);
        m_padRemoved.ExitToMenuScreen();
        ASSERT_GT(RunUntil([&] { return IsActive(c.leadsTo); }), 0) << Active();
        EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
        EXPECT_TRUE(m_padRemoved.m_enabledPadCheck);
    }
}

// Start without a microphone the song needs asks for it over the summary, before the song loads; once it answers
// the prompt goes, and Start starts.
TEST_F(SongSetUpScreensTest, StartWithoutTheMicrophoneAsksForItBeforeTheSong)
{
    Audio::ReplaceNewMicFactoryForTests(m_mics);
    m_mics->m_mics[0].m_connected = false;
    Match(GameInitData::kSingle, 1);
    EnterAndWait("SongSummary"); // it opens on Start
    Tick(host::kRemoteA);
    Tick();
    m_padRemoved.CheckForPeripheralRemoval(1.0f / 60.0f);
    EXPECT_TRUE(m_padRemoved.IsActive());
    EXPECT_STREQ(m_padRemoved.m_MsgText, Language::GetStringPlatform("FRONTEND_InsertMic1"));
    EXPECT_NE(Frontend::FEData().m_NextScreen, "Trillo2Game");

    m_mics->m_mics[0].m_connected = true;
    for (int frame = 0; frame < 3; ++frame)
        m_padRemoved.CheckForPeripheralRemoval(1.0f / 60.0f);
    EXPECT_FALSE(m_padRemoved.IsActive());
    // The reconnected microphone closes the prompt without starting the song, so Start has to be
    // pressed again.
    Tick(host::kRemoteA);
    Tick();
    EXPECT_EQ(Frontend::FEData().m_NextScreen, "Trillo2Game");
    m_game->m_logicManager->Clear();
    m_game->ClearRenderer();
}

TEST_F(SongSetUpScreensTest, ADifficultyChosenInTheGameIsOfferedAgainUntilANewGame)
{
    Match(GameInitData::kVersus, 2);
    // The 2 overrides the profile's default, while -1 stands for no choice, so the second singer
    // gets the 0 set below.
    g_pDataStore->maingame.m_playerOneLastSelectedDifficulty = 2;
    g_pDataStore->maingame.m_playerTwoLastSelectedDifficulty = -1;
    m_summary->m_playerDifficulties[1] = 0; // slot 1 uses profile 1 in fresh save data
    EnterAndWait("SongSummary");
    EXPECT_EQ(m_summary->m_p1_diff, 2);
    EXPECT_EQ(m_summary->m_p2_diff, 0) << "the profile's own default";
    LeaveAndWait(m_summary, "GameSelect", true);

    // Clearing forgets the 2, so the first singer is back at 1.
    g_pDataStore->maingame.Clear();
    EnterAndWait("SongSummary");
    EXPECT_EQ(m_summary->m_p1_diff, 1);
}

TEST(SongSummaryMeters, TheMeterSettlesOnItsTargetAndShowsATraceWithoutAMicrophone)
{
    EXPECT_FLOAT_EQ(SongSummaryMenuScreen::MeterTarget(0.9f, 0.3f, false), 0.000095f);
    EXPECT_FLOAT_EQ(SongSummaryMenuScreen::MeterTarget(0.2f, 0.0f, true), 0.34f);
    // Loud voices stop near the top instead of running off the bar.
    EXPECT_FLOAT_EQ(SongSummaryMenuScreen::MeterTarget(2.0f, 0.9f, true), 0.95f + 0.9f / 15.0f);

    float level = 0.0f, velocity = 0.0f, peak = 0.0f;
    // Sixty steps of a sixtieth make one second. Level and velocity carry over from step to step,
    // and the peak catches an overshoot that would be gone by the end.
    for (int frame = 0; frame < 60; ++frame)
    {
        SongSummaryMenuScreen::StepMeter(level, velocity, 0.6f, 1.0f / 60.0f);
        peak = std::max(peak, level);
    }
    EXPECT_NEAR(level, 0.6f, 1e-3f);
    EXPECT_LE(peak, 0.6f + 1e-3f) << "critically damped: no overshoot";
}

TEST_F(SongSetUpScreensTest, SwappedPartsDecideEachSingersChartAndWhoSingsFirst)
{
    struct Case
    {
        int swaps;
        const char* first;
        const char* second;
        int firstToSing;
    };
    // One swap exchanges the charts and lets the second singer begin; a second swap restores both.
    // Each entry starts unswapped, or the last case would end on an odd count, 1 + 2 = 3.
    for (const Case& c : {Case{0, kPart1, kPart2, 0}, Case{1, kPart2, kPart1, 1}, Case{2, kPart1, kPart2, 0}})
    {
        SCOPED_TRACE(c.swaps);
        GameInitData& match = Match(GameInitData::kDuet, 2);
        EnterAndWait("PartSelect");
        for (int i = 0; i < c.swaps; ++i)
            m_parts->SwitchParts();
        LeaveAndWait(m_parts, "SongSummary", false);
        EXPECT_EQ(match.m_songFilename[0], c.first);
        EXPECT_EQ(match.m_songFilename[1], c.second);
        EXPECT_EQ(g_pDataStore->maingame.m_firstPlayerToSing, c.firstToSing);
        LeaveAndWait(m_summary, "SongSelect", true);
    }
}

TEST_F(SongSetUpScreensTest, WithOneMatchBGoesStraightBackFromPartSelection)
{
    Match(GameInitData::kDuet, 2);
    EnterAndWait("PartSelect");
    // SetUp sets the count to one match, the condition this test rests on.
    ASSERT_GT(RunUntil([&] { return IsActive("SongSelect"); }, 120, host::kRemoteB), 0);
}
}
