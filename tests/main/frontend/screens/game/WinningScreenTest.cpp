// The winner screen: the result it writes for each kind of party, named by the slots' own profiles, and where A
// leads.
#include "SongScreensFixture.h"

#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "main/frontend/screens/game/WinningScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/StringList.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Frontend::WinningScreen;

namespace
{
using G = GameInitData;

// Slot k plays profile 7 - k, whose name is "Name<profile>".
class WinningScreenTest : public ScreenRunFixture
{
protected:
    void SetUp() override
    {
        ScreenRunFixture::SetUp();
        std::string scene;
        // Each node is created and then connected to the root under one name. TextNode and Face
        // look it up by that same name, so a name changed here alone makes them return nullptr.
        for (const char* text : {"Desc_Text", "Winner_Score"})
            scene += std::string("CreateText{ name = '") + text + "', text = '' }\nConnectChild{ parent = 'root', " +
                     "child = '" + text + "' }\n";
        for (const char* face : {"Winner_Avatar_1", "Winner_Avatar_2"})
            scene += std::string("CreateSprite{ name = '") + face +
                     "', texture = 'white' }\nConnectChild{ parent = " + "'root', child = '" + face + "' }\n";
        // The long sleep keeps a started script alive, so IsRunningScript can still see it once
        // the screen has become active, which RunUntil may take up to 600 frames, or ten seconds,
        // to reach.
        for (const char* faces : {"ShowWinnersFace", "ShowPairsFaces", "ShowNoFace"})
            scene += std::string("StartScript{ name = '") + faces + "' }\nSleep{ duration = 60 }\nEndScript{}\n";
        InstallScripts({{"scripts/winning.lua", scene}});
        SaveGameManager::Create();
        auto* ids = static_cast<IntList*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kDefaultNameIds));
        auto* names =
            static_cast<StringList*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kPlayerNames));
        // The loop variable plays two parts: a slot for the ids and a profile for the names. Slot
        // 1 gets profile 6, and profile 6 is called "Name6", so mixing up slot and profile gives a
        // wrong name in the result.
        for (unsigned int slot = 0; slot < 8; ++slot)
        {
            ids->SetValue(slot, static_cast<int>(7 - slot));
            names->SetName(slot, ("Name" + std::to_string(slot)).c_str());
        }
        m_winner = Add(new WinningScreen("WinnerScreen"));
    }
    void TearDown() override
    {
        // The save game manager is made anew by each SetUp, so it is deleted here, and the pointer
        // is cleared so that it does not dangle into the next test.
        ScreenRunFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
    }
    // Enters the screen after a party whose players (by slot) ended on `totals`.
    void Enter(bool teams, G::GameMode mode, std::vector<float> totals)
    {
        MultiMatchData& party = g_pDataStore->matches;
        party.m_numPlayers = static_cast<unsigned int>(totals.size());
        party.m_isTeamGame = teams;
        party.m_matches[0].m_gameMode = mode;
        // Totals are given by slot but stored by profile: the total of slot 1 goes to index 6.
        // Entries of slots beyond the given totals keep whatever an earlier case left there.
        for (unsigned int slot = 0; slot < totals.size(); ++slot)
            party.m_cumulativeScores[7 - slot] = totals[slot];
        m_fe->m_screens.GoToScreen("WinnerScreen");
        // RunUntil gives the frame count, or -1 at its limit, so anything above 0 means the screen
        // was reached. A failed assertion here ends only this helper, not the test that called it.
        ASSERT_GT(RunUntil([&] { return IsActive("WinnerScreen"); }), 0);
    }
    glScene::Text* Result() const { return TextNode("Desc_Text"); }
    glScene::Text* TextNode(const char* name) const
    {
        // Gives nullptr both when no node has this name and when the node is not a text, so
        // callers check it before reading from it.
        return dynamic_cast<glScene::Text*>(
            glScene::CmpListFindByName(m_winner->m_worldHelper.m_world->m_components, name));
    }
    // The picture a face shows.
    const unsigned int* Face(const char* name) const
    {
        auto* sprite = dynamic_cast<glScene::Sprite*>(
            glScene::CmpListFindByName(m_winner->m_worldHelper.m_world->m_components, name));
        // A missing sprite yields nullptr, which can't equal the address of an array element that
        // HappyFaceOf returns, so the comparison fails instead of crashing.
        return sprite ? sprite->m_textHandle : nullptr;
    }
    const unsigned int* HappyFaceOf(unsigned int slot) const
    {
        // Goes from slot to profile to avatar, then clamps the avatar so that an out-of-range
        // value still picks an element inside the texture array.
        const int avatar = std::clamp(songscreens::ProfileAvatar(songscreens::ProfileOfSlot(slot)), 0,
                                      Frontend::FrontendData::kNumAvatars - 1);
        return &m_fe->m_fedata.m_avatarHappyTextures[avatar];
    }
    // Moves to another page, so that the next Enter is a real entry to the winner screen and its
    // result is written again.
    void Leave()
    {
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    }

    WinningScreen* m_winner = nullptr;
};

