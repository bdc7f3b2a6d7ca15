// The microphone volume page: its lights and arrows, steps by tap and by hold, what leaving keeps, and the change
// heard at once through the live monitor.
#include "OptionScreensFixture.h"

#include "host/clock/Clock.h"
#include "host/mic/MicService.h"
#include "host/mic/WavFedInput.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/screens/menus/options/MicrophoneVolume.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/MicFactoryWiiLogitech.h"
#include "main/microphone/MicrophoneVolumeManager.h"
#include "support/host/HeldMicSamples.h"
#include "support/host/SoundOutput.h"
#include "support/host/TestEdition.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <cmath>

using Frontend::MicrophoneVolume;
using Frontend::MicVolumeControls;

namespace
{
MicrophoneVolumeManager& Volumes() { return MicrophoneVolumeManager::Instance(); }

// The manager outlives every test: volumes are set through it.
void SetVolume(int mic, int volume)
{
    // Going down kSteps times reaches 0 from whatever an earlier test left, provided
    // DecreaseVolume stops at 0. Counting up from there gives the exact volume: for 3, kSteps
    // steps down and then three up.
    for (int i = 0; i < MicVolumeControls::kSteps; ++i)
        Volumes().DecreaseVolume(mic);
    for (int i = 0; i < volume; ++i)
        Volumes().IncreaseVolume(mic);
}

std::string PageScript()
{
    std::string script =
        SceneNodes({"Left_Arrow_Player1", "VolumeSelect_Player1", "Right_Arrow_Player1", "Left_Arrow_Player2",
                    "VolumeSelect_Player2", "Right_Arrow_Player2", "Confirm", "Back"},
                   {"Mic_P1", "Mic_P2"});
    for (int mic = 1; mic <= 2; ++mic)
    {
        for (int step = 1; step <= MicVolumeControls::kSteps; ++step)
        {
            // Names count from 1 while the page's arrays count from 0: "MicVolume_P1Base1" and
            // "MicVolume_P1Blip1" are the unlit and lit sprites that Lit reads at [0][0].
            for (const char* kind : {"Base", "Blip"})
                script += SceneNodes({"MicVolume_P" + std::to_string(mic) + kind + std::to_string(step)});
        }
    }
    return script;
}

// Runs the volume page over bare nodes, with a recording page standing in for the options hub. The
// volumes live in a manager shared by all tests, so SetUp remembers both and TearDown puts them
// back; a test may change them freely through EnterWith or the page itself.
class MicrophoneVolumeTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        InstallScripts({{"scripts/MicVolume.lua", PageScript()}});
        Add(new RecordingScreen("OptionsMenu", m_log));
        m_page = Add(new MicrophoneVolume());
        Audio::ENABLED = false; // no monitors but in the test that listens
        for (int mic = 0; mic < 2; ++mic)
            m_before[mic] = Volumes().GetMicrophoneVolume(mic);
    }
    void TearDown() override
    {
        // Restored before the base TearDown, which deletes the save manager whose properties
        // mirror the volumes.
        for (int mic = 0; mic < 2; ++mic)
            SetVolume(mic, m_before[mic]);
        OptionScreensFixture::TearDown();
        Audio::ENABLED = true;
    }
    void EnterWith(int first, int second)
    {
        // Both volumes are set before the page is entered, so they are the ones it first shows and
        // the ones that leaving without Confirm must bring back.
        SetVolume(0, first);
        SetVolume(1, second);
        Enter("MicVolume");
    }
    // How many lights are on; they run from the first, each with its unlit sprite hidden.
    int Lit(int mic) const
    {
        const MicVolumeControls& v = m_page->m_volumes;
        int lit = 0;
        while (lit < MicVolumeControls::kSteps && v.m_microphoneBarBlip[mic][lit]->m_visible)
            ++lit;
        // The count above stops at the first dark light, so this second pass catches gaps. With
        // lights 0, 1 and 3 on, lit is 2 and step 3 fails, because its lit sprite shows where only
        // the unlit one should.
        for (int step = 0; step < MicVolumeControls::kSteps; ++step)
        {
            EXPECT_EQ(v.m_microphoneBarBlip[mic][step]->m_visible, step < lit) << "step " << step;
            EXPECT_EQ(v.m_microphoneBarBase[mic][step]->m_visible, step >= lit) << "step " << step;
        }
        return lit;
    }

    MicrophoneVolume* m_page = nullptr;
    int m_before[2] = {};
};

