// The achievements hub, the award collection's grid, its reveals and challenges, and the award tiles' looks.
#include "../../../PersonalScreensFixture.h"

#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/awards/AwardsDb.h"
#include "main/data/ContentPack.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/awards/AwardCollectionItem.h"
#include "main/frontend/screens/menus/awards/PinCollectionScreen.h"
#include "main/frontend/screens/menus/personal/AchievementsScreen.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/SaveGameLists.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"
#include "support/host/SceneDraws.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/SoundLog.h"
#include "support/main/TestFx.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using Frontend::AwardCollectionItem;
using Frontend::PinCollectionScreen;
using vantoMath::vector3;

namespace
{
// Opens the hub and the grid on the live award database of the save data, which the tests change
// directly before or after entering, and then reads the tiles' flags, the message box and the
// sounds. Hovering is what reveals an award that has been won: the tile shows it, the database
// records it, and a box may announce a prize. An open box holds the input, so it is answered
// before the next step. Two smaller fixtures test the grid's places and a tile's drawing apart
// from this.
class AwardScreensTest : public PersonalScreensFixture
{
protected:
    void SetUp() override
    {
        PersonalScreensFixture::SetUp();
        // The box is a member of the fixture, so TearDown takes the pointer back before the front
        // end goes.
        m_fe->m_pMessageBox = &m_box;
        Frontend::MessageBox::m_cursor = new Cursor(new TextureRenderer(0), new TextureRenderer(0), 75.0f, 85.0f);
        InstallScripts({SceneOf("pinCollection.lua"), SceneOf("achievements.lua")});
        m_parking = Add(new RecordingScreen("TitleScreen", m_log));
        for (const char* page : {"SongSummary", "PartSelect", "HighScores"})
            Add(new RecordingScreen(page, m_log));
        m_achievements = Add(new Frontend::AchievementsScreen("AchievementsMenu"));
        m_awards = Add(new PinCollectionScreen("AwardMenu"));
    }
    void TearDown() override
    {
        ResetTimerForTests();
        m_fe->m_pMessageBox = nullptr;
        PersonalScreensFixture::TearDown();
    }
    AwardsDb& Db()
    {
        // The cast holds because of the key; the result is the live database and not a copy, so
        // what a test changes lasts through its later steps.
        return *static_cast<AwardsDb*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAwardsDb));
    }
    // Enters the collection as the program does: over half a second of fields, the frames of its coming on
    // updating it too.
    void EnterInTime()
    {
        m_awards->SetAnimeshTransitionTimes();
        m_fe->m_fedata.m_CurrentScreen = "AchievementsMenu";
        m_fe->m_screens.GoToScreen(m_awards);
        // Reset and ticked once before the loop, so the first frame measures one field and not the
        // time since an earlier tick.
        ResetTimerForTests();
        TickTimer();
        // At 16667 microseconds a field the limit is about two seconds; the loop ends sooner, once
        // the screen is active.
        for (int field = 0; field < 120 && m_awards->GetScreenState() != Frontend::Screen::Screen_Active; ++field)
        {
            host::Clock().AdvanceMicroseconds(16667);
            TickTimer();
            FeFrame();
        }
        ASSERT_EQ(m_awards->GetScreenState(), Frontend::Screen::Screen_Active);
        FeFrame();
    }
    // Tiles of all four pages stand in one list, so the index is the award's own number. The cast
    // is unchecked.
    AwardCollectionItem& Tile(int i) { return *static_cast<AwardCollectionItem*>(m_awards->m_screenItems[i]); }
    // Moves the hovered award to `award` as the cross pad would leave it.
    void Hover(int award)
    {
        // The old tile is left before the index changes, or it would keep its hover. Tiles beyond
        // page one are inactive after entry, so the new one is made active first.
        Tile(m_awards->m_hovered).Unhover();
        m_awards->m_hovered = award;
        Tile(award).m_active = true;
        Tile(award).Hover();
    }

    // The program's effects manager: a reveal plays its effect at the tile.
    TestFx m_fx;
    Frontend::MessageBox m_box;
    Frontend::AchievementsScreen* m_achievements = nullptr;
    PinCollectionScreen* m_awards = nullptr;
};

