/*
 * Checks the parts of the song view around the notes: lead-in bars, scores, the academy prompt,
 * the progress bar and the special page icons. Each test starts a song, sets the game state or the
 * song time, calls a single render method inside a draw list and reads back the quads or the raw
 * draw calls. The progress bar and the icons also need a plate scene in the effect manager's
 * catalogue, which AddPlateScene supplies.
 */
#include "libs/vantoFormats/Crc32.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/SongViewFixture.h"
#include "main/gfx/Animesh/AnimeshPath.h"
#include "support/host/SceneDraws.h"

namespace
{

class RendererBarsTest : public SongViewFixture
{
protected:
    // The lead-in bar drawn for a plate: its filled share and where it sits; filled < 0 when none is drawn.
    struct LeadIn
    {
        float filled = -1.0f;
        float left = 0.0f, top = 0.0f, width = 0.0f;
    };

    LeadIn DrawLeadIn(unsigned int plate, bool secondLine)
    {
        testrenderer::DrawList([&] { m_renderer->RenderLeadIn(plate, 255, secondLine); });
        const std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
        LeadIn bar;
        // A lead-in is made of two quads, the filled part and the rest, even when one of them has
        // no width. Any other count is reported as no bar, with filled left at -1.
        if (quads.size() != 2)
            return bar;
        bar.left = quads[0].left;
        bar.top = quads[0].top;
        bar.width = quads[1].right - quads[0].left;
        // The whole bar runs from the first quad's left to the second's right, so a first quad of
        // 32 in a bar of 64 gives 0.5.
        bar.filled = (quads[0].right - quads[0].left) / bar.width;
        return bar;
    }
};

TEST_F(RendererBarsTest, LeadInsFillOverTheSecondsBeforeAPage)
{
    // Pages of the chart: 2.0 .. 3.0, 10.0 .. 13.5, 14.5 .. 16.0 (14.05 when squeezed), 25.0 ...
    const struct Case
    {
        const char* what;
        GameInitData::GameMode mode;
        unsigned int players;
        float time;
        unsigned int page;
        unsigned int plate;
        bool secondLine;
        bool squeezed; // the third page starts 0.05 s after the second ends
        // The window runs from three seconds before the page, or from the end of the page before
        // if that is later, up to the page's start. For page 1 at 10.0 it opens at 7.0, so 8.5
        // gives 1.5 / 3 = 0.5. For the squeezed page it is 13.5 to 13.55, so 13.52 gives 0.02 /
        // 0.05 = 0.4.
        float filled;  // -1: no lead-in
        float top, width;
    } cases[] = {
        {"the first page's window starts at 0", GameInitData::kSingle, 1, 1.0f, 0, 0, false, false, 0.5f, 809.0f,
         64.0f},
        {"full once the page has started", GameInitData::kSingle, 1, 2.5f, 0, 0, false, false, 1.0f, 809.0f, 64.0f},
        {"three seconds ahead", GameInitData::kSingle, 1, 8.5f, 1, 0, false, false, 0.5f, 809.0f, 64.0f},
        {"empty before its window", GameInitData::kSingle, 1, 6.5f, 1, 0, false, false, 0.0f, 809.0f, 64.0f},
        {"a window cut short by the page before", GameInitData::kSingle, 1, 14.0f, 2, 0, false, false, 0.5f, 809.0f,
         64.0f},
        {"the second singer's sits at the top", GameInitData::kVersus, 2, 8.5f, 1, 1, false, false, 0.5f, 120.0f,
         64.0f},
        {"the next page's line is smaller and empty", GameInitData::kSingleMicDuet, 1, 12.0f, 1, 0, true, false, 0.0f,
         860.0f, 51.2f},
        {"too short a window shows none", GameInitData::kSingle, 1, 13.52f, 2, 0, false, true, -1.0f, 0.0f, 0.0f},
        {"a shared game shows even a short one", GameInitData::kSingleMicDuet, 1, 13.52f, 2, 0, false, true, 0.4f,
         809.0f, 64.0f},
        {"no second line when the next page is far", GameInitData::kSingleMicDuet, 1, 15.0f, 2, 0, true, false, -1.0f,
         0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartSong(c.mode, c.players);
        // Moves the start in every singer's own chart, before the song is set to its time; player
        // slots without a singer are null.
        if (c.squeezed)
            for (Player* player : m_setUp->m_store.maingame.m_players)
                if (player)
                    player->GetSongData()->m_pages[2].m_notes[0].m_startTime = 13.55f;
        At(c.time, c.page, 0);
        const LeadIn bar = DrawLeadIn(c.plate, c.secondLine);
        EXPECT_NEAR(bar.filled, c.filled, 1e-3f);
        // Without a bar the position fields hold only their defaults, so there is nothing to
        // compare.
        if (c.filled >= 0.0f)
        {
            EXPECT_FLOAT_EQ(bar.top, c.top);
            EXPECT_NEAR(bar.width, c.width, 1e-3f);
            EXPECT_LT(bar.left, 853.5f); // just left of the centred line
        }
        StopSong();
    }
}

TEST_F(RendererBarsTest, ScoresShowFromTheFirstPointInThePlateColour)
{
    StartSong(GameInitData::kVersus, 2);
    // The score is drawn as text, one draw call for each character, so its font has to be loaded
    // first.
    CFontManager::ms_instance.LoadTypeFace("score font", "fonts/score");
    At(10.5f, 1, 0);
    testrenderer::DrawList([&] { m_renderer->RenderScore(1, 255); });
    EXPECT_TRUE(host::Gfx().NullReplays().Draws().empty());
    m_setUp->m_store.maingame.m_players[1]->GetScoreKeeper()->AddToScore(1500.0f);
    testrenderer::DrawList([&] { m_renderer->RenderScore(1, 255); });
    const std::vector<host::gfx::DrawCall>& draws = host::Gfx().NullReplays().Draws();
    ASSERT_EQ(draws.size(), 5u); // "1,500"
    for (const host::gfx::DrawCall& draw : draws)
        EXPECT_EQ(draw.colour, 0x00BAFFFFu);
    // Only two singers take part, so index 3 has no score to show.
    testrenderer::DrawList([&] { m_renderer->RenderScore(3, 255); });
    EXPECT_TRUE(host::Gfx().NullReplays().Draws().empty());
}

TEST_F(RendererBarsTest, TheAcademyPromptStaysUntilTheSongHasFinished)
{
    StartSong(GameInitData::kAcademy, 1);
    MainGameData& game = m_setUp->m_store.maingame;
    const struct Step
    {
        // The steps build on each other. The second brings the prompt up, the third shows that it
        // stays after its trigger has gone, and the fourth that the finished song removes it.
        bool songComponents, finished, shown;
    } steps[] = {{false, false, false}, {true, false, true}, {false, false, true}, {false, true, false}};
    for (const Step& step : steps)
    {
        game.m_shouldRenderPlayerOneSongComponents = step.songComponents;
        game.m_songFinished = step.finished;
        testrenderer::DrawList([&] { m_renderer->RenderTRP(); });
        EXPECT_EQ(!host::Gfx().NullReplays().Draws().empty(), step.shown);
    }
}

} // namespace

namespace
{

// The first plate's scene with its progress-bar layer: 800 x 20 with its top left at (400, 900).
void AddPlateScene(TrilFXManager& fx)
{
    TrilFXAnimeshScene* scene = new TrilFXAnimeshScene();
    std::snprintf(scene->m_SceneName, sizeof scene->m_SceneName, "%s", "animesh/HUD/bp1_in.ams");
    AnimeshPath* layer = new AnimeshPath();
    // The layer is identified by the checksum of its name, so this string must match the one the
    // renderer looks up.
    layer->m_crcName = Crc32StringA("ProgBar_P1");
    // Corners run bottom left, bottom right, top left, top right, with y growing downwards.
    const float corners[4][2] = {{400.0f, 920.0f}, {1200.0f, 920.0f}, {400.0f, 900.0f}, {1200.0f, 900.0f}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 2; ++k)
            layer->m_vertexPos[c][k] = corners[c][k];
    scene->PrependLayer(layer);
    scene->InitPathMap();
    fx.m_Animesh.m_AnimeshCatalogue[fx.m_Animesh.m_AnimeshCatalogueCursor++] = scene;
}

TEST_F(RendererBarsTest, ProgressAndSpecialPagesStandOnThePlatesLayer)
{
    StartSong(GameInitData::kSingle, 1);
    MainGameData& game = m_setUp->m_store.maingame;
    game.m_specialPageID[0] = 1; // pages 1 and 3 are special; 0 ends the list's use
    game.m_specialPageID[1] = 3;
    // 14.25 / 28.5 is 0.5, so the bar from 400 to 1200 is expected to be split at 800.
    At(14.25f, 2, 0); // half way through the song, which ends at 28.5 s

    // Without the plate's scene neither is drawn.
    testrenderer::DrawList([&] { m_renderer->RenderProgressBar(255); });
    EXPECT_TRUE(scenedraws::LastQuads().empty());

    AddPlateScene(*m_fx);
    testrenderer::DrawList([&] { m_renderer->RenderProgressBar(255); });
    std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].left, 400.0f);
    EXPECT_FLOAT_EQ(quads[0].top, 900.0f);
    EXPECT_FLOAT_EQ(quads[0].right, 800.0f);
    EXPECT_FLOAT_EQ(quads[1].right, 1200.0f);
    EXPECT_FLOAT_EQ(quads[1].bottom - quads[1].top, 20.0f);

