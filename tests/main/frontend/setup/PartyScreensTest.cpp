// The party set-up screens: the game type, the mode menu's match list, the player slots and the song picks, each
// writing the shared state the next screen reads and leading on to it.
#include "../FrontendFixture.h"

#include "base/Edition.h"
#include "libs/vantoGlScene/Text.h"
#include "main/data/ContentPack.h"
#include "main/frontend/components/Carosel.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/menus/SongSelect/GameSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/ModeMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/PlayerSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongSelectScreen.h"
#include "main/gfx/ScreenEntity.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <algorithm>

using Frontend::Screen;
typedef GameInitData G;

namespace
{
// A scene with a node for each of the menu's buttons.
std::string Nodes(std::initializer_list<const char*> names)
{
    // Builds one CreateNodeGroup and one ConnectChild call per name, in that order, as a node must
    // exist before it can be hung under root.
    std::string script;
    for (const char* name : names)
        script += std::string("CreateNodeGroup{ name = '") + name + "' }\nConnectChild{ parent = 'root', child = '" +
                  name + "' }\n";
    return script;
}

// Shared base for the party screens. SetUp installs the scenes and the two screens reached from
// more than one place, Enter brings a screen to rest as the active one, Tap presses a button, and
// Next tells where that press asked to go.
class PartyScreensTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // The Sleep keeps each fade-in alive after it starts, so that the layout test can still
        // find it running once Enter has returned. Without it a script would be over before the
        // check.
        std::string fadeIns;
        for (const char* script : {"FadeInP1", "FadeInP2", "FadeInP3", "FadeInP4", "FadeInP5", "FadeInP6", "FadeInP7",
                                   "FadeInP8", "FadeInTeamNames"})
            fadeIns += std::string("StartScript{ name = '") + script + "' }\nSleep{ duration = 5 }\nEndScript{}\n";
        InstallScripts(
            {{"scripts/gamesel.lua", Nodes({"GameSelect_Coop", "GameSelect_Vs", "GameSelect_Solo", "GameSelect_Back"})},
             {"scripts/modesel.lua",
              Nodes({"Players_Arrow_Left", "ModeSelect_Players", "Players_Arrow_Right", "ModeSelect_Solo",
                     "ModeSelect_YOYO", "ModeSelect_Duet1Mic", "ModeSelect_Duet2Mic", "ModeSelect_Showdown1Mic",
                     "ModeSelect_Showdown2Mic", "ModeSelect_Team", "ModeSelect_Family", "Rounds_Arrow_Left",
                     "ModeSelect_Rounds", "Rounds_Arrow_Right", "ModeSelect_Continue", "ModeSelect_Back"})},
             {"scripts/NameEntry.lua", Nodes({"Continue_Button", "Back_Button", "P1Button", "P2Button", "P3Button",
                                              "P4Button", "P5Button", "P6Button", "P7Button", "P8Button"}) +
                                           fadeIns}});
        Add(new RecordingScreen("TitleScreen", m_log));
        // A real ident screen rather than a recording one, since the song tests read its
        // m_nextScreen to learn which screen follows it.
        m_ident = Add(new Frontend::IdentScreen("ModeIdentScreen"));
        // This global outlives a test, so it is put back to zero to give each test the same
        // starting song.
        Frontend::g_CaroselLastSelect = 0;
    }
    void TearDown() override
    {
        // SongSelectTest points this global at a member of its own fixture, which dies with the
        // test. It is cleared here so that the next test does not meet a dangling pointer.
        Frontend::g_contentPack = nullptr;
        FrontendFixture::TearDown();
    }

    // Makes the screen the active one, as after a move from `from`.
    void Enter(Screen& screen, const char* from = "TitleScreen")
    {
        // A screen still on from the last case leaves for the title first.
        if (screen.GetScreenState() != Screen::Screen_Hidden)
            m_fe->m_screens.GoToScreen("TitleScreen");
        // Both waits stop after 240 frames, so a screen that never hides or never opens ends in
        // the failed assertion below instead of a hang.
        for (int frame = 0; frame < 240 && screen.GetScreenState() != Screen::Screen_Hidden; ++frame)
            FeFrame();
        // Written after the screen has hidden and before the move to it, so that it enters with
        // `from` as the last screen and not with a name left by the detour through the title.
        m_fe->m_fedata.m_LastScreen = from;
        m_fe->m_screens.GoToScreen(&screen);
        for (int frame = 0; frame < 240 && screen.GetScreenState() != Screen::Screen_Active; ++frame)
            FeFrame();
        ASSERT_EQ(screen.GetScreenState(), Screen::Screen_Active) << screen.m_name;
        // Forgets any name left from earlier moves, so that Next() afterwards reports only what
        // the test's own press asked for. A failed ASSERT above returns from Enter alone; the
        // calling test goes on.
        m_fe->m_fedata.m_NextScreen.clear();
    }
    void Tap(uint32_t buttons)
    {
        // One frame with the buttons down and one with none, so that two taps of the same button
        // in a row count as two presses and not as one long hold.
        FeFrame(buttons);
        FeFrame();
    }
    // Returns a reference to the live name, so a later move or Enter changes what an earlier
    // caller holds.
    const std::string& Next() const { return m_fe->m_fedata.m_NextScreen; }
    MultiMatchData& Matches() { return m_store.matches; }

    Frontend::IdentScreen* m_ident = nullptr;
};