TEST_F(AwardScreensTest, TheHubDescribesTheHighlightedChoiceAndLeadsOn)
{
    struct Case
    {
        int item;
        uint32_t button;
        const char* next;
        unsigned int description;
    };
    // The last case leaves with B from the high scores: the text stays that of the highlighted
    // item, but the way leads to the title, with the sound of going back.
    const Case kCases[] = {
        {Frontend::AchievementsScreen::kAwardsItem, host::kRemoteA, "AwardMenu", 0xD6540E79},
        {Frontend::AchievementsScreen::kHighScoresItem, host::kRemoteA, "HighScores", 0xA86DECDD},
        {Frontend::AchievementsScreen::kBackItem, host::kRemoteA, "TitleScreen", 0xFE8EFBC8},
        {Frontend::AchievementsScreen::kHighScoresItem, host::kRemoteB, "TitleScreen", 0xA86DECDD},
    };
    for (const Case& c : kCases)
    {
        Enter(*m_achievements, "TitleScreen");
        EXPECT_EQ(m_achievements->m_menu.GetSelectedItemNum(), Frontend::AchievementsScreen::kAwardsItem);
        m_achievements->m_menu.SetSelectedItemNum(c.item);
        FeFrame();
        EXPECT_EQ(Frontend::FindSceneText(m_achievements->m_worldHelper.m_world, "DescriptionBoxText")->m_text,
                  Language::GetString(static_cast<int>(c.description)));
        SoundLog sounds;
        Tap(c.button);
        EXPECT_EQ(Next(), c.next) << c.item;
        EXPECT_EQ(Heard(sounds, Frontend::kSoundGoBack), std::string(c.next) == "TitleScreen") << c.item;
    }
}

// The grid's places alone: an effects manager of the test's own holds the layout.
class AwardGridTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        m_awards = Add(new PinCollectionScreen("AwardMenu"));
    }
    TestFx fx;
    PinCollectionScreen* m_awards = nullptr;
};

TEST_F(AwardGridTest, TheGridTakesItsPlacesFromTheLayoutAndTheBuiltInGridWhereTheLayoutHasNone)
{
    // Without a layout every slot takes the built-in grid's place and size.
    m_awards->GetLayout();
    ASSERT_EQ(m_awards->m_item_pos.size(), 12u);
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_FLOAT_EQ(m_awards->m_item_pos[slot].GetX(), PinCollectionScreen::GridSlot(slot).GetX()) << slot;
    EXPECT_GT(m_awards->m_item_size.GetX(), 0.0f);

    // A layout with every place but the fifth: corner 2 the top left, corner 1 the bottom right.
    TrilFXAnimeshScene* layout = fx.AddScene("animesh/frontend/AwardMenu/AwardMenu_layout.ams");
    for (int slot = 0; slot < 12; ++slot)
    {
        // Slot 4 is the layer named Award_5, as the names count from 1. Left out, it has to fall
        // back on the built-in place.
        if (slot == 4)
            continue;
        auto* layer = new AnimeshPath;
        const std::string name = "Award_" + std::to_string(slot + 1);
        // Layers are looked up by the checksum of their name, so the spelling has to match
        // exactly.
        layer->m_crcName = Crc32StringA(name.c_str());
        const float left = 100.0f + 100.0f * static_cast<float>(slot), top = 50.0f;
        // The order is bottom left, bottom right, top left, top right. Each slot is 80 by 90, and
        // slot 11 starts at 100 + 11 * 100 = 1200.
        const float corners[4][2] = {{left, top + 90}, {left + 80, top + 90}, {left, top}, {left + 80, top}};
        std::copy(&corners[0][0], &corners[0][0] + 8, &layer->m_vertexPos[0][0]);
        layout->PrependLayer(layer);
    }
    layout->InitPathMap();
    m_awards->GetLayout();
    // The second reading replaces the places of the first, so there are still twelve.
    ASSERT_EQ(m_awards->m_item_pos.size(), 12u);
    EXPECT_FLOAT_EQ(m_awards->m_item_pos[0].GetX(), 100.0f);
    EXPECT_FLOAT_EQ(m_awards->m_item_pos[11].GetX(), 1200.0f);
    EXPECT_FLOAT_EQ(m_awards->m_item_pos[4].GetX(), PinCollectionScreen::GridSlot(4).GetX());
    EXPECT_FLOAT_EQ(m_awards->m_item_pos[4].GetY(), PinCollectionScreen::GridSlot(4).GetY());
    EXPECT_FLOAT_EQ(m_awards->m_item_size.GetX(), 80.0f);
    EXPECT_FLOAT_EQ(m_awards->m_item_size.GetY(), 90.0f);
}

