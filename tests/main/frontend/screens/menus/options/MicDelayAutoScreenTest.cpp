// The automatic delay measurement, driven frame by frame with the loudness a listener would report: which loud
// frames count as hits, when it gives up, and what delay the times give.
#include "OptionScreensFixture.h"

#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/screens/menus/options/MicDelayAutoScreen.h"

#include <gtest/gtest.h>

#include <functional>

using Frontend::MicDelayAutoScreen;

namespace
{
// The loudness heard `since` frames after the latest tone (the `tone`th, counted from 1).
using Listener = std::function<float(int since, int tone)>;

class MicDelayAutoScreenTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        InstallScripts({{"scripts/micdelay_auto.lua", SceneNodes({"MicDelayAuto_Cancel"}, {"MicDelayAuto_DescText"})}});
        for (const char* page : {"MicrophoneDelaySuccess", "MicrophoneDelayFailed"})
            Add(new RecordingScreen(page, m_log));
        m_page = Add(new MicDelayAutoScreen());
        Audio::ENABLED = false; // no monitor: the tests say what it heard
        Delay() = 77;
    }
    void TearDown() override
    {
        OptionScreensFixture::TearDown();
        Audio::ENABLED = true;
    }
    static int& Delay() { return Setting(SaveGameManager::kMicrophoneDelay).m_value; }

    // One frame of the measurement alone, as the screen's update runs it.
    void Frame(float loudness)
    {
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        m_page->Record(loudness);
    }
    // Runs the measurement on what `listener` hears until the page leaves (or `frames` pass); the tones played, the one
    // its last update may have sounded already counted.
    int Measure(const Listener& listener, int frames = 4000)
    {
        int since = 0;
        int tones = m_page->m_blipNumberDone;
        for (int frame = 0; frame < frames && !m_page->IsTransitioningOff(); ++frame)
        {
            const bool tick = m_page->m_soundTimer >= 1.0f;
            Frame(tick ? 0.0f : listener(since + 1, tones));
            if (tick && !m_page->IsTransitioningOff())
            {
                since = 0;
                ++tones;
            }
            else
            {
                ++since;
            }
        }
        return tones;
    }

    MicDelayAutoScreen* m_page = nullptr;
};

// A listener that hears each tone `frames` later.
Listener HeardAfter(int frames)
{
    return [frames](int since, int) { return since == frames ? 0.5f : 0.0f; };
}

