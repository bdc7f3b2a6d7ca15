/*
 * Runs the black frames and the safety screen shown at start-up against a host renderer, clock and
 * remote, and checks their timing, drawing and picture choice. A scripted remote decides what is
 * held at each read, the screen polls it during its hold, and the tests compare the number of
 * reads and the clock time with the expected length. The fixture brings up renderer, memory,
 * display lists, textures and timer for each test. The last test starts the renderer again with
 * OpenGL and judges the fades by the brightness of one pixel in captured frames.
 */
#include "main/app/StartupPictures.h"

#include "host/clock/Clock.h"
#include "host/os/Console.h"
#include "host/os/Os.h"
#include "host/pad/PadService.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "libs/vantogl/vantoglRecording.h"
#include "main/app/DisplayLists.h"
#include "main/app/Reset.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Remote 1, whose held buttons follow the number of times it has been read: the hold reads it once a frame.
class ScriptedRemote : public host::PadService
{
public:
    explicit ScriptedRemote(std::function<uint32_t(int read)> held) : m_held(std::move(held)) {}
    void Start() override {}
    void Stop() override {}
    int Reads() const { return m_reads; }

protected:
    // Only channel 0 advances the count, so reads of other channels cannot shift the script. The
    // script gets the count from before the increment: the first read is number 0.
    int Sample(int chan, host::KPADStatus* buf, int) override
    {
        buf[0] = host::KPADStatus{};
        buf[0].dev_type = host::kDeviceCore;
        buf[0].hold = chan == 0 ? m_held(m_reads++) : 0;
        return 1;
    }
    bool IsPresent(int) override { return true; }
    void DriveMotor(int, bool) override {}
    bool TakeWake(int) override { return false; }

private:
    std::function<uint32_t(int)> m_held;
    int m_reads = 0;
};

class StartupPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start({});
        InitAssetMemory();
        InitDisplayLists();
        StartTextures();
        ResetTimerForTests();
        InitTimer();
        InitResetMutex();
        g_ResetState = TRIL_RESET_NONE;
        OSSetPowerCallback(PowerCallback);
    }

    // The global texture manager pointer is cleared before m_textures frees the object behind it,
    // and the renderer stops last, so the textures go while it is still running.
    void TearDown() override
    {
        vantoPad::PadManager::Shutdown();
        host::StopPads();
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        testrenderer::Stop();
    }

    // The sample disc's pictures, read as the game reads them.
    void StartTextures()
    {
        InstallTextureFileReader();
        m_textures.reset(new TextureManager());
        m_textures->Init(0x400000);
        TRIL_SetTextureManager(m_textures.get());
    }

    ScriptedRemote& StartRemote(std::function<uint32_t(int)> held)
    {
        auto remote = std::make_unique<ScriptedRemote>(std::move(held));
        // The reference has to be taken before the move, which leaves the pointer empty; from then
        // on the pad service owns the remote.
        ScriptedRemote& ref = *remote;
        host::StartPads(std::move(remote));
        vantoPad::PadManager::Init();
        return ref;
    }

    static double Seconds() { return host::Clock().Microseconds() / 1e6; }

    std::unique_ptr<TextureManager> m_textures;
};
}

TEST_F(StartupPicturesTest, BlackFramesAreTwoBlackSwaps)
{
    const uint32_t lists = vantoGlListSerial();
    DrawBlackFrame();
    EXPECT_EQ(host::Gfx().NullReplays().Serial(), lists + 2) << "two lists, both shown";
    EXPECT_EQ(host::Clock().RetraceCount(), 0u) << "black frames do not wait for the retrace";
    const auto& draws = host::Gfx().NullReplays().Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, host::gfx::DrawKind::kUntexturedQuad);
    EXPECT_EQ(draws[0].colour, 0x000000FFu);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 1707.0f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 960.0f);
}

TEST_F(StartupPicturesTest, HoldEndsOnAButtonAfterTheFirstSecondOrAfterTwentySeconds)
{
    // At 60 reads a second the tap covers reads 54 to 56, all inside the first second, so it is
    // ignored and the hold runs its full 20 s, or 1200 frames. Reads count from 0, so a button
    // seen at read 66 ends the hold after 67 reads, and B held from the start ends it at read 60,
    // after 61. HOME does not count as a button here.
    const struct
    {
        const char* what;
        std::function<uint32_t(int)> held;
        int holdFrames; // at 60 a second
    } cases[] = {
        {"no input", [](int) { return 0u; }, 1200},
        {"A tapped at 0.9 s", [](int read) { return read >= 54 && read < 57 ? host::kRemoteA : 0u; }, 1200},
        {"A from 1.1 s", [](int read) { return read >= 66 ? host::kRemoteA : 0u; }, 67},
        {"HOME held throughout", [](int) { return static_cast<uint32_t>(host::kRemoteHome); }, 1200},
        {"B held from the start", [](int) { return static_cast<uint32_t>(host::kRemoteB); }, 61},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRemote& remote = StartRemote(c.held);
        const double start = Seconds();
        DrawWiiSafetyScreenFadeIn();
        EXPECT_NEAR(remote.Reads(), c.holdFrames, 2);
        // Half a second of fade each way around the hold, give or take the frames that step over an end.
        EXPECT_NEAR(Seconds() - start, 0.5 + c.holdFrames / 60.0 + 0.5, 6 / 60.0);
        EXPECT_FALSE(vantoPad::PadManager::m_padUpdateEnable);
    }
}