TEST_F(AwardScreensTest, EnteringShowsPageOneFromTheDatabaseAndRevealsAWonFirstAward)
{
    // Awards 0 and 13 are won but not revealed, and 2 is revealed without being unlocked here, yet
    // its tile has to count as both.
    Db().GetAwardFromIndex(0)->Unlock();
    Db().GetAwardFromIndex(13)->Unlock();
    Db().SetAwardRevealed(2, true);
    m_fx.AddEffect("fx/award/AwardUnlock1.vfx");
    SoundLog sounds;
    EnterInTime();
    ASSERT_EQ(m_awards->m_screenItems.size(), 48u);
    // Award 0 is hovered on entry: its first hover reveals it, and award 0 also brings a theme.
    EXPECT_TRUE(Db().IsRevealed(0));
    EXPECT_TRUE(Tile(0).m_revealed);
    EXPECT_GT(m_fx.LiveEffects(), 0) << "the tile's unlock effect plays";
    EXPECT_TRUE(m_box.IsActive());
    // Input stays locked while the box is up; it is free in the frame after the answer.
    EXPECT_TRUE(m_awards->m_inputLocked);
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundAvatarThemeUnlocked));
    Tap(host::kRemoteA);
    FeFrame();
    EXPECT_FALSE(m_awards->m_inputLocked);

    EXPECT_TRUE(Tile(2).m_revealed && Tile(2).m_unlocked);
    EXPECT_TRUE(Tile(13).m_unlocked);
    // Award 13 is on page two and was not hovered, so it waits to be revealed.
    EXPECT_FALSE(Tile(13).m_revealed);
    EXPECT_FALSE(Tile(5).m_unlocked || Tile(5).m_revealed);
    // Page one's tiles show; the other pages' wait out of sight.
    for (int i : {0, 11})
        EXPECT_TRUE(Tile(i).m_active) << i;
    for (int i : {12, 47})
        EXPECT_FALSE(Tile(i).m_active) << i;
    EXPECT_EQ(Frontend::FindSceneText(m_awards->m_worldHelper.m_world, "Cat1_Name")->m_text,
              Language::GetString(0xE437F8F4));
    EXPECT_EQ(Frontend::FindSceneText(m_awards->m_worldHelper.m_world, "Award_Name")->m_text,
              Db().GetAwardFromIndex(0)->GetName());
}

TEST_F(AwardScreensTest, RevealingTheLastAwardOfACategoryAnnouncesItsAvatarByName)
{
    Enter(*m_awards, "AchievementsMenu");
    // Category 1 is the second row of page one: three of its awards revealed, the fourth just won.
    for (int i = 4; i < 7; ++i)
        Db().SetAwardRevealed(i, true);
    Db().GetAwardFromIndex(7)->Unlock();
    // The tile took its state when the page was entered, so an award won afterwards has to be
    // marked on the tile too.
    Tile(7).m_unlocked = true;
    SoundLog sounds;
    Hover(7);
    FeFrame();
    EXPECT_TRUE(Db().IsRevealed(7));
    bool unlocked = false;
    static_cast<BoolList*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kUnlockedAvatars))
        ->GetValue(13, unlocked);
    EXPECT_TRUE(unlocked);
    ASSERT_TRUE(m_box.IsActive());
    EXPECT_NE(std::string(m_box.m_MsgText).find(Language::GetString(0xAFBD3925)), std::string::npos) << m_box.m_MsgText;
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundAvatarThemeUnlocked));

    // A won award that completes nothing only sounds the win, once.
    Tap(host::kRemoteA);
    FeFrame();
    // Award 9 is in the third row, 8 to 11, where no other award is revealed, so the category
    // stays open.
    Db().GetAwardFromIndex(9)->Unlock();
    Tile(9).m_unlocked = true;
    SoundLog won;
    Hover(9);
    FeFrame();
    // A second frame shows that the sound is not repeated while the tile stays hovered.
    FeFrame();
    const std::vector<int> heard = won.Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Frontend::kSoundAwardWon), 1);
    EXPECT_FALSE(m_box.IsActive());
}