TEST_F(PartyScreensTest, TheGameTypeGoesToTheModeMenuAndBackLeavesItAsItWas)
{
    Add(new RecordingScreen("ModeSelect", m_log));
    auto* screen = Add(new Frontend::GameSelectScreen());
    struct Case
    {
        int item;
        uint32_t button;
        Frontend::GameType type;
        const char* next;
    };
    // The first three rows choose a type and go on to the mode menu. The last two leave by the
    // Back item and by the B button while another item is selected; both expect the versus type
    // that was set before entering, which shows that leaving writes nothing.
    const Case kCases[] = {
        {Frontend::GameSelectScreen::kTogetherItem, host::kRemoteA, Frontend::kCooperativeGame, "ModeSelect"},
        {Frontend::GameSelectScreen::kVersusItem, host::kRemoteA, Frontend::kVersusGame, "ModeSelect"},
        {Frontend::GameSelectScreen::kSoloItem, host::kRemoteA, Frontend::kSoloGame, "ModeSelect"},
        {Frontend::GameSelectScreen::kBackItem, host::kRemoteA, Frontend::kVersusGame, "TitleScreen"},
        {Frontend::GameSelectScreen::kSoloItem, host::kRemoteB, Frontend::kVersusGame, "TitleScreen"},
    };
    for (const Case& c : kCases)
    {
        m_fe->m_fedata.m_gameType = Frontend::kVersusGame;
        Enter(*screen);
        // The same screen object serves all five cases, so this also shows that the selection
        // returns to the first choice on entry: the third case finds the together item selected
        // although the second left it on versus.
        EXPECT_EQ(screen->m_menu.GetSelectedItemNum(), Frontend::GameSelectScreen::kTogetherItem);
        screen->m_menu.SetSelectedItemNum(c.item);
        Tap(c.button);
        EXPECT_EQ(m_fe->m_fedata.m_gameType, c.type) << c.item;
        EXPECT_EQ(Next(), c.next) << c.item;
    }
}

// Puts the real mode menu between two recording neighbours and drives its rows and buttons by item
// number.
class ModeMenuTest : public PartyScreensTest
{
protected:
    void SetUp() override
    {
        PartyScreensTest::SetUp();
        Add(new RecordingScreen("GameSelect", m_log));
        Add(new RecordingScreen("PlayerSelect", m_log));
        m_menu = Add(new Frontend::ModeMenuScreen());
    }
    void EnterFor(Frontend::GameType type)
    {
        // The type has to be in place before the screen is entered, because the players, rounds
        // and mode it shows are kept per game type.
        m_fe->m_fedata.m_gameType = type;
        Enter(*m_menu, "GameSelect");
    }
    // Presses left or right on the players or the rounds row.
    void Step(int item, uint32_t direction)
    {
        // Selecting the row first matters: the direction then changes that row's value instead of
        // moving the selection from wherever it was.
        m_menu->m_menu.SetSelectedItemNum(item);
        Tap(direction);
    }
    void Choose(int item)
    {
        m_menu->m_menu.SetSelectedItemNum(item);
        Tap(host::kRemoteA);
    }
    // Walks the mode buttons from first to last, both included, and lists those not disabled. The
    // result is in item order, so an expected vector must be written in that order too.
    std::vector<int> EnabledModeButtons() const
    {
        std::vector<int> enabled;
        for (int button = Frontend::kFirstModeButton; button <= Frontend::kLastModeButton; ++button)
            if (!m_menu->m_menu.IsButtonDisabled(button))
                enabled.push_back(button);
        return enabled;
    }

