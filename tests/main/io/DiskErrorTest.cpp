#include "main/io/DiskError.h"

#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/DisplayLists.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/FileHelpers.h"
#include "main/io/GameFile.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/SilentMics.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// The edition's full title, held on one line by no-break spaces.
const char kTitle[] = "Ormond\u00A0Trillo:\u00A0Corvina";

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }
}

// The drive messages come from the string tables in the player's language; before any table is read they are the
// program's own English.
TEST(DiskErrorMessagesTest, TextsAreInThePlayersLanguage)
{
    struct Case
    {
        E_Language language;
        const char* loading;
        const char* retryStart;
        const char* ejectStart; // followed by the title
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, "Please wait", "The disc could not be read.", "Please insert the "},
        {LANGUAGE_FRENCH, "En cours", "Impossible de lire le disque.", "Veuillez insérer le disque "},
        {LANGUAGE_SPANISH, "Espera", "No se puede leer el disco.", "Inserta el disco "},
        {LANGUAGE_DUTCH, "Wacht even", "De disk kan niet worden gelezen.", "Voer de disk van "},
        {LANGUAGE_GERMAN, "Bitte warten", "Diese Disc kann nicht gelesen werden.", "Bitte schiebe die "},
        {LANGUAGE_ITALIAN, "Attendere", "Impossibile leggere il disco.", "Inserisci il disco di "},
        {LANGUAGE_DANISH, "Vent venligst", "Disken kunne ikke læses.", "Indsæt disken "},
        {LANGUAGE_NORWEGIAN, "Vent litt", "Platen kunne ikke leses.", "Sett inn platen "},
        {LANGUAGE_SWEDISH, "Vänta", "Skivan kunde inte läsas.", "Sätt i skivan "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loading);
        testlang::UseLanguage(c.language);
        EXPECT_EQ(GetMessageForState(LOADING), c.loading);
        EXPECT_TRUE(StartsWith(GetMessageForState(RETRY), c.retryStart)) << GetMessageForState(RETRY);
        EXPECT_TRUE(StartsWith(GetMessageForState(EJECT), std::string(c.ejectStart) + kTitle))
            << GetMessageForState(EJECT);
        EXPECT_EQ(GetMessageForState(NORMAL), "");
    }

    Language::Shutdown();
    EXPECT_EQ(RetryMessage(), "The disc could not be read. Check the disc and this computer's drive.");
    EXPECT_EQ(EjectMessage(), std::string("Please insert the ") + kTitle + " disc.");
    {
        // The debug program started in German shows the drive messages in German.
        ScopedEdition edition(kDebugEdition);
        host::HostSettings settings = testhost::DefaultSettings();
        settings.language = "German";
        testhost::RestartSettings(settings);
        Language::Init();
        EXPECT_EQ(LoadingMessage(), "Bitte warten");
        Language::Shutdown();
    }
    testlang::RestoreLanguage();
}