TEST_F(AwardScreensTest, ALockedChallengeOffersItsMatchAndNoLeavesTheGridAsItWas)
{
    Enter(*m_awards, "AchievementsMenu");
    // The first challenge award (collect type 0) that is not complete.
    int challenge = -1;
    for (int i = 1; i < 48 && challenge < 0; ++i)
        if (Db().HasGameData(i) && !Db().GetAwardFromIndex(i)->IsComplete())
            challenge = i;
    // Stops the test before -1 could be used as an index.
    ASSERT_GE(challenge, 0);
    // The game has the challenge's song (the front end's shutdown deletes the catalogue).
    auto* catalogue = new Data::ContentPack();
    catalogue->m_songs.push_back(new Data::Song());
    catalogue->m_songs.back()->m_id = Db().GetGameData(challenge).m_songId;
    Frontend::g_contentPack = catalogue;
    auto clickOnTheChallenge = [&] {
        // Twelve awards make a page, so award 30 takes 30 / 12 = 2 turns. The pages turn first,
        // because Hover moves the selection without turning them.
        for (int turn = 0; turn < challenge / 12; ++turn)
            m_awards->MoveItems(0, 0, 1);
        Hover(challenge);
        m_awards->m_menu.SetSelectedItemNum(PinCollectionScreen::kAwardsItem);
        Tap(host::kRemoteA);
    };

    clickOnTheChallenge();
    ASSERT_TRUE(m_box.IsActive());
    EXPECT_NE(std::string(m_box.m_MsgText).find(Db().GetAwardFromIndex(challenge)->GetName()), std::string::npos)
        << m_box.m_MsgText;
    Tap(host::kRemoteB); // answers no
    FeFrame();
    EXPECT_FALSE(m_box.IsActive());
    EXPECT_FALSE(m_awards->m_inputLocked);
    EXPECT_TRUE(Next().empty());

    // The challenge is still hovered, so A alone asks again.
    Tap(host::kRemoteA);
    ASSERT_TRUE(m_box.IsActive());
    Tap(host::kRemoteA); // yes: drawn on top and preselected
    FeFrame();
    const GameInitData setup = Db().GetGameData(challenge);
    // A duet goes to the part selection before the summary, with one microphone or two.
    const bool duet = setup.m_gameMode == GameInitData::kDuet || setup.m_gameMode == GameInitData::kSingleMicDuet;
    EXPECT_EQ(Next(), duet ? "PartSelect" : "SongSummary");
    EXPECT_EQ(m_store.matches.m_currentMatchIdx, 0);
    EXPECT_EQ(m_store.matches.m_matches[0].m_songId, setup.m_songId);
    EXPECT_EQ(m_store.matches.m_matches[0].m_gameMode, setup.m_gameMode);

    // A challenge of a song the game lacks has no match to offer.
    catalogue->m_songs.back()->m_id = "not in the game";
    Enter(*m_awards, "AchievementsMenu");
    clickOnTheChallenge();
    EXPECT_FALSE(m_box.IsActive());
}

TEST_F(AwardScreensTest, TheDeveloperToggleIsOutOfTheNtscRelease)
{
    const struct
    {
        const Edition* edition;
        // A different award for each program, because the debug one completes its award in the
        // save data that both passes share.
        int award;
    } programs[] = {{&kDebugEdition, 5}, {&kNtscEdition, 6}};
    for (const auto& program : programs)
    {
        ScopedEdition scoped(*program.edition);
        Enter(*m_awards, "AchievementsMenu");
        Hover(program.award);
        m_awards->m_menu.SetSelectedItemNum(PinCollectionScreen::kAwardsItem);
        Tap(host::kRemoteTwo);
        EXPECT_EQ(Db().GetAwardFromIndex(static_cast<unsigned int>(program.award))->IsComplete(),
                  program.edition == &kDebugEdition)
            << program.edition->programName;
        // Completing the award may bring up a box, which would take the next pass's buttons.
        if (m_box.IsActive())
            Tap(host::kRemoteA);
    }
}