    Frontend::ModeMenuScreen* m_menu = nullptr;
    typedef Frontend::ModeMenuScreen M;
};

TEST_F(ModeMenuTest, ContinueWritesTheMatchListOfTheChosenParty)
{
    // Versus: three players in the two-microphone showdown need an even number of songs in all.
    EnterFor(Frontend::kVersusGame);
    // The versus type opens with two players and the two-microphone showdown, so a single step
    // right on the players row makes three.
    EXPECT_EQ(m_menu->ActiveModeButton(), M::kShowdown2MicButton);
    Step(M::kPlayersRow, host::kRemoteRight);
    EXPECT_EQ(m_menu->m_currentPlayers[Frontend::kVersusGame], 3);
    // Each match seats two singers. One round for three players would fill three seats, which is a
    // match and a half, so the rounds stand at two: six seats, or three matches.
    EXPECT_EQ(m_menu->m_currentRounds[Frontend::kVersusGame], 2);
    Choose(M::kContinue);
    EXPECT_EQ(Next(), "PlayerSelect");
    ASSERT_EQ(Matches().m_numMatches, 3u);
    // The pairing that shares out those six seats: players 0, 1 and 2 each appear twice, and no
    // two matches have the same pair.
    const unsigned kPairs[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Matches().m_matches[i].m_gameMode, G::kVersus);
        EXPECT_EQ(Matches().m_matches[i].m_playerNumber[0], kPairs[i][0]) << i;
        EXPECT_EQ(Matches().m_matches[i].m_playerNumber[1], kPairs[i][1]) << i;
    }

    // Solo: one player, no player arrows; the on-your-own mode with three rounds gives three matches.
    EnterFor(Frontend::kSoloGame);
    EXPECT_TRUE(m_menu->m_menu.IsButtonDisabled(M::kPlayersLeft));
    EXPECT_TRUE(m_menu->m_menu.IsButtonDisabled(M::kPlayersRight));
    EXPECT_EQ(EnabledModeButtons(), (std::vector<int>{M::kSoloButton, M::kYoyoButton}));
    Choose(M::kYoyoButton);
    // The row starts at one round, so two steps right make three.
    Step(M::kRoundsRow, host::kRemoteRight);
    Step(M::kRoundsRow, host::kRemoteRight);
    Choose(M::kContinue);
    ASSERT_EQ(Matches().m_numMatches, 3u);
    EXPECT_EQ(Matches().m_numPlayers, 1u);
    // Looks at the last match rather than the first, to show that the mode and the player are
    // written through to the end of the list.
    EXPECT_EQ(Matches().m_matches[2].m_gameMode, G::kSingle_OnYourOwn);
    EXPECT_EQ(Matches().m_matches[2].m_playerNumber[0], 0u);
}

