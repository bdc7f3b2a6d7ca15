/*
 * Checks what the song view draws by reading back recorded draw calls rather than pixels. A helper
 * picks out text by colour and height, so the lyric tests can read the fill point from the scissor
 * that clips each copy of a line. Other tests use the order of draws, their blend mode, or the
 * texture and vertex handle counts before and after restarts. They set the song time with At, then
 * call Frame, which updates and draws once. StartSong has to come first, because it sets up the
 * fonts, textures and renderer they use. The last test needs none of that and checks the chart
 * conversion alone.
 */
#include "main/game/rendering/TrilloTwoRendererNew.h"

#include <algorithm>

#include "host/gfx/TextureTable.h"
#include "libs/vantogl/vantogl.h"
#include "libs/vantogl/vantoglInternal.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/BonusDock.h"
#include "main/game/rendering/Caret.h"
#include "main/game/rendering/LozengeManager.h"
#include "main/game/rendering/Lyrics.h"
#include "main/game/rendering/RenderSong.h"
#include "main/game/rendering/SongViewFixture.h"
#include "main/gfx/Font/Font.h"
#include "support/host/TestEdition.h"

namespace
{
// The low byte is left zero so that a test can or in the alpha it expects: 255 for the line being
// sung, 136 for the preview below or above it.
const uint32_t kWhite = 0xFFFFFF00u;
const uint32_t kYellow = 0xFFDE0000u;
const uint32_t kBlue = 0x00BAFF00u;

// Gathers the matching draws of one FindText call. The other members mean something only when
// found is true, since top and bottom start inverted so that the first match replaces both.
struct TextDraws
{
    bool found = false;
    float top = 1e9f, bottom = -1e9f;
    float clipLeft = 0.0f, clipRight = 0.0f; // the scissor, in virtual units
};

// The draws of one colour whose glyphs lie in the band [minY, maxY) of the virtual screen. Text is drawn in
// picture pixels and blended, never added: the additive sprites (cursors, balls) are not text.
TextDraws FindText(const std::vector<host::gfx::DrawCall>& draws, uint32_t colour, float minY, float maxY,
                   bool wideScreen)
{
    // A 4:3 picture covers only the middle 1280 units of the 1707 wide virtual screen, so it
    // starts at 213.5. Pixel 320 of 640 is then 853.5 in both aspects (213.5 + 640, or half of
    // 1707), which is why the tests can centre lines on 853.5 either way.
    const float left = wideScreen ? 0.0f : 213.5f;
    const float width = wideScreen ? 1707.0f : 1280.0f;
    TextDraws text;
    for (const host::gfx::DrawCall& draw : draws)
    {
        // The colour must match exactly, alpha included, which is what keeps a white preview apart
        // from the white unsung line.
        if (draw.colour != colour || draw.vertices.empty() || draw.state.blend == 2)
            continue;
        const float(&m)[3][4] = draw.state.modelview.m;
        float top = 1e9f, bottom = -1e9f;
        for (const host::gfx::ListVertex& v : draw.vertices)
        {
            // Only the second row of the modelview is needed, as it gives y. The result is in
            // display pixels and is scaled to the 960 unit height: on a display 480 high, 397.5
            // becomes 795.
            const float y = (m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3]) * 960.0f /
                            static_cast<float>(vantoGlDisplayHeight());
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Only the top edge decides whether a draw is in the band, so glyphs that start inside it
        // and hang out below still count. The upper limit is exclusive, which lets two bands touch
        // without sharing a draw.
        if (top < minY || top >= maxY)
            continue;
        text.found = true;
        text.top = std::min(text.top, top);
        text.bottom = std::max(text.bottom, bottom);
        // Unlike top and bottom, which grow over all matches, the clip edges are those of the last
        // match. They describe the whole text only while its draws share one scissor.
        text.clipLeft = left + width * static_cast<float>(draw.state.scissor.x) / 640.0f;
        text.clipRight = left + width * static_cast<float>(draw.state.scissor.x + draw.state.scissor.width) / 640.0f;
    }
    return text;
}

// Counts the table entries whose link is set. The tests only compare one count with another, so
// the absolute number does not matter.
int LiveVertexHandles()
{
    int live = 0;
    for (const handle& h : g_VertexHandles)
        live += h.m_Next != nullptr ? 1 : 0;
    return live;
}

// Measures with the default face, so it has to be called between StartSong, which initialises the
// font manager, and StopSong, which clears it.
float Width(const char* text, int size)
{
    CFont font(lyrics::kDefaultFace, size);
    return static_cast<float>(font.StringWidth(text));
}
} // namespace

