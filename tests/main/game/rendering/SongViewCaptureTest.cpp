#include <filesystem>

#include "host/clock/Clock.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/Caret.h"
#include "main/game/rendering/SongViewFixture.h"
#include "main/video/VideoSystemWii.h"
#include "support/host/TestHost.h"
#include "support/main/VideoFlags.h"

namespace
{
const float kFrame = 1.0f / 60.0f;

class SongViewCaptureTest : public SongViewFixture
{
protected:
    void TearDown() override
    {
        StopVideo();
        SongViewFixture::TearDown();
    }

    void StopVideo()
    {
        if (m_setUp)
            m_setUp->m_store.video.m_video = nullptr;
        m_renderer.reset();
        m_videos.Destroy();
    }

    // The song view over OpenGL with the sample disc's pictures, scenes, fonts and skin; false without a context.
    bool StartOpenGl()
    {
        testrenderer::Options options;
        options.form = host::GfxForm::kOpenGl;
        options.captureFrames = {1};
        testrenderer::Start(options);
        if (host::Gfx().Form() != host::GfxForm::kOpenGl)
            return false;
        InitAssetMemory();
        InstallTextureFileReader();
        m_textures.reset(new TextureManager());
        m_textures->Init(0x400000);
        TRIL_SetTextureManager(m_textures.get());
        InitFonts();
        m_fx.reset(new TrilFXManager());
        m_fx->Init();
        m_fx->Load();
        g_TrilFXManager = m_fx.get();
        InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
        InGameSkin().PreloadSkinTextures();
        return true;
    }

    // Plays the song's video up to `t` and hands it to the song view.
    Video* PlayVideoTo(const char* file, float t)
    {
        m_videos.Init();
        Video* video = m_videos.CreateVideo(file, kStreamInThread, 0u);
        if (!video)
            return nullptr;
        video->Play();
        for (int field = 0; field < 3000 && video->GetVideoTime() < t; ++field)
            StepVideo();
        m_setUp->m_store.video.m_video = video;
        m_setUp->m_store.video.m_videoTime = video->GetVideoTime();
        m_setUp->m_store.m_hackyBugDelay = false;
        return video;
    }

    void StepVideo()
    {
        m_videos.Update();
        m_videos.DrawVideoTextures();
        host::Clock().WaitForRetrace();
    }

    // Every player on the page of `t`'s note: the song logic's page and note for that time.
    void FollowChart(float t, unsigned int page)
    {
        for (Player* player : m_setUp->m_store.maingame.m_players)
        {
            if (!player)
                continue;
            const SongData::Page& on = player->GetSongData()->m_pages[page];
            unsigned int note = 0;
            while (note + 1 < on.m_notes.size() && on.m_notes[note + 1].m_startTime <= t &&
                   on.m_notes[note + 1].m_note != 36)
                ++note;
            player->SetCurrentPage(page);
            player->SetCurrentNote(note);
        }
    }

    // The frame as the screen shows it, written as <name>.png in the scratch folder.
    std::vector<uint8_t> Capture(const std::string& name)
    {
        const std::string dir = testhost::ScratchDir();
        std::filesystem::remove(dir + "/frame_00001.png");
        testrenderer::DrawList([&] { m_renderer->RenderGame(); });
        std::vector<uint8_t> rgb = testrenderer::SwapAndRead();
        std::error_code ignored;
        std::filesystem::rename(dir + "/frame_00001.png", dir + "/" + name + ".png", ignored);
        return rgb;
    }

    testrenderer::Rgb At(const std::vector<uint8_t>& rgb, float x, float y) const
    {
        return testrenderer::PixelAt(rgb, static_cast<int>(x * vantoGlDisplayWidth() / 1707.0f),
                                     static_cast<int>(y * vantoGlDisplayHeight() / 960.0f));
    }

    VideoSystemWii m_videos;
};
} // namespace