// The rounds row tells how many songs the party sings; a one-microphone showdown of three sings three for one round.
TEST_F(ModeMenuTest, TheRoundsDescriptionCountsTheSongsThePartySings)
{
    // The fixture's scene has no description text, so the script is installed again with a
    // ModeSelect_Desc node added. This has to happen before the screen is entered.
    InstallScripts({{"scripts/modesel.lua",
                     Nodes({"Players_Arrow_Left", "ModeSelect_Players", "Players_Arrow_Right", "ModeSelect_Solo",
                            "ModeSelect_YOYO", "ModeSelect_Duet1Mic", "ModeSelect_Duet2Mic", "ModeSelect_Showdown1Mic",
                            "ModeSelect_Showdown2Mic", "ModeSelect_Team", "ModeSelect_Family", "Rounds_Arrow_Left",
                            "ModeSelect_Rounds", "Rounds_Arrow_Right", "ModeSelect_Continue", "ModeSelect_Back"}) +
                         "CreateText{ name = 'ModeSelect_Desc', text = '' }\n"
                         "ConnectChild{ parent = 'root', child = 'ModeSelect_Desc' }\n"}});
    EnterFor(Frontend::kVersusGame);
    Step(M::kPlayersRow, host::kRemoteRight);
    Choose(M::kShowdown1MicButton);
    // Steps down from whatever count the mode opened with, so the test does not depend on that
    // number.
    while (m_menu->m_currentRounds[Frontend::kVersusGame] > 1)
        Step(M::kRoundsRow, host::kRemoteLeft);
    // The description belongs to the row hovered last. Setting that row by hand and drawing once
    // brings up the rounds text without moving a pointer.
    m_menu->m_menu.SetLastHoveredItem(M::kRoundsRow);
    m_menu->Draw();
    const glScene::Text* description = m_menu->m_DescText;
    // Stops the test here if the scene's text node was not found, as it is dereferenced below.
    ASSERT_NE(description, nullptr);
    char expected[64];
    // The language string is itself the printf format, and 3 is the song count: three singers
    // taking the one microphone in turn, for one round. Building the expected text from the same
    // language table keeps the test free of any wording.
    std::snprintf(expected, sizeof expected, Language::GetString(static_cast<int>(0x968a5b64)), 3);
    EXPECT_EQ(description->m_text, expected);
}

TEST_F(ModeMenuTest, CountsOfferOnlyTheirModesAndBlockedStepsSayNo)
{
    EnterFor(Frontend::kCooperativeGame);
    // This is the offer for two players, the count this game type opens with.
    EXPECT_EQ(EnabledModeButtons(), (std::vector<int>{M::kDuet1MicButton, M::kDuet2MicButton, M::kFamilyButton}));
    EXPECT_TRUE(m_menu->m_menu.IsButtonDisabled(M::kPlayersLeft));
    SoundLog sounds;
    Step(M::kPlayersRow, host::kRemoteLeft); // two is the least together
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundDisabledArrowOrButton));
    // With three players the duets are no longer on offer. The active mode cannot stay on a
    // disabled button, so it moves to the family game, the one mode left.
    Step(M::kPlayersRow, host::kRemoteRight);
    EXPECT_EQ(EnabledModeButtons(), std::vector<int>{M::kFamilyButton});
    EXPECT_EQ(m_menu->ActiveModeButton(), M::kFamilyButton);
    Step(M::kRoundsRow, host::kRemoteRight);
    Step(M::kRoundsRow, host::kRemoteRight);
    Choose(M::kContinue);
    ASSERT_EQ(Matches().m_numMatches, 3u);
    // The family game is marked as a team game, and its first match lists a single player although
    // the party has three.
    EXPECT_TRUE(Matches().m_isTeamGame);
    EXPECT_EQ(Matches().m_matches[0].m_numPlayers, 1u);
}

TEST_F(ModeMenuTest, ChoicesLastPerGameTypeExceptInTheLaterRelease)
{
    // The same steps run under both editions. The first is expected to keep the choices when the
    // versus type is entered again, the second to go back to the opening ones.
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        // Both passes share one screen object, so without this the second would begin with the
        // four players and the mode the first one left.
        m_menu->ResetMode();
        EnterFor(Frontend::kVersusGame);
        // Two steps right take the party from two players to four, a count that can be told apart
        // from the opening one.
        Step(M::kPlayersRow, host::kRemoteRight);
        Step(M::kPlayersRow, host::kRemoteRight);
        Choose(M::kShowdown1MicButton);
        Step(M::kRoundsRow, host::kRemoteRight);
        // The count is read from the screen instead of being written as a number. It must be above
        // one, as one is what a reset gives, and the last check could not tell kept rounds from
        // reset ones otherwise.
        const int rounds = m_menu->m_currentRounds[Frontend::kVersusGame];
        ASSERT_GT(rounds, 1);
        Choose(M::kBack);
        EXPECT_EQ(Next(), "GameSelect");
        // A visit to the other game type in between. Its party is still two although versus was
        // set to four, so the counts are held apart for each type.
        EnterFor(Frontend::kCooperativeGame);
        EXPECT_EQ(m_menu->m_currentPlayers[Frontend::kCooperativeGame], 2);
        EnterFor(Frontend::kVersusGame);
        // For the debug edition the expected result is four players, the one-microphone showdown
        // and the rounds read above; for the other it is two players, the two-microphone showdown
        // and one round.
        const bool reset = edition == &kNtscEdition;
        EXPECT_EQ(m_menu->m_currentPlayers[Frontend::kVersusGame], reset ? 2 : 4) << edition->programName;
        EXPECT_EQ(m_menu->ActiveModeButton(), reset ? M::kShowdown2MicButton : M::kShowdown1MicButton)
            << edition->programName;
        EXPECT_EQ(m_menu->m_currentRounds[Frontend::kVersusGame], reset ? 1 : rounds) << edition->programName;
    }
}

