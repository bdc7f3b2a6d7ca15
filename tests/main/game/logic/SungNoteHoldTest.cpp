/*
 * Feeds a synthesised note with one gap in it through the pitch detector a frame at a time, and
 * counts how long the hold keeps reporting the last good note before it falls to zero.
 */
#include "main/game/logic/SungNoteHold.h"

#include "FrameFedMic.h"
#include "VoiceSynth.h"
#include "main/game/logic/PitchDetection.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

namespace
{

// A sung note with frames of silence cut into it: the hold bridges four, not five.
TEST(SungNoteHoldTest, LastGoodNoteIsHeldForFourFramesOfDropOut)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
    voicesynth::VoiceOptions voice;
    voice.vibratoDepthCents = 0.0;
    voice.fadeSeconds = 0.0;
    // The gap lasts 4/60 + 0.1 s, ten frames. The extra 0.1 s outlasts the detector's window of
    // 256 samples at 2756.25 Hz, about 0.093 s.
    voice.silences = {{1.0, 1.0 + 4.0 / 60 + 0.1}};
    mic->Load(voicesynth::Sing({{0.0, 2.0, 64.0, 0.0}}, voice), 48000);
    testhost::RestartClock(60);

    PitchDetection detector(mic, 0);
    SungNoteHold hold;
    int goodFrames = 0;
    int heldFrames = 0;
    int silentFrames = 0;
    for (int frame = 1; frame <= 100; ++frame)
    {
        // 800 samples at 48 kHz are 1/60 s, so 100 frames end at 1.67 s, inside the two-second
        // note.
        mic->Deliver(800);
        detector.Update(329.63f);
        const bool good = hold.Update(detector);
        if (frame <= 30)
        {
            continue; // let the window fill and settle
        }
        goodFrames += good ? 1 : 0;
        if (!good && hold.GetCurrentlySungNote() > 0.0f)
        {
            EXPECT_NEAR(64.0f, hold.GetCurrentlySungNote(), 0.1f); // the last window is cut short
            EXPECT_EQ(hold.m_lastGoodNote, hold.GetCurrentlySungNote());
            EXPECT_LE(hold.m_framesSinceLastGoodNote, SungNoteHold::kHoldFrames);
            ++heldFrames;
        }
        silentFrames += hold.GetCurrentlySungNote() == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(4, heldFrames);
    EXPECT_GT(silentFrames, 0);
    EXPECT_GT(goodFrames, 50);
    EXPECT_NEAR(329.63f, hold.m_lastGoodFrequency, 2.0f);
}

} // namespace