// Fills the first "%s" left in the text with each name in turn, so a goes before b. With b left
// empty, a text with one placeholder is already complete and the second pass finds nothing to
// replace.
std::string Formatted(unsigned int id, const std::string& a, const std::string& b = "")
{
    std::string text = Language::GetString(static_cast<int>(id));
    for (const std::string& name : {a, b})
    {
        const size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, name);
    }
    return text;
}

// Runs one party per case through the screen and checks the text, the winning total, the face
// script and the pictures. The result must follow the game mode's way of grouping the slots.
TEST_F(WinningScreenTest, NamesTheWinnerByTheSlotsProfiles)
{
    struct Case
    {
        const char* what;
        bool teams;
        G::GameMode mode;
        std::vector<float> totals;
        std::string result;
        const char* total;  // the winning total shown
        const char* faces;  // the script that shows the winner's faces
        int facesOfSlot[2]; // whose face each shows, -1 for none
    };
    // In team play the slots alternate: 100 + 10 = 110 loses to 50 + 70 = 120. In the duets
    // neighbours pair up: 100 + 50 = 150 loses to 1000 + 2000 = 3000, won by slots 2 and 3, whose
    // profiles 5 and 4 give "Name5" and "Name4". The three ties share one text and show no face.
    const Case kCases[] = {
        {"versus",
         false,
         G::kVersus,
         {100, 300, 200},
         Formatted(0x6B7B04F7, "Name6"),
         "300",
         "ShowWinnersFace",
         {1, -1}},
        {"versus tie",
         false,
         G::kVersus,
         {300, 100, 300},
         Language::GetString(0x1446DCDD),
         "300",
         "ShowNoFace",
         {-1, -1}},
        {"teams",
         true,
         G::kTeamPlay,
         {100, 50, 10, 70},
         Language::GetString(0x81B956FF),
         "120",
         "ShowNoFace",
         {-1, -1}},
        {"equal teams",
         true,
         G::kTeamPlay,
         {100, 50, 10, 60},
         Language::GetString(0x1446DCDD),
         "110",
         "ShowNoFace",
         {-1, -1}},
        {"pairs",
         false,
         G::kDuet,
         {100, 50, 1000, 2000},
         Formatted(0x88C7874B, "Name5", "Name4"),
         "3000",
         "ShowPairsFaces",
         {2, 3}},
        {"tied pairs",
         false,
         G::kSingleMicDuet,
         {100, 50, 50, 100},
         Language::GetString(0x1446DCDD),
         "150",
         "ShowNoFace",
         {-1, -1}},
    };
    // Without this check, missing language texts could make expected and shown strings match while
    // neither holds a name.
    ASSERT_NE(Formatted(0x6B7B04F7, "Name6").find("Name6"), std::string::npos) << "the texts are loaded";
    for (const Case& c : kCases)
    {
        Enter(c.teams, c.mode, c.totals);
        glScene::Text* result = Result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->m_text, c.result) << c.what;
        EXPECT_EQ(result->m_fontSize, 72.0f);
        ASSERT_NE(TextNode("Winner_Score"), nullptr);
        EXPECT_EQ(TextNode("Winner_Score")->m_text, AddDigitalSeperator(c.total)) << c.what;
        EXPECT_TRUE(m_winner->m_worldHelper.IsRunningScript(c.faces)) << c.what;
        for (int face = 0; face < 2; ++face)
        {
            // Where no face is expected the sprite's picture is not looked at; only the running
            // script tells that case apart.
            if (c.facesOfSlot[face] >= 0)
            {
                const char* node = face == 0 ? "Winner_Avatar_1" : "Winner_Avatar_2";
                EXPECT_EQ(Face(node), HappyFaceOf(static_cast<unsigned int>(c.facesOfSlot[face]))) << c.what;
            }
        }
        EXPECT_EQ(m_fe->m_fedata.m_tlm_button[0], Language::GetString(0x95EA145C));
        Leave();
    }
}

// The flags in the data store decide the page, so each case sets both of them before entering.
TEST_F(WinningScreenTest, ALeadsBackToWhereThePartyStarted)
{
    struct Case
    {
        bool quickPlay, awardAttempt;
        const char* page;
    };
    const Case kCases[] = {{false, false, "GameSelect"}, {true, false, "SongSelect"}, {false, true, "AwardMenu"}};
    for (const Case& c : kCases)
    {
        g_pDataStore->maingame.m_isInQuickPlay = c.quickPlay;
        g_pDataStore->maingame.m_pinAttempt = c.awardAttempt;
        Enter(false, G::kVersus, {1, 2});
        // A tap is two ticks, one with the button held and one with it released. B and One are
        // both tapped in full before the screen is checked.
        Tick(host::kRemoteB);
        Tick();
        Tick(host::kRemoteOne);
        Tick();
        // IsActive also needs the Screen_Active state, so a transition that had only just begun
        // would fail here too.
        EXPECT_TRUE(IsActive("WinnerScreen")) << "only A leaves";
        Tick(host::kRemoteA);
        Tick();
        ASSERT_GT(RunUntil([&] { return IsActive(c.page); }), 0) << c.page;
        // The third case sets this flag, so there the check shows that leaving by A clears it and
        // a later party does not lead to the award page again.
        EXPECT_FALSE(g_pDataStore->maingame.m_pinAttempt);
        Leave();
    }
}
}