// Enters the real player screen with match lists made directly by FillMatchList, so the mode menu
// is not needed to set up a party.
class PlayerSelectTest : public PartyScreensTest
{
protected:
    void SetUp() override
    {
        PartyScreensTest::SetUp();
        for (const char* name : {"ModeSelect", "SongSelect"})
            Add(new RecordingScreen(name, m_log));
        m_screen = Add(new Frontend::PlayerSelectScreen());
    }
    void Party(int players, G::GameMode mode, int rounds = 1)
    {
        // The list is filled before entering, since the screen takes its layout, title and number
        // of slots from the party described there.
        Frontend::FillMatchList(Matches(), players, rounds, mode);
        Enter(*m_screen, "ModeSelect");
    }
    int EnabledSlots() const
    {
        int enabled = 0;
        // The slots are the last items of the menu, so the count runs from the first slot up to
        // kNumItems. Continue and Back lie outside that range.
        for (int item = Frontend::PlayerSelectScreen::kFirstSlotItem; item < Frontend::PlayerSelectScreen::kNumItems;
             ++item)
            enabled += m_screen->m_menu.IsButtonDisabled(item) ? 0 : 1;
        return enabled;
    }

    Frontend::PlayerSelectScreen* m_screen = nullptr;
};

TEST_F(PlayerSelectTest, TheLayoutTitleAndSlotsFollowTheParty)
{
    struct Case
    {
        int players;
        G::GameMode mode;
        const char* layout;
        unsigned int title;
        const char* script;
        const char* slot1Layer;
    };
    // The layout and the title follow the mode, while the fade-in follows the player count, apart
    // from team play, where six players use FadeInTeamNames and not FadeInP6. The first slot's
    // layer follows the count as well: Button_P3 for parties of two and four, Button_P1 for one,
    // six and eight.
    const Case kCases[] = {
        {1, G::kSingle, "NameEntrySolo", 0x59602D66, "FadeInP1", "Button_P1"},
        {2, G::kVersus, "NameEntryVS", 0x59602D66, "FadeInP2", "Button_P3"},
        {2, G::kDuet, "NameEntryDuet", 0xD9EAB7F2, "FadeInP2", "Button_P3"},
        {4, G::kSingleMicDuet, "NameEntryDuet", 0xA0DC62BF, "FadeInP4", "Button_P3"},
        {6, G::kTeamPlay, "NameEntryTeams", 0x9D725984, "FadeInTeamNames", "Button_P1"},
        {8, G::k1MicVersus, "NameEntryVS", 0x59602D66, "FadeInP8", "Button_P1"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.script);
        Party(c.players, c.mode);
        EXPECT_EQ(std::string(m_screen->GetAnimeshName(Frontend::glScene_Screen::kLayout)),
                  std::string("animesh/frontend/NameEntry/") + c.layout + "/NameEntry_Layout.ams");
        EXPECT_EQ(m_fe->m_fedata.m_tlm_title, Language::GetString(static_cast<int>(c.title)));
        EXPECT_EQ(EnabledSlots(), c.players);
        EXPECT_TRUE(m_screen->m_worldHelper.IsRunningScript(c.script));
        EXPECT_EQ(m_screen->m_menu.GetMenuItem(Frontend::PlayerSelectScreen::kFirstSlotItem)->m_infoLayerName,
                  c.slot1Layer);
        // Sends the screen on its way out, so that the next case enters it afresh with its new
        // party. Enter waits for whatever is left of the leaving.
        m_fe->m_screens.GoToScreen("ModeSelect");
        FeFrame();
    }
}

