#include "main/io/LoadingScreen.h"

#include "host/clock/Clock.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/FileHelpers.h"
#include "main/io/GameFile.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
class LoadingScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start(testrenderer::Options());
        m_disc.reset(new TestDisc("loading"));
        if (!g_renderMutex.handle)
            WiiInit();
        if (!g_resetMutex.handle)
            InitResetMutex();
        InitAssetMemory();
        m_textures.reset(new TextureManager());
        m_textures->Init(4096);
        TRIL_SetTextureManager(m_textures.get());
        m_frontend.m_wiiHomeMenu = &m_homeMenu;
        m_homeMenu.SetEnable(true); // as the boot load leaves it
        m_frontend.m_padRemoved = &m_padRemoved;
        Frontend::g_FE = &m_frontend;
        m_disc->Write("small.bin", "x");
        // The disc-error handling draws loading frames of its own on every poll while the HOME icon shows; these
        // tests count the frames a file open draws.
        getGlobalInput()->SetErrorCallback(nullptr);
        LoadingScreen::GetInstance()->Init();
    }
    void TearDown() override
    {
        if (LoadingScreen::GetInstance()->IsEnabled())
            LoadingScreen::GetInstance()->Disable();
        LoadingScreen::GetInstance()->Done();
        Frontend::g_FE = nullptr;
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        m_disc.reset();
        testrenderer::Stop();
    }

    // Opens `files` small files spread evenly over `seconds` of waiting; returns the loading frames drawn meanwhile
    // (each one waits for a retrace of its own, so the run takes longer) and the seconds the run took.
    int OpenFilesOver(int files, int seconds, float* tookSeconds = nullptr)
    {
        host::ClockService& clock = host::Clock();
        const uint32_t start = clock.RetraceCount();
        const int retraces = seconds * clock.RetracesPerSecond();
        int waited = 0;
        for (int i = 0; i < files; ++i)
        {
            while (waited < i * retraces / files)
            {
                clock.WaitForRetrace();
                ++waited;
            }
            std::string bytes;
            ReadGameFile("small.bin", bytes);
        }
        const uint32_t retracesTaken = clock.RetraceCount() - start;
        if (tookSeconds)
            *tookSeconds = static_cast<float>(retracesTaken) / static_cast<float>(clock.RetracesPerSecond());
        return static_cast<int>(retracesTaken) - waited;
    }

    std::unique_ptr<TestDisc> m_disc;
    std::unique_ptr<TextureManager> m_textures;
    Frontend::WiiHomeMenuScreen m_homeMenu;
    Frontend::PadRemovedScreen m_padRemoved{"PadRemoved"};
    Frontend::Frontend m_frontend;
};
}

TEST_F(LoadingScreenTest, EnablingSuspendsTheChecksAndTheHomeMenu)
{
    m_padRemoved.m_enabledPadCheck = true;
    m_padRemoved.m_enabledMicCheck = true;
    LoadingScreen::GetInstance()->Enable();
    EXPECT_FALSE(m_padRemoved.m_enabledPadCheck);
    EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
    EXPECT_FALSE(m_homeMenu.IsEnabled());
    EXPECT_DEATH(LoadingScreen::GetInstance()->Enable(), "m_Initialized && !m_Enabled");

    LoadingScreen::GetInstance()->Disable();
    EXPECT_TRUE(m_padRemoved.m_enabledPadCheck);
    EXPECT_TRUE(m_padRemoved.m_enabledMicCheck);
    EXPECT_TRUE(m_homeMenu.IsEnabled());
}

// Past the debug program's check, a second enable must not leave the HOME menu switched off after the disable.
TEST_F(LoadingScreenTest, ReleaseSecondEnableKeepsTheHomeSwitchBalanced)
{
    ScopedEdition release(kEuropeEdition);
    LoadingScreen::GetInstance()->Enable();
    LoadingScreen::GetInstance()->Enable();
    LoadingScreen::GetInstance()->Disable();
    EXPECT_TRUE(m_homeMenu.IsEnabled());
}

// A burst of file opens draws at most 45 loading frames a second, but every open draws while the HOME icon shows;
// nothing is drawn while the loading screen is off.
TEST_F(LoadingScreenTest, FileOpensDrawLoadingFramesAtMost45ASecond)
{
    EXPECT_EQ(OpenFilesOver(100, 1), 0);

    LoadingScreen::GetInstance()->Enable();
    float took = 0.0f;
    const int frames = OpenFilesOver(100, 1, &took);
    EXPECT_LE(frames, 45.0f * took + 1.0f);
    EXPECT_GE(frames, 20);

    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    EXPECT_EQ(OpenFilesOver(100, 1), 100);
}