class AwardTileTest : public ::testing::Test
{
protected:
    // Each layer its own texture, so the draw order shows which layers came.
    void SetUp() override
    {
        // The order counts: Tile() hands these over by index, and the layer numbers in the cases
        // are these indices plus one.
        for (const char* name : {"challengeBase_easy", "solo_icon", "challenge_shine", "challenge_over",
                                 "challenge_actionable", "challenge_new", "challenge_click"})
            m_textures.push_back(LoadTexture(std::string("frontend/common/textures/awards/") + name + ".tex"));
    }
    AwardCollectionItem& Tile()
    {
        m_tile.InitTextures(m_textures[0], m_textures[1], m_textures[2], m_textures[3], m_textures[4], m_textures[5]);
        m_tile.m_clickTex = m_textures[6];
        // The size is 100 by 80 and the top left corner is at (400, 200), which puts the centre at
        // (450, 240).
        m_tile.Init(0, vector3(100.0f, 80.0f, 0.0f), vector3(400.0f, 200.0f, 0.0f));
        m_tile.m_alpha = 1.0f;
        // The hover layer is given some opacity, while the click layer is at 0 and is still drawn
        // in each state.
        m_tile.m_hoverAlpha = 0.5f;
        m_tile.m_clickAlpha = 0.0f;
        return m_tile;
    }
    std::vector<uint32_t> Drawn(const vector3& offset = vector3())
    {
        testrenderer::DrawList([&] { m_tile.Render(offset, 1.0f); });
        std::vector<uint32_t> textures;
        // Quads come in drawing order, so the list tells which layers lie above which.
        for (const scenedraws::Quad& quad : scenedraws::LastQuads())
            textures.push_back(quad.texture);
        return textures;
    }
    animeshfiles::Stage m_stage{""};
    std::vector<uint32_t> m_textures;
    AwardCollectionItem m_tile;
};

TEST_F(AwardTileTest, EachStateDrawsItsOwnLayersInOrder)
{
    struct Case
    {
        bool unlocked, revealed, hovered;
        std::vector<uint32_t> textures; // background 1, icon 2, shine 3, hover 4, locked 5, new 6, click 7
    };
    // The hover layer goes under a revealed award, over a locked one, and is not drawn for an
    // award won but not yet revealed.
    const Case kCases[] = {
        {true, true, false, {1, 2, 3, 7}}, {true, true, true, {4, 1, 2, 3, 7}}, {true, false, false, {6, 7}},
        {true, false, true, {6, 7}},       {false, false, false, {5, 7}},       {false, false, true, {5, 4, 7}},
    };
    for (const Case& c : kCases)
    {
        AwardCollectionItem& tile = Tile();
        tile.m_unlocked = c.unlocked;
        tile.m_revealed = c.revealed;
        tile.m_hovered = c.hovered;
        std::vector<uint32_t> expected;
        for (uint32_t layer : c.textures)
            expected.push_back(m_textures[layer - 1]);
        EXPECT_EQ(Drawn(), expected) << c.unlocked << c.revealed << c.hovered;
    }
}

TEST_F(AwardTileTest, FadedOrOffTheBandDrawsNothingAndAGrownTileKeepsItsCentre)
{
    AwardCollectionItem& tile = Tile();
    tile.m_revealed = tile.m_unlocked = true;
    tile.m_alpha = 0.0009f;
    EXPECT_TRUE(Drawn().empty());
    tile.m_alpha = 1.0f;
    EXPECT_TRUE(Drawn(vector3(0.0f, -651.0f, 0.0f)).empty()); // 851 below the offset
    // The offset is taken from the tile's place: 200 + 650 = 850 still draws, and one unit more
    // does not.
    EXPECT_FALSE(Drawn(vector3(0.0f, -650.0f, 0.0f)).empty());
    EXPECT_FALSE(Drawn(vector3(0.0f, 200.0f, 0.0f)).empty());

    tile.m_size = vector3(110.0f, 88.0f, 0.0f);
    Drawn();
    const scenedraws::Quad quad = scenedraws::LastQuads().front();
    // Grown by 10 and 8 about the centre: 450 - 55 = 395 on the left, 240 - 44 = 196 at the top,
    // 450 + 55 = 505 on the right.
    EXPECT_NEAR(quad.left, 395.0f, 0.01f);
    EXPECT_NEAR(quad.top, 196.0f, 0.01f);
    EXPECT_NEAR(quad.right, 505.0f, 0.01f);
}
}