    // Loaded here only to learn the ids: the checks below expect the renderer's icons to carry the
    // same id for the same path.
    const uint32_t collected = m_textures->LoadTexture("game/skins/Trillo/textures/bonuspages/Collected.tex");
    const uint32_t open = m_textures->LoadTexture("game/skins/Trillo/textures/bonuspages/NotCollected.tex");
    // The uncollected state has to come first, because the call below marks the page as collected
    // and nothing here undoes it.
    for (bool sung : {false, true})
    {
        // Concerns page 1 alone, so the icon of page 3 must still look uncollected afterwards.
        if (sung)
            game.m_players[0]->GetScoreKeeper()->GetBonusKeeper().CheckEndOfPage(1, 100.0f, 0.0f);
        testrenderer::DrawList([&] { m_renderer->RenderSpecialBonusPages(255); });
        quads = scenedraws::LastQuads();
        ASSERT_EQ(quads.size(), 2u);
        // At each page's start along the bar, standing 4 above it.
        EXPECT_FLOAT_EQ(quads[0].left, 400.0f + 800.0f * 10.0f / 28.5f - 16.0f);
        // The icon's left edge sits 16 before the page's point on the bar. Page 1 at 10.0 s gives
        // 400 + 280.7 - 16 = 664.7, and page 3 at 25.0 s gives about 1085.8.
        EXPECT_FLOAT_EQ(quads[1].left, 400.0f + 800.0f * 25.0f / 28.5f - 16.0f);
        EXPECT_FLOAT_EQ(quads[0].top, 900.0f - 20.0f - 4.0f);
        EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 64.0f);
        EXPECT_EQ(quads[0].texture, sung ? collected : open);
        EXPECT_EQ(quads[1].texture, open);
    }
    // Gives back the two loads made by this test.
    m_textures->DeleteTexture(collected);
    m_textures->DeleteTexture(open);
}

} // namespace
