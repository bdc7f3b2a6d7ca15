#include <algorithm>

#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/BonusDock.h"
#include "main/game/rendering/LozengeManager.h"
#include "main/game/rendering/SongViewFixture.h"
#include "support/host/SceneDraws.h"
#include "support/host/TestEdition.h"

namespace
{

// What of the song view's elements a recorded frame shows, told apart by their textures and places.
struct Shown
{
    int barBodies = 0;
    int fillColour = -1;           // the plate colour of the sung fill; -1 none
    std::vector<float> leadInRows; // top of each lead-in bar drawn
    int leadInPlate = -1;          // the plate whose lead-in texture the first bar uses
    bool secondLineFilled = false;
    int medals = 0;
    int trails = 0;
    bool scoreBox[3] = {false, false, false}; // digits in a plate's score box
    int missingPictures = 0;                  // draws with the stand-in for a picture the disc lacks
};

class SongViewElementsTest : public SongViewFixture
{
protected:
    Shown Look()
    {
        const GameSkin& skin = InGameSkin();
        uint32_t leadIns[3];
        for (unsigned int k = 0; k < 3; ++k)
            leadIns[k] = m_textures->LoadTexture(skin.GetLeadIn(k));
        const uint32_t trail = m_textures->LoadTexture("game/skins/Trillo/textures/trails/Trail01.tex");
        Shown shown;
        for (const scenedraws::Quad& q : scenedraws::LastQuads())
        {
            if (q.texture == LozengeManager::m_defaultTex && q.right - q.left > 1.0f)
                ++shown.barBodies;
            for (int c = 0; c < 3; ++c)
                if (q.texture == LozengeManager::m_fillTex[c])
                    shown.fillColour = c;
            for (int k = 0; k < 3; ++k)
                if (q.texture == leadIns[k])
                {
                    if (std::find(shown.leadInRows.begin(), shown.leadInRows.end(), q.top) == shown.leadInRows.end())
                        shown.leadInRows.push_back(q.top);
                    if (shown.leadInPlate < 0)
                        shown.leadInPlate = k;
                }
            if (q.texture == BonusDock::m_pageBonusTextures[0])
                ++shown.medals;
            if (q.texture == trail)
                ++shown.trails;
            if (q.texture == m_textures->DefaultTexture()->theHandle)
                ++shown.missingPictures;
            for (unsigned int k = 0; k < 3; ++k)
            {
                const GameSkin::ScoreComponents& box = skin.GetScore(k);
                // Text is drawn in picture pixels (640 x 480 here).
                const float x = 0.5f * (q.left + q.right) * 1707.0f / 640.0f;
                const float y = 0.5f * (q.top + q.bottom) * 960.0f / 480.0f;
                if (x >= box.m_textX && x <= box.m_textX + box.m_textW && y >= box.m_textY &&
                    y <= box.m_textY + box.m_textH)
                    shown.scoreBox[k] = true;
            }
        }
        for (uint32_t t : leadIns)
            m_textures->DeleteTexture(t);
        m_textures->DeleteTexture(trail);
        return shown;
    }
};

// Mid-song on an inner page after a second of correct singing and a bonus, every element in every mode.
TEST_F(SongViewElementsTest, EveryModeShowsItsElements)
{
    const struct Case
    {
        const char* what;
        GameInitData::GameMode mode;
        unsigned int players;
        Player::PlayerMicHolder holder;
        int bars, fill, leadInPlate;
        std::vector<float> leadInRows;
        int medals, trails;
        bool scores[3];
        bool ntsc = false; // as the NTSC release program, with its HUD and song-component switches on
    } cases[] = {
        {"solo",
         GameInitData::kSingle,
         1,
         Player::PlayerMicHolder_Player1,
         3,
         0,
         0,
         {809.0f},
         1,
         1,
         {true, false, false}},
        // The second singer's lead-in sits at the top of the screen.
        {"versus",
         GameInitData::kVersus,
         2,
         Player::PlayerMicHolder_Player1,
         6,
         1,
         0,
         {809.0f, 120.0f},
         2,
         2,
         {true, true, false}},
        {"duet",
         GameInitData::kDuet,
         2,
         Player::PlayerMicHolder_Player1,
         6,
         1,
         0,
         {809.0f, 120.0f},
         2,
         2,
         {true, true, false}},
        // One singer, coloured and led in by the page's holder, scored in the first plate's box; the next page's
        // lead-in stays empty.
        {"one-microphone duet, second singer's page",
         GameInitData::kSingleMicDuet,
         1,
         Player::PlayerMicHolder_Player2,
         3,
         1,
         1,
         {809.0f, 860.0f},
         1,
         1,
         {true, false, false}},
        {"one-microphone duet, together",
         GameInitData::kSingleMicDuet,
         1,
         Player::PlayerMicHolder_Together,
         3,
         2,
         2,
         {809.0f, 860.0f},
         1,
         1,
         {true, false, false}},
        {"family",
         GameInitData::kFamily,
         1,
         Player::PlayerMicHolder_Player1,
         3,
         0,
         0,
         {809.0f},
         1,
         1,
         {true, false, false}},
        {"academy",
         GameInitData::kAcademy,
         1,
         Player::PlayerMicHolder_Player1,
         3,
         0,
         0,
         {809.0f},
         1,
         1,
         {true, false, false}},
        {"on your own",
         GameInitData::kSingle_OnYourOwn,
         1,
         Player::PlayerMicHolder_Player1,
         0,
         -1,
         -1,
         {},
         0,
         0,
         {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ScopedEdition> edition(c.ntsc ? new ScopedEdition(kNtscEdition) : nullptr);
        StartSong(c.mode, c.players, true, c.holder);
        LozengeManager::PreloadTextures();
        BonusDock::Preload();
        CFontManager::ms_instance.LoadTypeFace("score font", "fonts/score");
        MainGameData& game = m_setUp->m_store.maingame;
        game.m_renderLozenges = true;
        game.m_renderHud = game.m_shouldRenderPlayerOneSongComponents = game.m_shouldRenderPlayerTwoSongComponents =
            c.ntsc;
        for (int frame = 0; frame <= 60; ++frame)
        {
            At(10.0f + frame / 60.0f, 1, 0);
            for (unsigned int i = 0; i < c.players; ++i)
            {
                ScoreKeeper* keeper = game.m_players[i]->GetScoreKeeper();
                keeper->ResetLastFrameStatus();
                keeper->ScoreNote(0.0f, 0.0f);
                if (frame == 59)
                {
                    keeper->AddToScore(12345.0f);
                    game.m_bonusAwarded[i][0] = true;
                }
            }
            Frame();
        }
        const Shown shown = Look();
        EXPECT_EQ(shown.barBodies, c.bars);
        EXPECT_EQ(shown.fillColour, c.fill);
        EXPECT_EQ(shown.leadInPlate, c.leadInPlate);
        EXPECT_EQ(shown.leadInRows, c.leadInRows);
        EXPECT_EQ(shown.medals, c.medals);
        EXPECT_EQ(shown.trails, c.trails);
        EXPECT_EQ(shown.missingPictures, 0);
        // The third plate's score box lies over the first plate's note area; a one-microphone duet scores in the
        // first plate's box.
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(shown.scoreBox[k], c.scores[k]) << k;
        StopSong();
    }
}

} // namespace