TEST_F(MicDelayAutoScreenTest, NineHitsGiveTheDelayAndNineUnheardTonesGiveUp)
{
    struct Case
    {
        const char* what;
        Listener listener;
        const char* to;
        int tones;
        int delay;
    };
    const int kAfter[] = {3, 40, 9, 9, 2, 9, 48, 9, 9}; // by tone: the middle four sorted are all 9 frames (30 ms)
    const int kScattered[] = {7, 30, 12, 45, 20, 8, 38, 25, 15}; // the middle four sorted from 12 to 25 frames
    const Case cases[] = {
        // A frame filled by the tone, 8 frames on: it began 7 frames (0.1167 s) after it sounded, which is kept as
        // 0.1242 s: 124 - 110.
        {"each tone heard 8 frames on", HeardAfter(8), "MicrophoneDelaySuccess", 9, 14},
        {"the fastest two and slowest three never count",
         [&kAfter](int since, int tone) { return since == kAfter[(tone - 1) % 9] ? 0.5f : 0.0f; },
         "MicrophoneDelaySuccess", 9, 30},
        // The first tone has no room's level yet to rise over; after it the steady level is the room's.
        {"a steady loudness is no tone", [](int, int) { return 0.16f; }, "MicrophoneDelayFailed", 10, 77},
        {"loud long after each tone: one hit a tone, at the first loud frame",
         [](int since, int) { return since >= 5 && since < 45 ? 0.9f : 0.0f; }, "MicrophoneDelaySuccess", 9, 0},
        // The room's noise passes the threshold now and then, as often before a tone as after it: the first tone's hit
        // is noise, and every later tone comes over a loud room.
        {"a noisy room: the tones after the first cannot be heard",
         [](int since, int) { return since == 7       ? 0.5f
                                     : since % 3 == 0 ? 0.17f
                                                      : 0.15f; }, "MicrophoneDelayFailed", 10,
         77},
        {"hits that do not line up with the tones",
         [&kScattered](int since, int tone) { return since == kScattered[(tone - 1) % 9] ? 0.5f : 0.0f; },
         "MicrophoneDelayFailed", 9, 77},
        // Each tone's first frame is a fifth filled: the tone began a fifth of a frame before that frame's end.
        {"a partly filled first frame times the tone within the frame",
         [](int since, int) { return since == 7                ? 0.15f
                                     : since > 7 && since < 20 ? 0.74f
                                                               : 0.002f; },
         "MicrophoneDelaySuccess", 9, 10},
        // A quiet microphone, far below the threshold a loud tone meets: its half-filled first frame times it.
        {"a quiet microphone is timed from the tone's start as a loud one",
         [](int since, int) { return since == 7                ? 0.08f
                                     : since > 7 && since < 20 ? 0.165f
                                                               : 0.002f; },
         "MicrophoneDelaySuccess", 9, 6},
        {"an echo after the next tone counts for that tone",
         [](int since, int tone) { return tone >= 2 && since == 10 ? 0.5f : 0.0f; }, "MicrophoneDelaySuccess", 10, 47},
        {"eight unheard tones, then hits: the count starts again",
         [](int since, int tone) { return tone > 8 && since == 4 ? 0.5f : 0.0f; }, "MicrophoneDelaySuccess", 17, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Delay() = 77;
        Enter("MicrophoneDelayAuto");
        EXPECT_TRUE(m_page->m_isRecording);
        EXPECT_EQ(m_page->m_blipNumberDone, 1) << "the first tone sounds on the first update";
        EXPECT_EQ(Measure(c.listener), c.tones);
        EXPECT_EQ(Delay(), c.delay);
        EXPECT_TRUE(ReachedWithin(c.to)) << Active();
    }
}

// What the monitor reports of a tone that reaches the microphone `delayMs` after the path's own time, at `gain` of a
// loud microphone's level, over a room's hiss: each frame's mean square, so the frame the tone begins in is partly
// filled. The tone rings for a fifth of a second and fades.
Listener ToneHeard(float gain, float delayMs)
{
    return [gain, delayMs](int since, int) {
        const float frame = 1.0f / 60.0f;
        const float start =
            (MicDelayAutoScreen::kPathMilliseconds + delayMs) / 1000.0f - MicDelayAutoScreen::kOnsetToHit;
        const float end = since * frame;
        const float filled = std::min(std::max((end - start) / frame, 0.0f), 1.0f);
        const float rung = std::max(end - start, 0.0f);
        const float level = rung < 0.2f ? 0.7f * gain * gain * (1.0f - rung) : 0.0f;
        const float hiss = 0.0004f + 0.0002f * static_cast<float>(since % 3);
        return filled * level + hiss;
    };
}

// However quiet the microphone, the kept delay comes within a few milliseconds of the television's, wherever in a
// frame the tone begins; past what the judging can make up, the measurement fails and keeps nothing.
TEST_F(MicDelayAutoScreenTest, QuietAndLoudMicrophonesGiveTheDelayWithinAFewMilliseconds)
{
    for (float gain : {1.0f, 0.3f, 0.2f, 0.15f})
    {
        for (int delay = 20; delay <= 140; delay += 7)
        {
            SCOPED_TRACE(::testing::Message() << "gain " << gain << ", " << delay << " ms");
            Delay() = 77;
            Enter("MicrophoneDelayAuto");
            Measure(ToneHeard(gain, static_cast<float>(delay)));
            EXPECT_TRUE(ReachedWithin("MicrophoneDelaySuccess")) << Active();
            EXPECT_NEAR(Delay(), delay, 5);
        }
        SCOPED_TRACE(::testing::Message() << "gain " << gain << ", 300 ms");
        Delay() = 77;
        Enter("MicrophoneDelayAuto");
        Measure(ToneHeard(gain, 300.0f));
        EXPECT_TRUE(ReachedWithin("MicrophoneDelayFailed")) << Active();
        EXPECT_EQ(Delay(), 77);
    }
}

// Nine unheard tones end it at the tick a second after the ninth.
TEST_F(MicDelayAutoScreenTest, GivingUpComesASecondAfterTheNinthUnheardTone)
{
    Enter("MicrophoneDelayAuto");
    int frames = 0;
    while (!m_page->IsTransitioningOff() && frames < 2000)
    {
        Frame(0.0f);
        ++frames;
    }
    EXPECT_EQ(m_page->m_blipNumberDone, 0);
    // The first tone sounded on entry; a tick takes an update of its own after a second of timed ones, so the ninth
    // tone comes on update 8 x 61 and the giving up 61 later.
    EXPECT_EQ(frames, 9 * 61);
}

TEST_F(MicDelayAutoScreenTest, TheDelayIsTheMeanOfTheMiddleTimesLessThePathWithinLimits)
{
    struct Case
    {
        float middle; // the third to the sixth fastest
        int delay;
        int unclamped;
    };
    const Case cases[] = {{0.125f, 15, 15}, {0.0625f, 0, -48}, {0.5f, 150, 390}, {0.26f, 150, 150}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.middle);
        float times[MicDelayAutoScreen::kNumRecordings] = {0.9f,     c.middle, 0.01f, c.middle, 0.8f,
                                                           c.middle, 0.02f,    0.95f, c.middle};
        int unclamped = 0;
        EXPECT_EQ(MicDelayAutoScreen::DelayOfTimes(times, &unclamped), c.delay);
        EXPECT_EQ(unclamped, c.unclamped);
        EXPECT_TRUE(std::is_sorted(std::begin(times), std::end(times)));
    }
}

// Cancel and B give up at once and leave the stored delay; the first microphone is checked for only while measuring.
TEST_F(MicDelayAutoScreenTest, CancelAndBGiveUpAndKeepTheDelay)
{
    for (uint32_t button : {host::kRemoteA, host::kRemoteB})
    {
        SCOPED_TRACE(button);
        Enter("MicrophoneDelayAuto");
        EXPECT_TRUE(m_padRemoved.m_enabledMicCheck);
        Measure(HeardAfter(6), 150); // two hits
        m_page->m_menu.SetSelectedItemNum(0);
        Tap(button);
        EXPECT_TRUE(ReachedWithin("MicrophoneDelayFailed"));
        EXPECT_EQ(Delay(), 77);
        EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
    }
}

// The front end stood still meanwhile (a microphone was unplugged): the next update starts the measurement over.
TEST_F(MicDelayAutoScreenTest, AnInterruptionStartsTheMeasurementAgain)
{
    Enter("MicrophoneDelayAuto");
    Measure(HeardAfter(6), 150); // three hits
    ASSERT_EQ(m_page->m_currentRecording, 3);
    m_page->OnLostDevice();
    Tick();
    EXPECT_EQ(m_page->m_currentRecording, 0);
    for (float time : m_page->m_recordedTimes)
        EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(m_page->m_blipNumberDone, 1) << "the same update sounds the first tone again";
    EXPECT_TRUE(m_padRemoved.m_enabledMicCheck);
    EXPECT_EQ(Measure(HeardAfter(8)), 9) << "nine fresh hits";
    EXPECT_EQ(Delay(), 14);
}
}