TEST_F(PlayerSelectTest, ASlotOpensItsProfile)
{
    SaveGameManager::Create();
    // Gives the third slot, index 2, the name id 5. The two numbers differ on purpose: an index
    // taken from the slot itself would be 2 and fail the check below.
    static_cast<IntList*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kDefaultNameIds))->SetValue(2, 5);
    Add(new RecordingScreen("ProfileEdit", m_log));
    Party(4, G::kVersus);
    const int slot3 = Frontend::PlayerSelectScreen::kFirstSlotItem + 2;
    m_screen->m_menu.SetSelectedItemNum(slot3);
    Tap(host::kRemoteA);
    EXPECT_EQ(Next(), "ProfileEdit");
    EXPECT_EQ(m_fe->m_fedata.m_profileEditCurrentPlayerIndex, 5);

    // Comes back as from the profile screen without filling the match list again; the party of
    // four is still in the shared store, and Continue leads on from it.
    Enter(*m_screen, "ProfileEdit");
    m_screen->m_menu.SetSelectedItemNum(Frontend::PlayerSelectScreen::kContinueItem);
    Tap(host::kRemoteA);
    EXPECT_EQ(Next(), "SongSelect");
    // The manager is a global instance made by this test alone. It is deleted and the pointer
    // cleared, so that later tests do not find a freed object.
    delete SaveGameManager::m_pInstance;
    SaveGameManager::m_pInstance = nullptr;
}

// Supplies a pack of four songs, which this fixture owns, and enters the real song screen with a
// match list whose songs are still to be picked.
class SongSelectTest : public PartyScreensTest
{
protected:
    void SetUp() override
    {
        PartyScreensTest::SetUp();
        for (const char* id : {"1", "2", "3", "4"})
        {
            auto* song = new Data::Song();
            song->m_id = id;
            song->m_name = std::string("Song ") + id;
            m_pack.m_songs.push_back(song);
        }
        // Set before the screen is made and entered, so the carousel has songs to show. The songs
        // themselves are bare pointers that stay with this fixture until TearDown.
        Frontend::g_contentPack = &m_pack;
        Add(new RecordingScreen("PlayerSelect", m_log));
        m_screen = Add(new Frontend::SongSelectScreen());
    }
    void TearDown() override
    {
        // The front end goes first, while the songs it may still refer to exist. The songs are
        // deleted only after that, and the pack's list is emptied so that it holds no freed
        // pointers.
        PartyScreensTest::TearDown();
        for (Data::Song* song : m_pack.m_songs)
            delete song;
        m_pack.m_songs.clear();
    }
    void Party(int players, G::GameMode mode, int rounds)
    {
        Frontend::FillMatchList(Matches(), players, rounds, mode);
        Enter(*m_screen, "PlayerSelect");
    }
    // Steps the carousel one song to the right, waiting until it rests.
    void NextSong()
    {
        // The wait is a fixed 120 frames after the press, not a question to the carousel. GetSong
        // is read only after this, so that it names the song at rest.
        Tap(host::kRemoteRight);
        for (int frame = 0; frame < 120; ++frame)
            FeFrame();
    }

    animeshfiles::Stage m_stage{""};
    Data::ContentPack m_pack;
    Frontend::SongSelectScreen* m_screen = nullptr;
};