TEST_F(StartupPicturesTest, FadesThroughAVeil)
{
    // The alpha is 255 x (1 - level), rounded up: 0.5 gives 127.5 and so 128, and 0.999 gives
    // 0.255 and so 1. Rounding to the nearest would already clear the veil at 0.999, before the
    // fade is over.
    const struct
    {
        float level;
        int alpha;
    } table[] = {{0.0f, 255}, {1.0f / 30.0f, 247}, {0.5f, 128}, {0.999f, 1}, {1.0f, 0}};
    for (const auto& row : table)
        EXPECT_EQ(SafetyVeilAlpha(row.level), row.alpha) << row.level;

    // The last frame is empty; the one before it ends the fade-out behind an opaque veil.
    StartRemote([](int) { return 0u; });
    DrawWiiSafetyScreenFadeIn();
    EXPECT_TRUE(host::Gfx().NullReplays().Draws().empty());
}

TEST_F(StartupPicturesTest, PowerButtonTakesEffectAtTheNextPictureFrame)
{
    // The reset path asks the disc service's worker thread, which a plain fork would not have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Read 100 falls after the first second and well before the 20 s limit, and the script reports
    // no button. Only the power request can therefore end the child early; if the screen ran to
    // its end instead, the child would not exit and the test would fail.
    EXPECT_EXIT(
        {
            StartRemote([](int read) {
                if (read == 100)
                    host::Os().PressPower();
                return 0u;
            });
            DrawWiiSafetyScreenFadeIn();
        },
        ::testing::ExitedWithCode(host::kExitStatusShutdown), "");
}

TEST_F(StartupPicturesTest, PictureNameFollowsTheEditionAndLanguage)
{
    // The same code names different pictures by edition: 1 is American in the debug edition but
    // English in the European one, and 2 is English in the NTSC edition but German in the European
    // one. The Nordic edition gives Nordic for both codes tried.
    const struct
    {
        const Edition* edition;
        unsigned char code;
        const char* name;
    } table[] = {
        {&kDebugEdition, 1, "American"}, {&kDebugEdition, 3, "French_US"},   {&kNtscEdition, 4, "Spanish_US"},
        {&kNtscEdition, 2, "English"},   {&kEuropeEdition, 1, "English"},    {&kEuropeEdition, 2, "German"},
        {&kNordicEdition, 3, "Nordic"},  {&kEuropeEdition, 4, "Spanish_EU"}, {&kEuropeEdition, 5, "Italian"},
        {&kEuropeEdition, 6, "Dutch"},   {&kNordicEdition, 0, "Nordic"},
    };
    for (const auto& row : table)
    {
        ScopedEdition edition(*row.edition);
        EXPECT_EQ(SafetyPictureName(row.code), row.name) << row.edition->programName << " " << int(row.code);
    }
}

namespace
{
// Red of the picture's left frame (gold on the sample disc's pictures, at columns 112 to 117 of its 848, inside the
// part a 4:3 set shows) in a captured frame; -1 when not captured.
int BorderRed(uint32_t frame)
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
    if (!testrenderer::ReadCapturedFrame(frame, width, height, rgb))
        return -1;
    // Takes the middle row and scales column 115 of 848 to the captured width, so a frame 1696
    // wide is read at column 230. A pixel has three bytes, red first.
    return rgb[(static_cast<size_t>(height / 2) * width + width * 115 / 848) * 3];
}
}

TEST_F(StartupPicturesTest, CapturesShowEachStage)
{
    // SetUp has already started a renderer without captures. It has to stop before one with other
    // options starts, and memory, display lists and textures are then set up again for the new
    // one.
    testrenderer::Stop();
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    options.captureFrames = {2, 3, 4, 10, 20, 40};
    // The exact frame on which the fade-out ends may shift a little, so the whole range around it
    // is captured and the last one present is looked up afterwards.
    for (uint32_t frame = 100; frame <= 160; ++frame)
        options.captureFrames.push_back(frame);
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL here";
    InitAssetMemory();
    InitDisplayLists();
    StartTextures();
    StartRemote([](int read) { return read >= 70 ? host::kRemoteA : 0u; });

    DrawBlackFrame();
    DrawWiiSafetyScreenFadeIn();

    // Each capture shows the list recorded the frame before it. The last swap shows the end of the fade-out; the
    // empty frame after it is shown by the frame loop's first swap.
    uint32_t last = 160;
    while (last > 100 && BorderRed(last) < 0)
        --last;
    // Two black frames, about 30 of fade-in, 71 of hold (the button is first seen at read 70) and
    // about 30 of fade-out make roughly 133.
    ASSERT_GT(last, 125u);
    ASSERT_LT(last, 145u);

    // Frame 40 lies after the fade-in and well inside the hold, so its red serves as the full
    // brightness that the shares below are measured against.
    const int held = BorderRed(40);
    EXPECT_GT(held, 150) << "the picture fully shown";
    const struct
    {
        uint32_t frame;
        const char* stage;
        float low, high; // share of the held picture's brightness
    } stages[] = {
        {2, "first black frame", 0.0f, 0.04f},    {3, "second black frame", 0.0f, 0.04f},
        {4, "fade-in starts black", 0.0f, 0.04f}, {10, "fading in", 0.1f, 0.4f},
        {20, "half way in", 0.4f, 0.7f},          {last - 15, "half way out", 0.3f, 0.7f},
        {last, "faded out", 0.0f, 0.04f},
    };
    for (const auto& stage : stages)
    {
        const int red = BorderRed(stage.frame);
        ASSERT_GE(red, 0) << stage.stage;
        EXPECT_GE(red, stage.low * held) << stage.stage;
        EXPECT_LE(red, stage.high * held) << stage.stage;
    }
}