class SongViewLyricsTest : public SongViewFixture
{
};

TEST_F(SongViewLyricsTest, LinesFillUpToTheSungPointInEveryModeAndAspect)
{
    const struct Config
    {
        const char* what;
        GameInitData::GameMode mode;
        unsigned int players;
        bool wideScreen;
        Player::PlayerMicHolder holder;
        // One colour for each singer; the 0 of a single-player row is never read, because the loop
        // below stops at the number of players.
        uint32_t fill[2];
    } configs[] = {
        {"solo 16:9", GameInitData::kSingle, 1, true, Player::PlayerMicHolder_Player1, {kYellow, 0}},
        {"solo 4:3", GameInitData::kSingle, 1, false, Player::PlayerMicHolder_Player1, {kYellow, 0}},
        {"versus 16:9", GameInitData::kVersus, 2, true, Player::PlayerMicHolder_Player1, {kYellow, kBlue}},
        {"versus 4:3", GameInitData::kVersus, 2, false, Player::PlayerMicHolder_Player1, {kYellow, kBlue}},
        // Lessons fill in the colour of the page's microphone holder.
        {"academy, second singer's page", GameInitData::kAcademy, 1, true, Player::PlayerMicHolder_Player2, {kBlue, 0}},
    };
    // Page 1 is " Hel lo world " (its end marker's syllable is empty); page 2 " next ".
    enum Boundary
    {
        kLineStart,
        kHalfHel,
        kAfterHel,
        kAfterWorld,
        kWholeLine,
        kHalfNext,
    };
    // The times are chosen against the fixture's chart. 10.5 is the middle of the note from 10.0
    // to 11.0, 11.2 falls in the gap before 11.5, and 13.2 is past the last note's end at 13.0 but
    // before the page's closing time of 13.5, which 13.6 has passed. Page 3 starts singing at
    // 25.0, too far from 15.0 for a preview.
    const struct Row
    {
        const char* what;
        float time;
        unsigned int page, note;
        Boundary boundary;
        bool secondLine;
    } rows[] = {
        {"before the first note", 9.0f, 1, 0, kLineStart, true},
        {"half way through the first note", 10.5f, 1, 0, kHalfHel, true},
        {"between notes", 11.2f, 1, 1, kAfterHel, true},
        {"after the last note, on the end marker", 13.2f, 1, 3, kAfterWorld, true},
        {"after the end marker", 13.6f, 1, 3, kWholeLine, true},
        {"next page, the one after it far away", 15.0f, 2, 0, kHalfNext, false},
    };
    for (const Config& config : configs)
    {
        SCOPED_TRACE(config.what);
        StartSong(config.mode, config.players, config.wideScreen, config.holder);
        const float right = config.wideScreen ? 1707.0f : 1493.5f;
        // One picture pixel in virtual units, about 2.67 wide and 2 in 4:3. It is the tolerance
        // for the clip edges, which come from the scissor in picture pixels.
        const float pixel = (config.wideScreen ? 1707.0f : 1280.0f) / 640.0f;
        // The spaces at both ends belong to the printed line and shift its centred start, so they
        // have to be measured too.
        const float start1 = 853.5f - 0.5f * Width(" Hel lo world ", 50);
        const float start2 = 853.5f - 0.5f * Width(" next ", 50);
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.what);
            At(row.time, row.page, row.note);
            const std::vector<host::gfx::DrawCall>& draws = Frame();
            float boundary = 0.0f;
            switch (row.boundary)
            {
            case kLineStart:
                boundary = start1;
                break;
            case kHalfHel:
                // The space in front of the first syllable is left out here: the text before
                // syllable 0 is empty, so the fill runs from the line's start over half the width
                // of "Hel" alone.
                boundary = start1 + 0.5f * Width("Hel", 50);
                break;
            case kAfterHel:
                boundary = start1 + Width(" Hel", 50);
                break;
            case kAfterWorld:
                boundary = start1 + Width(" Hel lo world", 50);
                break;
            case kWholeLine:
                boundary = right;
                break;
            case kHalfNext:
                boundary = start2 + 0.5f * Width("next", 50);
                break;
            }
            for (unsigned int player = 0; player < config.players; ++player)
            {
                SCOPED_TRACE(player);
                // Singer 1's lines sit low (795, then 850), singer 2's high (105, then 60).
                const float line1 = player == 0 ? 795.0f : 105.0f;
                const float line2 = player == 0 ? 850.0f : 60.0f;
                // For singer 2 the bands only just touch: the preview is sought in 55 to 100 and
                // this line in 100 to 145, so the exclusive upper limit keeps them apart.
                const TextDraws unsung = FindText(draws, kWhite | 255u, line1 - 5.0f, line1 + 40.0f, config.wideScreen);
                const TextDraws sung =
                    FindText(draws, config.fill[player] | 255u, line1 - 5.0f, line1 + 40.0f, config.wideScreen);
                // Both copies must be there in every row, even when one is clipped to nothing, as
                // the sung one is before the first note. FindText looks at the vertices and not at
                // what the scissor leaves visible.
                ASSERT_TRUE(unsung.found);
                ASSERT_TRUE(sung.found);
                EXPECT_NEAR(unsung.clipLeft, boundary, pixel);
                EXPECT_NEAR(unsung.clipRight, right, pixel);
                EXPECT_NEAR(sung.clipRight, boundary, pixel);
                // Line 1 is printed at size 50: taller than the preview.
                EXPECT_GT(unsung.bottom - unsung.top, 30.0f);
                const TextDraws preview =
                    FindText(draws, kWhite | 136u, line2 - 5.0f, line2 + 40.0f, config.wideScreen);
                EXPECT_EQ(preview.found, row.secondLine);
                if (preview.found)
                {
                    EXPECT_LT(preview.bottom - preview.top, unsung.bottom - unsung.top);
                    // Searched over the full height, so a filled preview would be caught wherever
                    // it was drawn.
                    EXPECT_FALSE(FindText(draws, config.fill[player] | 136u, 0.0f, 960.0f, config.wideScreen).found)
                        << "the preview is never filled";
                }
            }
        }
        StopSong();
    }
}