// The sample duet's first part half way through its first page, as the picture shows it through OpenGL; the
// frame is also written as a PNG.
TEST_F(SongViewCaptureTest, MidPageShowsVideoLyricsAndCaretWhereTheSkinPutsThem)
{
    if (!StartOpenGl())
        GTEST_SKIP() << "no OpenGL context on this machine";

    m_setUp.reset(new testcharts::SongSetUp(GameInitData::kSingle, GameInitData::kMedium, 1));
    SongData::Song* chart = new SongData::Song();
    ASSERT_TRUE(SongData::SongLoader::Load("songs/TwoHearts/part1.xml", chart));
    m_setUp->AddPlayer(0, chart);
    MainGameData& game = m_setUp->m_store.maingame;
    game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = true;
    game.m_unifiedPageNormalisationLength = chart->m_pages[1].GetPageTime();

    // Half way through "you", the third syllable of page 1 (6.0 .. 6.96 s).
    const Video* video = PlayVideoTo("songs/TwoHearts/video.vid", 6.45f);
    ASSERT_NE(video, nullptr);
    ASSERT_GE(video->GetVideoTime(), 6.45f);
    m_setUp->m_store.m_gameIsActive = true;
    FollowChart(video->GetVideoTime(), 1);

    m_renderer.reset(new TrilloTwoRendererNew());
    m_renderer->Init();
    m_renderer->StartGame();
    for (int frame = 0; frame < 20; ++frame)
        m_renderer->UpdateRenderer(kFrame);
    const std::vector<uint8_t> rgb = Capture("twohearts-part1");
    ASSERT_FALSE(rgb.empty());
    EXPECT_TRUE(std::filesystem::exists(std::string(testhost::ScratchDir()) + "/twohearts-part1.png"));

    // The lyric line: sung glyphs in plate 1's yellow left of the boundary, unsung white ones right of it.
    bool yellow = false, white = false;
    const float boundary = m_renderer->CalculatePositionThroughText(0);
    for (float x = 200.0f; x < 1500.0f; x += 1.0f)
        for (float y = 800.0f; y < 835.0f; y += 2.0f)
        {
            const testrenderer::Rgb c = At(rgb, x, y);
            yellow = yellow || (x < boundary && c.r > 200 && c.g > 180 && c.b < 80);
            white = white || (x > boundary && c.r > 220 && c.g > 220 && c.b > 220);
        }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(white);
    // The cursor: a bright stripe at the caret's x within plate 1's note area.
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(0);
    const float ballX = m_renderer->GetCaret(0)->GetPos().GetX();
    EXPECT_GT(ballX, plate.m_mainX - 0.5f * plate.m_mainW);
    EXPECT_LT(ballX, plate.m_mainX + 0.5f * plate.m_mainW);
    const testrenderer::Rgb cursor = At(rgb, ballX, plate.m_mainY - 0.4f * plate.m_mainH);
    EXPECT_GT(cursor.r + cursor.g, 300) << testrenderer::Describe(cursor);
    // The video: the song's backdrop, in the rose of its thumbnail, along the top of the picture.
    const testrenderer::Rgb top = At(rgb, 20.0f, 20.0f);
    EXPECT_GT(top.r, top.g + 20) << testrenderer::Describe(top);
    EXPECT_GT(top.r, top.b) << testrenderer::Describe(top);
}