TEST_F(SongSelectTest, APickPerMatchFillsTheListAndTheIdentNamesWhatFollows)
{
    struct Case
    {
        int players;
        G::GameMode mode;
        int rounds;
        int picks;
        const char* after;
    };
    // The picks equal the matches. One singer for one round needs one song, and a duet of two for
    // two rounds needs two; three versus players for two rounds fill six seats, two to a match, so
    // three. The duet alone goes on to the choice of parts.
    const Case kCases[] = {
        {1, G::kSingle, 1, 1, "SongSummary"},
        {2, G::kDuet, 2, 2, "PartSelect"},
        {3, G::kVersus, 2, 3, "SongSummary"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.picks);
        Party(c.players, c.mode, c.rounds);
        EXPECT_EQ(m_screen->m_playlist.GetNumberToPick(), static_cast<unsigned>(c.picks));
        for (int pick = 0; pick < c.picks; ++pick)
        {
            NextSong();
            // A copy of the id, taken before the press, as the pick may change what the carousel
            // shows.
            const std::string id = m_screen->m_Carosel->GetSong()->m_id;
            // Before every pick but the last, confirm must still be off. With two picks this is
            // checked once, and with one pick not at all.
            if (pick + 1 < c.picks)
            {
                EXPECT_EQ(m_screen->m_ConfirmButton.button_State, Frontend::SongSelectScreen::kStateOff);
            }
            Tap(host::kRemoteA);
            EXPECT_EQ(Matches().m_matches[pick].m_songId, id) << pick;
        }
        // A single pick leads on at once. With several, the last pick moves the focus to confirm
        // and the screen stays, so it takes a second press of A to leave.
        if (c.picks > 1)
        {
            EXPECT_EQ(m_screen->m_lastHovered, Frontend::SongSelectScreen::kFocusConfirm);
            EXPECT_TRUE(Next().empty()) << "waits for confirm";
            Tap(host::kRemoteA);
        }
        // The song screen always leads to the ident here; the screen that depends on the mode is
        // handed to the ident as its own next one.
        EXPECT_EQ(Next(), "ModeIdentScreen");
        EXPECT_EQ(m_ident->m_nextScreen, c.after);
        m_fe->m_screens.GoToScreen("PlayerSelect");
        FeFrame();
    }
}

// A desk: the mouse on the carousel's ">" steps it as the right key does, one song a click, the carousel's own
// repeat for a longer hold; resting off everything, Enter picks the song the carousel shows.
TEST_F(SongSelectTest, AtTheDeskTheArrowStepsAsItsKeyAndEnterPicksTheSongShown)
{
    Party(1, G::kSingle, 1);
    m_screen->m_Carosel->m_HighlightedSong = 1;
    auto* cursor = new Cursor(new TextureRenderer(1), new TextureRenderer(2), 75.0f, 85.0f);
    // The skins hold one cursor. The old one is freed before this test's own takes its place, and
    // the new one is kept in a local so the test can free it at the end.
    delete SkinsOf().m_cursor;
    SkinsOf().m_cursor = cursor;
    cursor->SetHidden(false, true);
    m_fe->m_fedata.m_IsPointerOn = true;
    m_fe->m_ShowCursor = true;
    // Runs one frame with the pointer at a given place. It does the work of FeFrame by hand, as
    // the position and the key flag have to be set for each frame.
    const auto frame = [&](float x, float y, uint32_t hold, bool byKey) {
        cursor->pos_lastFrame[0] = x;
        cursor->pos_lastFrame[1] = y;
        host::KPADStatus status = Remote(hold);
        status.dpd_valid_fg = 1;
        // Mouse click and Enter both arrive as the A button; this flag alone tells them apart. It
        // is raised only while the button is held, so a frame with no button never claims a key.
        status.a_by_key = byKey && hold != 0 ? 1 : 0;
        Push(0, status);
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
    };
    struct Case
    {
        int heldFrames;
        int steps;
    };
    // A click let go by the next frame steps too. Held 30 frames the repeat has not begun; held 60, it steps again
    // on its calls 36, 43, 50 and 57.
    for (const Case& c : {Case{1, 1}, Case{6, 1}, Case{30, 1}, Case{60, 5}})
    {
        const int before = m_screen->m_Carosel->m_HighlightedSong;
        // Three frames with nothing held, so that each case begins with a new press and does not
        // continue the hold before it.
        for (int i = 0; i < 3; ++i)
            frame(1400.0f, 540.0f, 0, false);
        for (int i = 0; i < c.heldFrames; ++i)
            frame(1400.0f, 540.0f, host::kRemoteA, false);
        frame(1400.0f, 540.0f, 0, false);
        // The last case makes five steps: one for the click and four repeats, seven calls apart,
        // with the next due only after the sixtieth. The highlighted number runs on past the four
        // songs instead of wrapping; starting from 1, the cases leave it at 2, 3, 4 and 9, so a
        // plain difference counts the steps.
        EXPECT_EQ(m_screen->m_Carosel->m_HighlightedSong - before, c.steps) << c.heldFrames << " frames";
    }
    // The pointer moves off the arrow and the carousel gets time to settle, so that the song read
    // next is the one Enter will pick.
    for (int i = 0; i < 120; ++i)
        frame(100.0f, 300.0f, 0, false);
    const std::string shown = m_screen->m_Carosel->GetSong()->m_id;
    frame(100.0f, 300.0f, host::kRemoteA, true);
    frame(100.0f, 300.0f, 0, true);
    EXPECT_EQ(Matches().m_matches[0].m_songId, shown);
    EXPECT_EQ(Next(), "ModeIdentScreen");
    // The skins let go of the cursor before it is deleted, or the tear-down would meet a freed
    // one.
    SkinsOf().m_cursor = nullptr;
    delete cursor;
}