namespace
{
// What the screen and the sound were after each poll the drive answered.
struct Poll
{
    vantoDisk::eIOError err;
    WiiDiskErrorState state;
    float masterVolume;
    size_t draws; // of the frame last drawn
    bool operator==(const Poll& o) const
    {
        return err == o.err && state == o.state && masterVolume == o.masterVolume && draws == o.draws;
    }
};

// The front end as each poll left it.
struct FrontendSeen
{
    bool paused;
    bool homeMenuEnabled;
    bool homeIconEnabled;
    bool operator==(const FrontendSeen& o) const
    {
        return paused == o.paused && homeMenuEnabled == o.homeMenuEnabled && homeIconEnabled == o.homeIconEnabled;
    }
};

std::vector<Poll> g_polls;
std::vector<FrontendSeen> g_frontendSeen;
std::vector<size_t> g_busyFrames;

void ObservePoll(vantoDisk::eIOError err)
{
    DiskErrorCallback(err);
    g_polls.push_back(
        {err, CurrentDiskErrorState(), host::Audio().MasterVolume(), host::Gfx().NullReplays().Draws().size()});
    if (Frontend::Frontend* fe = Frontend::g_FE)
        g_frontendSeen.push_back(
            {fe->IsPaused(), fe->m_wiiHomeMenu->IsEnabled(), fe->m_wiiHomeMenu->IsEnabledDisplayingHomeIcon()});
}

void ObserveBusy(float time, bool firstTime, bool lastTime)
{
    DiskBusyCallback(time, firstTime, lastTime);
    if (!lastTime)
        g_busyFrames.push_back(host::Gfx().NullReplays().Draws().size());
}

class DiskErrorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start(testrenderer::Options());
        m_disc.reset(new TestDisc("diskerror"));
        if (!g_renderMutex.handle)
            WiiInit();
        if (!g_resetMutex.handle)
            InitResetMutex();
        InitAssetMemory();
        InitDisplayLists();
        CFontManager::ms_instance.Clear();
        CFontManager::ms_instance.Init();
        InitArbitraryDiscCheckMutex();
        getGlobalInput()->SetErrorCallback(ObservePoll);
        getGlobalInput()->SetBusyCallback(ObserveBusy);
        host::Audio().SetMasterVolume(kVolume);
        m_disc->Write("song.bin", PatternBytes(100));
        g_polls.clear();
        g_busyFrames.clear();
        ResetEjectCheckFlag();
        // The loading screen paces itself by the frame timer: a fresh clock and timer for each test.
        testhost::RestartClock();
        ResetTimerForTests();
    }
    void TearDown() override
    {
        Frontend::g_FE = nullptr;
        g_frontendSeen.clear();
        host::Audio().SetMasterVolume(1.0f);
        m_disc.reset();
        CFontManager::ms_instance.Clear();
        testrenderer::Stop();
    }

    // The front end as start-up leaves it before its full load: its HOME-menu screen exists.
    void UseFrontend()
    {
        m_frontend.PreInit();
        Frontend::g_FE = &m_frontend;
    }
    Frontend::WiiHomeMenuScreen& HomeMenu() { return *m_frontend.m_wiiHomeMenu; }

    static bool ReadSong()
    {
        std::string bytes;
        return ReadGameFile("song.bin", bytes) && bytes == PatternBytes(100);
    }

    // The frame loop could draw again: the episode gave the render mutex back.
    static void ExpectRenderMutexFree()
    {
        std::thread frameLoop([] {
            vthread_mutex_lock(&g_renderMutex);
            vthread_mutex_unlock(&g_renderMutex);
        });
        frameLoop.join();
    }

    static constexpr float kVolume = 0.75f;
    std::unique_ptr<TestDisc> m_disc;
    Frontend::Frontend m_frontend;
};
}