// Each mode half way through a sung page, sung right from the page's first note with the plates settled, as a
// player sees it (kept as PNGs named after the case). No picture the view draws may be the texture manager's
// stand-in for a missing file, a magenta checkerboard.
TEST_F(SongViewCaptureTest, EveryModeMidPageDrawsOnlyDiscPictures)
{
    const struct Case
    {
        const char* name;
        GameInitData::GameMode mode;
        const char* charts[2];
        unsigned int page;
        float until;
        const char* video;
        const char* songId = "1";
    } cases[] = {
        {"solo", GameInitData::kSingle, {"songs/TwoHearts/solo.xml", nullptr}, 3, 14.5f, "songs/TwoHearts/video.vid"},
        {"versus",
         GameInitData::kVersus,
         {"songs/TwoHearts/solo.xml", "songs/TwoHearts/solo.xml"},
         3,
         14.5f,
         "songs/TwoHearts/video.vid"},
        {"duet",
         GameInitData::kDuet,
         {"songs/TwoHearts/part1.xml", "songs/TwoHearts/part2.xml"},
         5,
         22.5f,
         "songs/TwoHearts/video.vid"},
        {"one-microphone-duet",
         GameInitData::kSingleMicDuet,
         {"songs/TwoHearts/solo.xml", nullptr},
         4,
         18.5f,
         "songs/TwoHearts/video.vid"},
        {"curves",
         GameInitData::kSingle,
         {"songs/SilverCurves/solo.xml", nullptr},
         1,
         7.2f,
         "songs/SilverCurves/video.vid",
         "15"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!StartOpenGl())
            GTEST_SKIP() << "no OpenGL context on this machine";
        const unsigned int players = c.charts[1] ? 2 : 1;
        m_setUp.reset(new testcharts::SongSetUp(c.mode, GameInitData::kMedium, players));
        MainGameData& game = m_setUp->m_store.maingame;
        game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = game.m_renderLozenges = true;
        game.m_renderFlairMeter = true;
        game.m_cheatModeOn = true; // the balls ride on the target notes
        game.m_stillNotesLeft = true;
        // The front end holds the singers' avatars and, from now on, the skin.
        Frontend::Frontend frontEnd;
        Frontend::g_FE = &frontEnd;
        InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
        InGameSkin().PreloadSkinTextures();
        Frontend::LoadContentPacks(); // the song's title and artist
        m_setUp->m_store.matches.GetCurrentMatch()->m_songId = c.songId;
        if (c.mode == GameInitData::kSingleMicDuet)
            game.m_duetMode = DuetMode_SingleMicrophone;
        for (unsigned int i = 0; i < players; ++i)
        {
            SongData::Song* chart = new SongData::Song();
            ASSERT_TRUE(SongData::SongLoader::Load(c.charts[i], chart));
            m_setUp->AddPlayer(i, chart);
        }
        const SongData::Page& page = game.m_players[0]->GetSongData()->m_pages[c.page];
        game.m_unifiedPageNormalisationLength = page.GetPageTime();

        // The plates come in during the second before the page.
        ASSERT_NE(PlayVideoTo(c.video, page.GetStartTime() - 1.0f), nullptr);
        m_setUp->m_store.m_gameIsActive = true;
        FollowChart(m_setUp->m_store.video.m_videoTime, c.page);
        m_renderer.reset(new TrilloTwoRendererNew());
        m_renderer->Init();
        m_renderer->StartGame();
        Video* video = m_setUp->m_store.video.m_video;
        while (video->GetVideoTime() < c.until)
        {
            StepVideo();
            const float t = video->GetVideoTime();
            m_setUp->m_store.video.m_videoTime = t;
            FollowChart(t, c.page);
            for (unsigned int i = 0; i < players; ++i)
            {
                ScoreKeeper* keeper = game.m_players[i]->GetScoreKeeper();
                keeper->ResetLastFrameStatus();
                if (t >= page.GetStartTime())
                    keeper->ScoreNote(kFrame, 1.0f);
                game.m_hitNote[i] = t >= page.GetStartTime();
            }
            m_fx->Update(kFrame);
            m_renderer->UpdateRenderer(kFrame);
            testrenderer::DrawList([&] { m_renderer->RenderGame(); });
        }
        const std::vector<uint8_t> rgb = Capture(c.name);
        ASSERT_FALSE(rgb.empty());

        int magenta = 0;
        for (size_t p = 0; p + 2 < rgb.size(); p += 3)
            magenta += rgb[p] > 240 && rgb[p + 1] < 16 && rgb[p + 2] > 240;
        EXPECT_EQ(magenta, 0);
        Frontend::g_FE = nullptr;
        delete Frontend::g_contentPack;
        Frontend::g_contentPack = nullptr;
        StopVideo();
        StopSong();
    }
}