TEST_F(SongViewLyricsTest, NothingOfTheSongShowsEarlierThanThreeSecondsBeforeAPageOrWhileRestarting)
{
    StartSong(GameInitData::kSingle, 1);
    // The first note of page 1 starts at 10.0, so 6.9 is 3.1 s ahead and still hidden, while 7.1
    // is 2.9 s ahead and shown.
    At(6.9f, 1, 0);
    EXPECT_FALSE(FindText(Frame(), kWhite | 255u, 700.0f, 900.0f, true).found);
    At(7.1f, 1, 0);
    EXPECT_TRUE(FindText(Frame(), kWhite | 255u, 700.0f, 900.0f, true).found);
    m_renderer->PrepareToRestart();
    EXPECT_FALSE(FindText(Frame(), kWhite | 255u, 700.0f, 900.0f, true).found);
    // The song time stays at 7.1 through the restart, so the text coming back is due to these two
    // calls and not to the clock.
    m_renderer->RestartGame();
    m_renderer->StartGame();
    EXPECT_TRUE(FindText(Frame(), kWhite | 255u, 700.0f, 900.0f, true).found);
}

class SongViewFrameTest : public SongViewFixture
{
};

// The lyrics in every mode but the hidden ones; the elements each mode shows are checked on the recorded frames
// of the elements' own table.
TEST_F(SongViewFrameTest, EachModeShowsLyricsUnlessHidden)
{
    const struct Case
    {
        const char* what;
        GameInitData::GameMode mode;
        unsigned int players;
    } cases[] = {
        {"solo", GameInitData::kSingle, 1},
        {"versus", GameInitData::kVersus, 2},
        {"duet on one microphone", GameInitData::kSingleMicDuet, 1},
        {"academy", GameInitData::kAcademy, 1},
        {"on your own", GameInitData::kSingle_OnYourOwn, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartSong(c.mode, c.players);
        At(10.5f, 1, 0);
        Frame();
        const std::vector<host::gfx::DrawCall>& draws = Frame();
        const bool hidden = c.mode == GameInitData::kSingle_OnYourOwn;
        EXPECT_EQ(FindText(draws, kWhite | 255u, 700.0f, 900.0f, true).found, !hidden);
        StopSong();
    }
}

// The NTSC release program draws the HUD first, and the song only while the logic says it shows.
TEST_F(SongViewFrameTest, TheReleaseProgramDrawsItsHudFirst)
{
    // Made before StartSong so that the song view is both set up and drawn under this edition,
    // which lasts until the end of the test body.
    ScopedEdition release(kNtscEdition);
    StartSong(GameInitData::kSingle, 1);
    CFontManager::ms_instance.LoadTypeFace("score font", "fonts/score");
    LozengeManager::PreloadTextures();
    BonusDock::Preload();
    MainGameData& game = m_setUp->m_store.maingame;
    game.m_renderHud = game.m_renderLozenges = true;
    game.m_players[0]->GetScoreKeeper()->AddToScore(1500.0f);
    // Loaded here only to learn the id that the lead-in's draws carry; the DeleteTexture at the
    // end gives this load back.
    const uint32_t leadIn = m_textures->LoadTexture(InGameSkin().GetLeadIn(0));
    At(10.5f, 1, 0);
    Frame(); // the plate settles
    for (bool songShown : {false, true})
    {
        SCOPED_TRACE(songShown);
        game.m_shouldRenderPlayerOneSongComponents = songShown;
        // Set in each pass, so that the medal does not depend on the flag lasting from one frame
        // to the next.
        game.m_bonusAwarded[0][0] = true;
        const std::vector<host::gfx::DrawCall>& draws = Frame();
        // First draw of the score's digits (in picture pixels), the dock's medal, the lead-in and the note bars.
        int score = -1, medal = -1, lead = -1, bars = -1;
        for (size_t i = 0; i < draws.size(); ++i)
        {
            const host::gfx::DrawCall& draw = draws[i];
            const int at = static_cast<int>(i);
            // The sung lyrics share this yellow, so height tells them apart. The picture has 2
            // units to a pixel, and the score must start above 260 while singer 1's lyrics sit at
            // 795.
            if (score < 0 && draw.colour == (0xFFDE0000u | 255u) && !draw.vertices.empty() &&
                draw.vertices[0].y * 2.0f < 260.0f)
                score = at;
            if (medal < 0 && draw.state.texture.id == BonusDock::m_pageBonusTextures[0])
                medal = at;
            if (lead < 0 && draw.state.texture.id == leadIn)
                lead = at;
            if (bars < 0 && draw.state.texture.id == LozengeManager::m_defaultTex)
                bars = at;
        }
        EXPECT_GE(score, 0);
        // The score and medal are required in both passes, since the HUD does not depend on the
        // song being shown. An absent medal stays at -1 and fails here as well.
        EXPECT_GT(medal, score);
        EXPECT_EQ(lead >= 0, songShown);
        EXPECT_EQ(bars >= 0, songShown);
        if (songShown)
        {
            EXPECT_GT(lead, medal);
            EXPECT_GT(bars, lead);
        }
        EXPECT_EQ(FindText(draws, kWhite | 255u, 700.0f, 900.0f, true).found, songShown);
    }
    m_textures->DeleteTexture(leadIn);
}

TEST_F(SongViewFrameTest, OpeningAndClosingPagesShowNoProgressBallsOrCursors)
{
    StartSong(GameInitData::kSingle, 1);
    const struct Row
    {
        float time;
        unsigned int page;
        // Each time falls inside a note of its page (2.0 to 2.5, 10.0 to 11.0, 27.5 to 28.0), so a
        // missing ball comes from the kind of page and not from a pause in the singing.
        bool ball;
    } rows[] = {{2.2f, 0, false}, {10.5f, 1, true}, {27.7f, 4, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.page);
        At(row.time, row.page, 0);
        const std::vector<host::gfx::DrawCall>& draws = Frame();
        const bool additive =
            std::any_of(draws.begin(), draws.end(), [](const host::gfx::DrawCall& d) { return d.state.blend == 2; });
        EXPECT_EQ(additive, row.ball) << "cursor and ball draw additively";
    }
}

TEST_F(SongViewFrameTest, NoFirstPlayerDrawsNothing)
{
    StartSong(GameInitData::kSingle, 1);
    At(10.5f, 1, 0);
    Player* first = m_setUp->m_store.maingame.m_players[0];
    m_setUp->m_store.maingame.m_players[0] = nullptr;
    EXPECT_TRUE(Frame().empty());
    // The pointer is put back so that the teardown finds the song's players as StartSong left
    // them.
    m_setUp->m_store.maingame.m_players[0] = first;
}

TEST_F(SongViewFrameTest, RestartCyclesGiveBackEverythingTheyTake)
{
    StartSong(GameInitData::kVersus, 2);
    // Takes the renderer StartSong began back to its cleared state, so the counts that follow are
    // a baseline with the texture manager and fonts still running.
    m_renderer->FinishGame(true);
    m_renderer->Clear();
    const uint32_t texturesBefore = m_textures->TotalUsedMemory();
    const size_t hostTexturesBefore = host::Gfx().Textures().LiveCount();
    const int vertexHandlesBefore = LiveVertexHandles();
    m_renderer->Init();
    m_renderer->StartGame();
    for (int frame = 0; frame < 120; ++frame)
    {
        // Runs from 9.0 to 14.95 in steps of 0.05 s, moving to the second note at 12.0, so the
        // first run covers the lead-in, singing and the page's end.
        At(9.0f + frame * 0.05f, 1, frame < 60 ? 0 : 1);
        Frame();
    }
    m_renderer->FinishGame(false);
    // A finished game may keep things loaded for the next one, so the cycles are compared with the
    // state after the first run and not with the cleared baseline.
    const uint32_t texturesAfterFirst = m_textures->TotalUsedMemory();
    const int vertexHandlesAfterFirst = LiveVertexHandles();
    for (int cycle = 0; cycle < 50; ++cycle)
    {
        m_renderer->PrepareToRestart();
        // No frame is drawn in between, so the renderer must report itself ready as soon as
        // PrepareToRestart returns.
        ASSERT_TRUE(m_renderer->IsPreparedToRestart());
        m_renderer->RestartGame();
        m_renderer->StartGame();
        At(10.5f, 1, 0);
        Frame();
        m_renderer->FinishGame(false);
    }
    EXPECT_EQ(m_textures->TotalUsedMemory(), texturesAfterFirst);
    EXPECT_EQ(LiveVertexHandles(), vertexHandlesAfterFirst);
    // Init runs here without a Clear since the last one, and the single Clear after it must still
    // bring all three counts back to the baseline.
    m_renderer->Init(); // the game screen entered again
    m_renderer->Clear();
    EXPECT_EQ(m_textures->TotalUsedMemory(), texturesBefore);
    EXPECT_EQ(host::Gfx().Textures().LiveCount(), hostTexturesBefore);
    EXPECT_EQ(LiveVertexHandles(), vertexHandlesBefore);
}

TEST(RenderSongTest, ConversionMakesOneLinePerChartPage)
{
    SongData::Song chart;
    // The last entry of a sung page is the end marker's empty syllable; the middle page has no
    // syllables and must still get its one line.
    const std::vector<std::vector<std::string>> words = {{"a", "b", "c", ""}, {}, {"x", ""}};
    for (unsigned int p = 0; p < words.size(); ++p)
    {
        chart.m_pages.emplace_back(p, Player::PlayerMicHolder_Player1);
        for (const std::string& w : words[p])
            chart.m_pages.back().m_syllables.emplace_back(w);
    }
    SongRenderer::Song song;
    SongRenderer::SongConverter::ToRenderableSong(chart, &song);
    ASSERT_EQ(song.m_pages.size(), 3u);
    for (unsigned int p = 0; p < 3; ++p)
    {
        ASSERT_EQ(song.m_pages[p].m_lines.size(), 1u);
        EXPECT_EQ(song.m_pages[p].m_lines[0].m_syllables.size(), words[p].size());
    }
    // Four syllables give four spaces: the empty end marker accounts for the one at the end.
    EXPECT_EQ(song.m_pages[0].m_lines[0].m_PreBuiltText, " a b c ");
    EXPECT_EQ(song.m_pages[0].m_lines[0].GenerateStringToIndex(0), "");
    // The index is the number of syllables taken from the front, so 0 gives an empty string and 1
    // gives the first with its leading space.
    EXPECT_EQ(song.m_pages[2].m_lines[0].GenerateStringToIndex(1), " x");
    // Converting into a song that is already filled appends, 3 + 3 = 6 pages, so a caller who
    // wants one chart's pages alone must pass an empty song.
    SongRenderer::SongConverter::ToRenderableSong(chart, &song);
    EXPECT_EQ(song.m_pages.size(), 6u) << "pages already there are kept";
}