TEST_F(SongSelectTest, AFullListRefusesAndRemoveTakesBackTheLatest)
{
    // Two players for two rounds make two matches, so the list is full at two songs.
    Party(2, G::kVersus, 2);
    Tap(host::kRemoteA);
    EXPECT_EQ(m_screen->m_playlist.GetSongNum(), 1);
    // Up goes to the remove button; A there takes the pick back and the carousel has the focus again.
    Tap(host::kRemoteUp);
    EXPECT_EQ(m_screen->m_lastHovered, Frontend::SongSelectScreen::kFocusRemove);
    Tap(host::kRemoteA);
    EXPECT_EQ(m_screen->m_playlist.GetSongNum(), 0);
    // The focus goes back to the carousel on the frame after the removal, not within the press
    // itself.
    FeFrame();
    EXPECT_EQ(m_screen->m_lastHovered, Frontend::SongSelectScreen::kFocusCarousel);
    EXPECT_EQ(m_screen->m_MinusButton.button_State, Frontend::SongSelectScreen::kStateOff);

    // The carousel is not stepped between these two picks, so the same song goes in twice and
    // counts twice.
    Tap(host::kRemoteA);
    {
        // A log of its own for the pick that completes the list. It ends with this block, so the
        // later check hears only the refused press.
        SoundLog sounds;
        Tap(host::kRemoteA);
        EXPECT_TRUE(Heard(sounds, Frontend::kSoundCarouselSelectComplete));
    }
    EXPECT_EQ(m_screen->m_playlist.GetSongNum(), 2);
    Tap(host::kRemoteUp); // off confirm, back to the carousel
    SoundLog sounds;
    Tap(host::kRemoteA);
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundCarouselFull));
    EXPECT_EQ(m_screen->m_playlist.GetSongNum(), 2);
}

TEST_F(SongSelectTest, OneMicrophoneShowdownsPickOneSongPerTurnOfTheParty)
{
    Party(3, G::k1MicVersus, 2);
    // With one microphone each match has one singer, so three players for two rounds make six
    // matches. Only two songs are picked, because all three sing the same one before the next
    // comes up.
    ASSERT_EQ(Matches().m_numMatches, 6u);
    EXPECT_EQ(m_screen->m_playlist.GetNumberToPick(), 2u);
    NextSong();
    const std::string first = m_screen->m_Carosel->GetSong()->m_id;
    Tap(host::kRemoteA);
    // Steps on before the second pick so that the two ids differ; with equal ids the check below
    // could not tell the halves apart.
    NextSong();
    const std::string second = m_screen->m_Carosel->GetSong()->m_id;
    Tap(host::kRemoteA);
    // The first pick fills matches 0 to 2 and the second 3 to 5, one for each player's turn.
    for (int match = 0; match < 6; ++match)
        EXPECT_EQ(Matches().m_matches[match].m_songId, match < 3 ? first : second) << match;
}

TEST_F(SongSelectTest, BackReturnsToThePlayersOrLeavesQuickPlayForTheTitle)
{
    Party(1, G::kSingle, 1);
    Tap(host::kRemoteB);
    EXPECT_EQ(Next(), "PlayerSelect");

    m_fe->m_screens.GoToScreen("PlayerSelect");
    FeFrame();
    // Set before entering, as quick play changes where Back leads: to the title, with the flag
    // cleared on the way, since there is no player screen to return to.
    m_store.maingame.m_isInQuickPlay = true;
    Enter(*m_screen, "TitleScreen");
    Tap(host::kRemoteB);
    EXPECT_EQ(Next(), "TitleScreen");
    EXPECT_FALSE(m_store.maingame.m_isInQuickPlay);
}
}