// Every drive error shows its message on every poll (the first poll pauses, later ones silence the sound); the first
// poll without error draws one empty frame, gives the sound and the screen back, and the read completes.
TEST_F(DiskErrorTest, DriveErrorsShowTheirMessageSilenceTheSoundAndRecover)
{
    struct Case
    {
        int32_t status;
        vantoDisk::eIOError err;
        WiiDiskErrorState state;
    };
    const Case cases[] = {{host::kDiscRetry, vantoDisk::kIOError_Retry, RETRY},
                          {host::kDiscWaiting, vantoDisk::kIOError_TrayOpen, EJECT},
                          {host::kDiscNoDisc, vantoDisk::kIOError_TrayOpen, EJECT},
                          {host::kDiscWrongDisc, vantoDisk::kIOError_WrongDisc, EJECT},
                          {host::kDiscFatalError, vantoDisk::kIOError_Fatal, EJECT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        g_polls.clear();
        ResetEjectCheckFlag();
        m_disc->Drive().InjectFault({"song.bin", c.status, 3, 0.0});
        const uint32_t retraces = host::Clock().RetraceCount();
        ASSERT_TRUE(ReadSong());

        ASSERT_GE(g_polls.size(), 4u);
        const size_t text = g_polls[g_polls.size() - 4].draws;
        EXPECT_GT(text, 10u) << "the message is drawn";
        const std::vector<Poll> episode(g_polls.end() - 4, g_polls.end());
        const std::vector<Poll> expected = {{c.err, c.state, kVolume, text},
                                            {c.err, c.state, 0.0f, text},
                                            {c.err, c.state, 0.0f, text},
                                            {vantoDisk::kIOError_None, NORMAL, kVolume, 0}};
        EXPECT_EQ(episode, expected);
        // Each of the three message frames and the closing frame waits for a retrace of its own.
        EXPECT_GE(host::Clock().RetraceCount() - retraces, 4u);
        EXPECT_TRUE(HasDiskBeenEjected());
        ExpectRenderMutexFree();
    }
}

// While the disc is out, every read waits on the message; once it is back the reading thread carries on. The frame
// loop cannot draw meanwhile.
TEST_F(DiskErrorTest, ARemovedDiscHoldsTheReadingThreadUntilItIsBack)
{
    m_disc->Drive().SetDiscRemoved(true);
    bool read = false;
    std::thread loader([&] { read = ReadSong(); });
    while (host::Clock().RetraceCount() < 30)
        std::this_thread::yield();
    m_disc->Drive().SetDiscRemoved(false);
    loader.join();
    EXPECT_TRUE(read);
    ASSERT_FALSE(g_polls.empty());
    EXPECT_EQ(g_polls.back().state, NORMAL);
    EXPECT_EQ(g_polls.back().masterVolume, kVolume);
    ExpectRenderMutexFree();
}

// With the front end up: every poll of the episode has the HOME menu off and its icon on, polls after the first
// pause the front end; recovery resumes it. In a song the sound stays off until the pause
// menu is left.
TEST_F(DiskErrorTest, FrontendPausesAndResumesAroundAnEpisode)
{
    // A release program: its front end pauses without a sound engine behind it.
    ScopedEdition release(kEuropeEdition);
    UseFrontend();
    m_frontend.m_initialised = true;
    for (bool inGame : {false, true})
    {
        SCOPED_TRACE(inGame);
        m_frontend.m_inGame = inGame;
        m_disc->Drive().InjectFault({"song.bin", host::kDiscNoDisc, 3, 0.0});
        HomeMenu().SetEnable(true);
        g_frontendSeen.clear();
        ASSERT_TRUE(ReadSong());

        ASSERT_GE(g_frontendSeen.size(), 4u);
        const std::vector<FrontendSeen> episode(g_frontendSeen.end() - 4, g_frontendSeen.end());
        const std::vector<FrontendSeen> expected = {
            {false, false, true}, {true, false, true}, {true, false, true}, {false, true, false}};
        EXPECT_EQ(episode, expected);
        EXPECT_EQ(host::Audio().MasterVolume(), inGame ? 0.0f : kVolume);

        // The pause menu being left.
        DiskErrorRestoreSound();
        EXPECT_EQ(host::Audio().MasterVolume(), kVolume);
    }
}

// A read busy for a second puts up the busy screen: no text at first, then "Please wait" with one more dot each
// second up to three, then none again. The sound is off meanwhile and comes back with the data.
TEST_F(DiskErrorTest, SlowReadsShowPleaseWaitWithADotASecond)
{
    // The HOME menu's update ticks the frame timer the dots count by.
    UseFrontend();
    m_disc->Drive().InjectFault({"song.bin", host::kDiscBusy, 0, 13.0});
    ASSERT_TRUE(ReadSong());
    EXPECT_EQ(host::Audio().MasterVolume(), kVolume);

    ASSERT_GT(g_busyFrames.size(), 300u) << "one busy frame a poll";
    EXPECT_EQ(g_busyFrames[0], 0u);
    const size_t noDots = g_busyFrames[1];
    EXPECT_GT(noDots, 5u);
    std::vector<size_t> seen;
    for (size_t draws : g_busyFrames)
        if (draws != 0 && (seen.empty() || seen.back() != draws))
            seen.push_back(draws);
    const std::vector<size_t> expected = {noDots, noDots + 1, noDots + 2, noDots + 3, noDots};
    ASSERT_GT(seen.size(), expected.size());
    EXPECT_EQ(std::vector<size_t>(seen.begin(), seen.begin() + 5), expected);
    ExpectRenderMutexFree();
}

// While the loading screen is up and the HOME icon shows, every poll of a read draws a loading frame, and so do the
// ten polls after the icon went away.
TEST_F(DiskErrorTest, PollsKeepTheLoadingScreenMovingWhileTheHomeIconShows)
{
    UseFrontend();
    TextureManager textures;
    textures.Init(4096);
    TRIL_SetTextureManager(&textures);
    LoadingScreen& loading = *LoadingScreen::GetInstance();
    loading.Init();
    loading.Enable();
    struct Case
    {
        bool icon;
        int polls;
        int minFrames, maxFrames;
    };
    const Case cases[] = {{true, 6, 6, 6}, {false, 12, 10, 10}, {false, 6, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.icon);
        HomeMenu().m_showHomeIconExtraDelay = c.icon ? Frontend::WiiHomeMenuScreen::kIconExtraDelay : 0.0f;
        int frames = 0;
        for (int i = 0; i < c.polls; ++i)
        {
            // Time passes between polls as the drive answers.
            host::Clock().WaitForRetrace();
            host::Clock().WaitForRetrace();
            const uint32_t list = host::Gfx().NullReplays().Serial();
            DiskErrorCallback(vantoDisk::kIOError_None);
            frames += host::Gfx().NullReplays().Serial() != list ? 1 : 0;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
    loading.Disable();
    loading.Done();
    TRIL_SetTextureManager(nullptr);
}

// A requested check reads the next probe file in turn; an error it runs into shows its message until the drive
// recovers. Without a request, or with the probe file missing, nothing is read and nothing shows.
TEST_F(DiskErrorTest, PresenceChecksProbeTheirFilesInTurn)
{
    const char* const probes[] = {"game/content.xml", "game/awardsdb.lua", "game/BadWordsutf8.bin",
                                  "fonts/buttons.fnt"};
    for (const char* probe : probes)
        m_disc->Write(probe, PatternBytes(300));

    ArbitraryDiscStatusCheckUpdate();
    const uint64_t reads = m_disc->Drive().ReadsStarted();
    ArbitraryDiscStatusCheckUpdate();
    EXPECT_EQ(m_disc->Drive().ReadsStarted(), reads) << "no request, no read";

    // Find where the turn stands, then each check takes the fault of the next file.
    m_disc->Drive().InjectFault({probes[0], host::kDiscWrongDisc, 2, 0.0});
    for (int i = 0; i < 4 && m_disc->Drive().PendingFaults() > 0; ++i)
    {
        ArbitraryDiscStatusCheck();
        ArbitraryDiscStatusCheckUpdate();
    }
    ASSERT_EQ(m_disc->Drive().PendingFaults(), 0u);
    for (int i = 1; i <= 8; ++i)
    {
        SCOPED_TRACE(probes[i % 4]);
        ResetEjectCheckFlag();
        m_disc->Drive().InjectFault({probes[i % 4], i % 2 ? host::kDiscNoDisc : host::kDiscRetry, 2, 0.0});
        ArbitraryDiscStatusCheck();
        ArbitraryDiscStatusCheckUpdate();
        EXPECT_EQ(m_disc->Drive().PendingFaults(), 0u);
        EXPECT_TRUE(HasDiskBeenEjected());
        EXPECT_EQ(CurrentDiskErrorState(), NORMAL);
        EXPECT_EQ(host::Audio().MasterVolume(), kVolume);
    }
    ExpectRenderMutexFree();

    m_disc.reset();
    m_disc.reset(new TestDisc("diskerror-empty"));
    ResetEjectCheckFlag();
    const uint64_t emptyReads = m_disc->Drive().ReadsStarted();
    for (int i = 0; i < 4; ++i)
    {
        ArbitraryDiscStatusCheck();
        ArbitraryDiscStatusCheckUpdate();
    }
    EXPECT_EQ(m_disc->Drive().ReadsStarted(), emptyReads) << "a missing probe file says nothing about the drive";
    EXPECT_FALSE(HasDiskBeenEjected());
}

namespace
{
// The share of bright pixels in a band across the screen's middle of a captured frame; -1 when not captured.
float BrightShareAcrossTheMiddle(uint32_t frame)
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;
    if (!testrenderer::ReadCapturedFrame(frame, width, height, rgb))
        return -1.0f;
    int bright = 0;
    int total = 0;
    for (uint32_t y = height * 2 / 5; y < height * 3 / 5; ++y)
        for (uint32_t x = 0; x < width; ++x, ++total)
            bright += rgb[(static_cast<size_t>(y) * width + x) * 3] > 200 ? 1 : 0;
    return static_cast<float>(bright) / static_cast<float>(total);
}
}

// On a real picture: white text on black across the middle while the disc is out, black once it is back.
TEST_F(DiskErrorTest, CapturesShowTheMessageCentredOnBlack)
{
    testrenderer::Stop();
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    options.captureFrames = {2, 3, 4};
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL here";
    // The sample disc's faces, then a disc of the test's own to take the faults.
    m_disc.reset();
    InitFonts();
    m_disc.reset(new TestDisc("diskerror-capture"));
    m_disc->Write("song.bin", PatternBytes(100));

    // Swaps 1 to 3 put up the message frames, swap 4 the empty one; each swap shows the frame before it.
    m_disc->Drive().InjectFault({"song.bin", host::kDiscNoDisc, 3, 0.0});
    ASSERT_TRUE(ReadSong());
    for (uint32_t frame : {2u, 3u, 4u})
    {
        const float share = BrightShareAcrossTheMiddle(frame);
        EXPECT_GT(share, 0.01f) << frame;
        EXPECT_LT(share, 0.3f) << frame;
    }
    const std::vector<uint8_t> after = testrenderer::SwapAndRead();
    for (int x = 0; x < 640; x += 4)
        ASSERT_EQ(testrenderer::PixelAt(after, x, 240).r, 0) << x;
}

// The NTSC release keeps the microphone monitor as the disc error found it: muted (the delay measurement mutes it)
// stays muted. The other programs unmute it after the error whatever it was. Only the first of two mute calls counts.
TEST_F(DiskErrorTest, TheMicrophonesComeBackFromADiscErrorAsTheProgramKeepsThem)
{
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    Audio::SoundInterface::Instance().InitSound();
    static SilentMics* const s_mics = new SilentMics();
    Audio::NewMicFactory* const before = Audio::ReplaceNewMicFactoryForTests(s_mics);
    struct Case
    {
        const Edition* edition;
        bool mutedBefore;
        bool mutedAfter;
    };
    const Case cases[] = {{&kNtscEdition, true, true},
                          {&kNtscEdition, false, false},
                          {&kDebugEdition, true, false},
                          {&kEuropeEdition, true, false},
                          {&kNordicEdition, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.edition->programName << " muted before " << c.mutedBefore);
        ScopedEdition edition(*c.edition);
        Audio::g_micMuted = false;
        Audio::g_micUnmuteTimer = -1.0f;
        if (c.mutedBefore)
            Audio::MuteMics();
        DiskErrorMuteSound();
        EXPECT_TRUE(Audio::GetMicsMuted());
        DiskErrorMuteSound();
        DiskErrorRestoreSound();
        EXPECT_EQ(Audio::g_micUnmuteTimer >= 0.0f, !c.mutedAfter) << "the unmute comes after its delay";
        for (int frame = 0; frame < 30; ++frame)
            Audio::UpdateMicPlayback2(1.0f / 60.0f);
        EXPECT_EQ(Audio::GetMicsMuted(), c.mutedAfter);
    }
    Audio::g_micMuted = false;
    Audio::ReplaceNewMicFactoryForTests(before);
    Audio::SoundInterface::Instance().DestroySound();
    RestoreAssetMemoryWaterMark(mark);
}
