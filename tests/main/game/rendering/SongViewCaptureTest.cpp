#include <filesystem>

#include "host/clock/Clock.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/rendering/Caret.h"
#include "main/game/rendering/SongViewFixture.h"
#include "main/video/VideoSystemWii.h"
#include "support/host/TestHost.h"

namespace
{
const int kStreamInThread = kVideoStream | kVideoDecodeInThread;

class SongViewCaptureTest : public SongViewFixture
{
protected:
    void TearDown() override
    {
        if (m_setUp)
            m_setUp->m_store.video.m_video = nullptr;
        m_renderer.reset();
        m_videos.Destroy();
        SongViewFixture::TearDown();
    }

    VideoSystemWii m_videos;
};
} // namespace

// The sample duet's first part half way through its first page, as the picture shows it through OpenGL; the
// frame is also written as a PNG.
TEST_F(SongViewCaptureTest, MidPageShowsVideoLyricsAndCaretWhereTheSkinPutsThem)
{
    const std::string png = std::string(testhost::ScratchDir()) + "/frame_00001.png";
    std::filesystem::remove(png);
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    options.captureFrames = {1};
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL context on this machine";
    InitAssetMemory();
    InstallTextureFileReader();
    m_textures.reset(new TextureManager());
    m_textures->Init(0x400000);
    TRIL_SetTextureManager(m_textures.get());
    InitFonts();
    m_fx.reset(new TrilFXManager());
    m_fx->Init();
    g_TrilFXManager = m_fx.get();
    InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");

    m_setUp.reset(new testcharts::SongSetUp(GameInitData::kSingle, GameInitData::kMedium, 1));
    SongData::Song* chart = new SongData::Song();
    ASSERT_TRUE(SongData::SongLoader::Load("songs/TwoHearts/part1.xml", chart));
    Player* singer = m_setUp->AddPlayer(0, chart);
    MainGameData& game = m_setUp->m_store.maingame;
    game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = true;
    game.m_unifiedPageNormalisationLength = chart->m_pages[1].GetPageTime();

    m_videos.Init();
    Video* video = m_videos.CreateVideo("songs/TwoHearts/video.vid", kStreamInThread, 0u);
    ASSERT_NE(video, nullptr);
    video->Play();
    // Half way through "you", the third syllable of page 1 (6.0 .. 6.96 s).
    for (int field = 0; field < 900 && video->GetVideoTime() < 6.45f; ++field)
    {
        m_videos.Update();
        m_videos.DrawVideoTextures();
        host::Clock().WaitForRetrace();
    }
    const float now = video->GetVideoTime();
    ASSERT_GE(now, 6.45f);
    m_setUp->m_store.video.m_video = video;
    m_setUp->m_store.video.m_videoTime = now;
    m_setUp->m_store.m_hackyBugDelay = false;
    m_setUp->m_store.m_gameIsActive = true;
    singer->SetCurrentPage(1);
    singer->SetCurrentNote(2);

    m_renderer.reset(new TrilloTwoRendererNew());
    m_renderer->Init();
    m_renderer->StartGame();
    for (int frame = 0; frame < 20; ++frame)
        m_renderer->UpdateRenderer(1.0f / 60.0f);
    testrenderer::DrawList([&] { m_renderer->RenderGame(); });
    const std::vector<uint8_t> rgb = testrenderer::SwapAndRead();
    ASSERT_FALSE(rgb.empty());
    EXPECT_TRUE(std::filesystem::exists(png)) << png;

    auto at = [&](float x, float y) {
        return testrenderer::PixelAt(rgb, static_cast<int>(x * vantoGlDisplayWidth() / 1707.0f),
                                     static_cast<int>(y * vantoGlDisplayHeight() / 960.0f));
    };
    // The lyric line: sung glyphs in plate 1's yellow left of the boundary, unsung white ones right of it.
    bool yellow = false, white = false;
    const float boundary = m_renderer->CalculatePositionThroughText(0);
    for (float x = 200.0f; x < 1500.0f; x += 1.0f)
        for (float y = 800.0f; y < 835.0f; y += 2.0f)
        {
            const testrenderer::Rgb c = at(x, y);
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
    const testrenderer::Rgb cursor = at(ballX, plate.m_mainY - 0.4f * plate.m_mainH);
    EXPECT_GT(cursor.r + cursor.g, 300) << testrenderer::Describe(cursor);
    // The video: the frame-number blocks along the top of the picture are black or white.
    const testrenderer::Rgb top = at(20.0f, 20.0f);
    EXPECT_TRUE(top.r == top.g && top.g == top.b) << testrenderer::Describe(top);
}