// The NTSC release paces its loading frames by the wall clock: none within 1/30 s of the last, the HOME icon no
// exception. A wrap of the microsecond clock draws at once and measures from there.
TEST_F(LoadingScreenTest, TheNtscReleaseDrawsAtMostOneFrameEachThirtiethOfASecondOfClock)
{
    ScopedEdition release(kNtscEdition);
    testhost::RestartClock(60);
    LoadingScreen* screen = LoadingScreen::GetInstance();
    screen->Enable();
    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    host::ClockService& clock = host::Clock();
    // True when a call `micros` after the one before draws; a drawn frame waits for a retrace of its own (one field,
    // 16.7 ms of the virtual clock).
    const auto drawsAfter = [&](uint64_t micros) {
        clock.AdvanceMicroseconds(micros);
        const uint32_t retraces = clock.RetraceCount();
        screen->Render();
        return clock.RetraceCount() != retraces;
    };

    // Far from any time an earlier frame was drawn at.
    EXPECT_TRUE(drawsAfter(100000000));
    // 5 ms apart: three calls within 1/30 s of a drawn frame draw nothing, the fourth draws.
    std::vector<bool> drawn;
    for (int call = 0; call < 8; ++call)
        drawn.push_back(drawsAfter(5000));
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true, false, false, false, true}));

    clock.AdvanceMicroseconds((uint64_t{1} << 32) - 20000 - clock.Microseconds());
    EXPECT_TRUE(drawsAfter(0));
    EXPECT_TRUE(drawsAfter(10000)) << "past the wrap the clock reads less than at the last frame";
    EXPECT_FALSE(drawsAfter(10000)) << "measured from the frame drawn after the wrap";
    testhost::RestartClock();
}

// A file opened on another thread draws its loading frame there, under the render mutex: while the frame loop holds
// the mutex, the open waits.
TEST_F(LoadingScreenTest, OpensOnOtherThreadsDrawUnderTheRenderMutex)
{
    LoadingScreen::GetInstance()->Enable();
    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    const uint32_t retraces = host::Clock().RetraceCount();
    std::atomic<bool> read{false};
    vthread_mutex_lock(&g_renderMutex);
    std::thread loader([&] {
        std::string bytes;
        read = ReadGameFile("small.bin", bytes);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(read.load());
    vthread_mutex_unlock(&g_renderMutex);
    loader.join();
    EXPECT_TRUE(read.load());
    EXPECT_EQ(host::Clock().RetraceCount(), retraces + 1);
}

// The boot loading thread calls Init a second time while file opens on other threads may be drawing loading frames
// into the list: the list stays, with what was recorded in it, and frames go on drawing.
TEST_F(LoadingScreenTest, SecondInitKeepsTheList)
{
    LoadingScreen* screen = LoadingScreen::GetInstance();
    screen->Enable();
    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    std::string bytes;
    ReadGameFile("small.bin", bytes);
    const uint8_t* list = screen->DisplayList();
    const std::vector<uint8_t> recorded(list, list + 256);

    // No time passes, so the file opens of Init draw no frame of their own.
    m_homeMenu.m_showHomeIconExtraDelay = 0.0f;
    screen->Init();
    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    ASSERT_EQ(screen->DisplayList(), list);
    EXPECT_EQ(std::vector<uint8_t>(list, list + 256), recorded);
    ReadGameFile("small.bin", bytes);
    EXPECT_EQ(host::Gfx().NullReplays().Draws().size(), 6u);
}

namespace
{
// The turn of a draw's modelview in degrees, as the renderer's rotation measures them (its pi is 3.14).
float TurnDegrees(const host::gfx::DrawCall& draw)
{
    const float(*m)[4] = draw.state.modelview.m;
    // Turns past 180 of its degrees come back from atan2 as negative angles of a true circle.
    float radians = std::atan2(m[1][0], m[0][0]);
    if (radians < 0.0f)
        radians += 2.0f * static_cast<float>(M_PI);
    return radians * 180.0f / 3.14f;
}
}

// Each loading frame: four mirrored quarters of the background, then, centred on the screen, the spinner turned 15
// degrees further than in the frame before and the icon.
TEST_F(LoadingScreenTest, FramesShowMirroredQuartersAndATurningSpinner)
{
    LoadingScreen::GetInstance()->Enable();
    m_homeMenu.m_showHomeIconExtraDelay = Frontend::WiiHomeMenuScreen::kIconExtraDelay;
    float turns[2];
    for (float& turn : turns)
    {
        std::string bytes;
        ReadGameFile("small.bin", bytes);
        const std::vector<host::gfx::DrawCall>& draws = host::Gfx().NullReplays().Draws();
        ASSERT_EQ(draws.size(), 6u);
        const float u = 0.623046875f, v = 0.93359375f;
        const float corners[4][4] = {{0, 0, 0, 0}, {854, 0, u, 0}, {0, 480, 0, v}, {854, 480, u, v}};
        for (int q = 0; q < 4; ++q)
        {
            SCOPED_TRACE(q);
            const host::gfx::ListVertex& topLeft = draws[q].vertices[0];
            EXPECT_FLOAT_EQ(topLeft.x, corners[q][0]);
            EXPECT_FLOAT_EQ(topLeft.y, corners[q][1]);
            EXPECT_FLOAT_EQ(topLeft.tu, corners[q][2]);
            EXPECT_FLOAT_EQ(topLeft.tv, corners[q][3]);
            EXPECT_FLOAT_EQ(draws[q].vertices[2].tu, u - corners[q][2]);
        }
        for (int centred : {4, 5})
        {
            EXPECT_FLOAT_EQ(draws[centred].vertices[0].x, -128.0f);
            EXPECT_FLOAT_EQ(draws[centred].state.modelview.m[0][3], 853.5f);
            EXPECT_FLOAT_EQ(draws[centred].state.modelview.m[1][3], 480.0f);
        }
        turn = TurnDegrees(draws[4]);
        EXPECT_NEAR(TurnDegrees(draws[5]), 0.0f, 0.01f);
    }
    EXPECT_NEAR(std::fmod(turns[1] - turns[0] + 360.0f, 360.0f), 15.0f, 0.01f);
}