TEST_F(MicrophoneVolumeTest, TheLightsAndArrowsShowEachVolume)
{
    // The second microphone gets the complement, 10, 5 and 0, so a page that mixed up the two
    // microphones would fail at both ends.
    for (int volume : {0, 5, 10})
    {
        SCOPED_TRACE(volume);
        EnterWith(volume, 10 - volume);
        EXPECT_EQ(Lit(0), volume);
        EXPECT_EQ(Lit(1), 10 - volume);
        EXPECT_EQ(m_page->m_menu.IsButtonDisabled(MicrophoneVolume::kMic1Down), volume == 0);
        EXPECT_EQ(m_page->m_menu.IsButtonDisabled(MicrophoneVolume::kMic1Up), volume == 10);
        // At volume 0 for the first microphone the second stands at 10, so it is the second's Up
        // arrow that has nowhere to go.
        EXPECT_EQ(m_page->m_menu.IsButtonDisabled(MicrophoneVolume::kMic2Up), volume == 0);
        EXPECT_EQ(m_page->m_menu.GetSelectedItemNum(), MicrophoneVolume::kBack);
        // Leaves for the options hub so that the next round is a full entry with fresh volumes,
        // not a jump from the page to itself.
        Tap(host::kRemoteB);
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

TEST_F(MicrophoneVolumeTest, TapsStepOnReleaseAndAOnAControlChangesNothing)
{
    struct Case
    {
        int start;
        int item;
        uint32_t button;
        int after;
        // Exactly what the tap may play, in order; an empty list means that nothing may be heard.
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {5, MicrophoneVolume::kMic1Volume, host::kRemoteLeft, 4, {Frontend::kSoundArrowDown}},
        {5, MicrophoneVolume::kMic1Volume, host::kRemoteRight, 6, {Frontend::kSoundArrowUp}},
        {0, MicrophoneVolume::kMic1Volume, host::kRemoteLeft, 0, {Frontend::kSoundDisabledArrowOrButton}},
        {10, MicrophoneVolume::kMic1Volume, host::kRemoteRight, 10, {Frontend::kSoundDisabledArrowOrButton}},
        {5, MicrophoneVolume::kMic1Down, host::kRemoteA, 4, {}},
        {5, MicrophoneVolume::kMic1Up, host::kRemoteA, 6, {}},
        // A on the control itself used to step both ways, moving the ends.
        {0, MicrophoneVolume::kMic1Volume, host::kRemoteA, 0, {}},
        {10, MicrophoneVolume::kMic1Volume, host::kRemoteA, 10, {}},
        {5, MicrophoneVolume::kMic1Volume, host::kRemoteA, 5, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.start << " item " << c.item << " button " << c.button);
        // The second microphone stays at 3 throughout as a control: a step on the first must not
        // move it.
        EnterWith(c.start, 3);
        m_page->m_menu.SetSelectedItemNum(c.item);
        Tick(); // the arrows settle for the volume first
        // The log starts after the settling tick, so that it holds the sounds of the tap alone.
        SoundLog sounds;
        // One frame held and one released. A sixtieth of a second is far below the 0.15 s repeat
        // time, so only the release can step.
        Tap(c.button);
        EXPECT_EQ(sounds.Take(), c.sounds);
        EXPECT_EQ(Volumes().GetMicrophoneVolume(0), c.after);
        EXPECT_EQ(Lit(0), c.after);
        EXPECT_EQ(Volumes().GetMicrophoneVolume(1), 3);
        Tap(host::kRemoteB);
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

TEST_F(MicrophoneVolumeTest, AHeldDirectionRepeatsAndStepsOnceMoreOnRelease)
{
    EnterWith(10, 0);
    m_page->m_menu.SetSelectedItemNum(MicrophoneVolume::kMic1Volume);
    // Thirty frames make 0.5 s. At about ten frames a step that is three steps, from 10 to 7, or
    // two and a volume of 8 if the last one falls just outside; hence the range below.
    for (int frame = 0; frame < 30; ++frame)
        Tick(host::kRemoteLeft);
    const int held = Volumes().GetMicrophoneVolume(0);
    EXPECT_GE(held, 7) << "a step about every 0.15 s";
    EXPECT_LE(held, 8);
    // A frame without the button is the release, which steps once more even after repeats: from 7
    // to 6, or from 8 to 7.
    Tick();
    EXPECT_EQ(Volumes().GetMicrophoneVolume(0), held - 1);
    EXPECT_EQ(m_page->m_volumes.m_LeftArrowHeldTime, 0.0f) << "the held time restarts when let go";
}

// Left steps once its held time is past 0.15 s, Right once it reaches it; each step restarts the time.
TEST_F(MicrophoneVolumeTest, LeftWaitsPastTheRepeatTimeAndRightStepsOnReachingIt)
{
    EnterWith(5, 5);
    MicVolumeControls& volumes = m_page->m_volumes;
    // The values follow from a check made before each call adds its time. Left sees 0, 0.15 and
    // 0.30 s and steps on the third call, since 0.15 is not past the limit; Right sees 0 and 0.15
    // s and steps on the second. A step sets the time back to 0, so the same rhythm starts over.
    const struct
    {
        uint32_t button;
        int mic, item;
        std::vector<int> after; // the volume after each call of 0.15 s
    } cases[] = {{host::kRemoteLeft, 0, MicrophoneVolume::kMic1Volume, {5, 5, 4, 4, 4, 3}},
                 {host::kRemoteRight, 1, MicrophoneVolume::kMic2Volume, {5, 6, 6, 7}}};
    for (const auto& c : cases)
    {
        // The direction is pushed once and stays held. Tick is avoided here because the page's own
        // update would add frame times between the calls.
        Push(0, Remote(c.button));
        Frame();
        for (size_t call = 0; call < c.after.size(); ++call)
        {
            // The time is passed as exactly 0.15f, which tells "past" from "reached"; sums of
            // sixtieths would blur the two.
            volumes.RepeatHeld(PadAt(0), c.item, 0.15f);
            EXPECT_EQ(Volumes().GetMicrophoneVolume(c.mic), c.after[call]) << c.button << " call " << call;
        }
    }
}

TEST_F(MicrophoneVolumeTest, ConfirmKeepsAndSavesAndBackBAndOnePutTheEntryVolumesBack)
{
    StartSaving("micvolume-save");
    struct Case
    {
        const char* leave;
        int item;
        uint32_t button;
        const char* to;
        // Whether the changed volumes survive leaving, and whether leaving starts a save.
        bool kept, saves;
    };
    const Case cases[] = {
        {"Confirm", MicrophoneVolume::kConfirm, host::kRemoteA, "OptionsMenu", true, true},
        {"Back", MicrophoneVolume::kBack, host::kRemoteA, "OptionsMenu", false, false},
        {"B", MicrophoneVolume::kMic1Volume, host::kRemoteB, "OptionsMenu", false, false},
        {"One", MicrophoneVolume::kMic1Volume, host::kRemoteOne, "TitleScreen", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.leave);
        // The volumes move in opposite directions, from 4 to 5 and from 7 to 6, so each of the
        // four outcomes is distinct and a swap between microphones would show.
        EnterWith(4, 7);
        m_page->m_menu.SetSelectedItemNum(MicrophoneVolume::kMic1Volume);
        Tap(host::kRemoteRight);
        m_page->m_menu.SetSelectedItemNum(MicrophoneVolume::kMic2Volume);
        Tap(host::kRemoteLeft);
        // Checked before leaving in every case: the properties already hold the new value, so
        // Back, B and One have to undo it, not merely skip a save.
        EXPECT_EQ(Setting(SaveGameManager::kMicrophone1Volume).m_value, 5) << "every step is in the properties";
        m_page->m_menu.SetSelectedItemNum(c.item);
        Tap(c.button);
        // Looked at right after the tap, while a save that was started is still running;
        // FinishSave below then completes it, so the next round begins with none active.
        EXPECT_EQ(MemCard::IsOpActive(), c.saves);
        EXPECT_EQ(Volumes().GetMicrophoneVolume(0), c.kept ? 5 : 4);
        EXPECT_EQ(Volumes().GetMicrophoneVolume(1), c.kept ? 6 : 7);
        EXPECT_EQ(Setting(SaveGameManager::kMicrophone2Volume).m_value, c.kept ? 6 : 7);
        EXPECT_TRUE(ReachedWithin(c.to));
        FinishSave();
    }
}

// The release program asks for the first microphone while the page is up; the others check none here.
TEST_F(MicrophoneVolumeTest, OnlyTheReleaseProgramChecksForTheMicrophoneHere)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kEuropeEdition})
    {
        SCOPED_TRACE(edition->programName);
        // In force before the page is entered and until the end of the round, so entering, staying
        // and leaving all happen under the same edition.
        ScopedEdition scoped(*edition);
        EnterWith(3, 3);
        EXPECT_EQ(m_padRemoved.m_enabledMicCheck, edition == &kNtscEdition);
        Tap(host::kRemoteB);
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
        EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
    }
}

// Both microphones are heard through the live monitor while the page is up, and a step is heard at once.
TEST_F(MicrophoneVolumeTest, AStepIsHeardThroughTheMonitorAtOnce)
{
    Audio::ENABLED = true;
    InitAssetMemory();
    // Marks the asset memory before the sound is set up, so that everything taken from here on is
    // given back at the end.
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    Audio::SoundInterface sound;
    SoundOutput output;
    sound.InitSound();
    // The time the microphone input reads, by reference. It moves only inside the frames helper,
    // so the voice does not run on while the page is being entered.
    long long nowUs = 0;
    // Four seconds at 48000 samples a second, a 440 Hz tone at 0.6 of full scale. The measured
    // frames below come to 108, about 1.8 s, so the tone does not run out.
    std::vector<short> voice(48000 * 4);
    for (size_t i = 0; i < voice.size(); ++i)
        voice[i] = static_cast<short>(std::lround(0.6 * 32767.0 * std::sin(2.0 * M_PI * 440.0 * i / 48000.0)));
    host::StartMics(std::unique_ptr<host::MicService>(
        new host::MicService(std::unique_ptr<host::MicInput>(new host::WavFedInput(
                                 HeldMicSamples::Of(voice), host::MicSpec(), [&nowUs] { return nowUs; })),
                             nullptr)));
    static Audio::NewMicFactory* s_factory = new Audio::MicFactoryWiiLogitech(); // microphones are never deleted
    Audio::ReplaceNewMicFactoryForTests(s_factory);
    ResetTimerForTests();
    InitTimer();
    // One frame as the loop runs it: microphones, front end, monitors, then the output mixes the frame.
    const auto frames = [&](int count, uint32_t hold) {
        std::vector<float> heard;
        for (int frame = 0; frame < count; ++frame)
        {
            nowUs += 16667;
            host::Clock().AdvanceMicroseconds(16667);
            TickTimer();
            s_factory->Update(1.0f / 60.0f);
            // The button is held in the first frame only, so a call with two frames or more is a
            // tap: press, then release.
            Tick(frame == 0 ? hold : 0);
            Audio::UpdateMicPlayback2(1.0f / 60.0f);
            const std::vector<float> mixed = output.Listen(1.0 / 60.0);
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
        return heard;
    };
    EnterWith(8, 3);
    frames(40, 0); // the monitor primes and the unmute delay passes
    const double before = ToneBetween(frames(30, 0), 440.0, 0.0, 0.5);
    m_page->m_menu.SetSelectedItemNum(MicrophoneVolume::kMic1Volume);
    // Four taps to the left take the first microphone from 8 to 4.
    for (int step = 0; step < 4; ++step)
        frames(2, host::kRemoteLeft);
    const double after = ToneBetween(frames(30, 0), 440.0, 0.0, 0.5);
    // The volume acts as tenths of the voice's level: 8 gives 0.8 * 0.6 = 0.48 and, after the
    // steps, 4 gives 0.4 * 0.6 = 0.24.
    EXPECT_NEAR(before, 0.8 * 0.6, 0.03);
    EXPECT_NEAR(after, 0.4 * 0.6, 0.03);

    Tap(host::kRemoteB);
    ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    EXPECT_EQ(Audio::g_playbacks[0], nullptr) << "the monitors go with the page";
    // The fixture's factory returns once the page has let go of its monitors. The microphones stop
    // before the local clock they read goes out of scope, and the memory is released last, after
    // the sound that was set up in it.
    Audio::ReplaceNewMicFactoryForTests(m_mics);
    host::StopMics();
    sound.DestroySound();
    RestoreAssetMemoryWaterMark(mark);
}
}
