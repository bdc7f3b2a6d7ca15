#include "main/game/logic/PitchDetection.h"

#include "FrameFedMic.h"
#include "PitchScan.h"
#include "VoiceSynth.h"
#include "main/config/CMDLineHelper.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const unsigned int kRate = 48000;

class PitchDetectionTest : public ::testing::Test
{
protected:
    void TearDown() override { testhost::RestartClock(); }

    static std::vector<float> Sing(const std::vector<voicesynth::SungNote>& notes, voicesynth::VoiceOptions voice)
    {
        voice.sampleRate = kRate;
        return voicesynth::Sing(notes, voice);
    }

    static voicesynth::VoiceOptions SteadyVoice()
    {
        voicesynth::VoiceOptions voice;
        voice.vibratoDepthCents = 0.0;
        return voice;
    }

    static voicesynth::VoiceOptions PureTone()
    {
        voicesynth::VoiceOptions voice = SteadyVoice();
        voice.harmonics = {1.0};
        return voice;
    }

    static std::vector<pitchscan::FrameReading> Scan(const std::vector<float>& samples, unsigned int fps,
                                                     const std::vector<voicesynth::SungNote>& notes,
                                                     float target = 0.0f)
    {
        pitchscan::ScanOptions options;
        options.framesPerSecond = fps;
        options.targetFrequency = target;
        return pitchscan::Scan(samples, kRate, options, notes);
    }
};

// Every 800-sample block yields 46 decimated samples, so the true rate is 2760 Hz against the
// 2810.87 Hz the sharpened bin width assumes: readings sit 0.316 semitone sharp at 60 frames a
// second. 960-sample blocks yield 55 (2750 Hz), 0.067 sharp.
TEST_F(PitchDetectionTest, SteadyOffsetDependsOnTheFrameRate)
{
    const struct
    {
        unsigned int fps;
        double offset;
    } rates[] = {{60, 0.316}, {50, 0.067}};
    for (const auto& rate : rates)
    {
        for (double midi : {52.0, 60.0, 67.0, 76.0})
        {
            const std::vector<voicesynth::SungNote> notes = {{0.3, 1.8, midi, 0.0}};
            for (const voicesynth::VoiceOptions& voice : {PureTone(), SteadyVoice()})
            {
                const pitchscan::Accuracy accuracy = pitchscan::Measure(Scan(Sing(notes, voice), rate.fps, notes), notes);
                EXPECT_GT(accuracy.voicedFrames, 50);
                EXPECT_NEAR(rate.offset, accuracy.meanOffset, 0.05)
                    << "note " << midi << " at " << rate.fps << " fps, " << voice.harmonics.size() << " partials";
                EXPECT_EQ(accuracy.voicedFrames, accuracy.inTuneFrames);
            }
        }
    }
}

TEST_F(PitchDetectionTest, SilenceAndFaintNoiseReadAsSilence)
{
    voicesynth::VoiceOptions faintNoise;
    faintNoise.addNoise = true;
    faintNoise.snrDb = 0.0; // with no voice the noise is set against the nominal level: -60 dBFS
    faintNoise.peak = 0.001414;
    for (const voicesynth::VoiceOptions& voice : {voicesynth::VoiceOptions(), faintNoise})
    {
        voicesynth::VoiceOptions longer = voice;
        longer.tailSeconds = 1.0;
        for (const pitchscan::FrameReading& reading : Scan(Sing({}, longer), 60, {}))
        {
            EXPECT_FALSE(reading.usable) << "at " << reading.time;
            EXPECT_LT(reading.amplitude, 30.0f);
        }
    }
    // Digital silence: an empty spectrum reads as one bin width with no amplitude.
    const std::vector<pitchscan::FrameReading> zero = Scan(std::vector<float>(kRate / 2, 0.0f), 60, {});
    EXPECT_FLOAT_EQ(PitchDetection::BinWidth(), zero.back().frequency);
    EXPECT_EQ(0.0f, zero.back().amplitude);
}

TEST_F(PitchDetectionTest, WantedPitchIsReportedForATenthOfASecondAfterAPause)
{
    const std::vector<voicesynth::SungNote> notes = {{0.5, 1.5, 60.0, 0.0}};
    const float target = 1000.0f;
    const std::vector<pitchscan::FrameReading> readings = Scan(Sing(notes, voicesynth::VoiceOptions()), 60, notes, target);

    int targetFrames = 0;
    double firstTarget = -1.0;
    for (const pitchscan::FrameReading& reading : readings)
    {
        if (reading.frequency == target)
        {
            firstTarget = firstTarget < 0.0 ? reading.time : firstTarget;
            ++targetFrames;
        }
    }
    EXPECT_NEAR(0.5, firstTarget, 1.0 / 60 + 0.011); // the first frame that hears the voice
    EXPECT_GE(targetFrames, 6);
    EXPECT_LE(targetFrames, 7);
    EXPECT_NEAR(60.3, readings[60].midi, 0.3); // one second in: the measured pitch again
}

TEST_F(PitchDetectionTest, AFrameWithoutSamplesRepeatsTheLastEstimate)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
    const std::vector<voicesynth::SungNote> notes = {{0.0, 1.0, 64.0, 0.0}};
    mic->Load(Sing(notes, PureTone()), kRate);
    PitchDetection detector(mic, 1);
    for (int frame = 0; frame < 30; ++frame)
    {
        mic->Deliver(800);
        detector.Update(329.63f);
    }
    const float heard = detector.GetFundamentalFrequency();
    EXPECT_NEAR(64.3f, detector.GetCurrentMidiNote(), 0.1f);
    mic->Deliver(0);
    detector.Update(329.63f);
    EXPECT_EQ(heard, detector.GetFundamentalFrequency());
}

TEST_F(PitchDetectionTest, TwoSingersShareTheTransformWithoutHearingEachOther)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
    mics[0]->Load(Sing({{0.0, 1.0, 60.0, 0.0}}, SteadyVoice()), kRate);
    mics[1]->Load(Sing({{0.0, 1.0, 67.0, 0.0}}, SteadyVoice()), kRate);
    PitchDetection first(mics[0], 0);
    PitchDetection second(mics[1], 1);
    for (int frame = 0; frame < 40; ++frame)
    {
        mics[0]->Deliver(800);
        mics[1]->Deliver(800);
        first.Update(261.63f);
        second.Update(392.0f);
    }
    EXPECT_NEAR(60.316f, first.GetCurrentMidiNote(), 0.05f);
    EXPECT_NEAR(67.316f, second.GetCurrentMidiNote(), 0.05f);
}

TEST_F(PitchDetectionTest, FakeMicrophonesLeaveTheChainAlone)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
    mic->Load(Sing({{0.0, 1.0, 69.0, 0.0}}, PureTone()), kRate);
    PitchDetection detector(mic, 0);
    EXPECT_TRUE(mic->GetPlayback()); // live monitoring comes on with the detector

    const char* arguments[] = {"trillo_debug", "-fakeMic"};
    CMDLineHelper::Init();
    CMDLineHelper::ProcessCommands(const_cast<char**>(arguments), 2);
    for (int frame = 0; frame < 30; ++frame)
    {
        mic->Deliver(800);
        detector.Update(440.0f);
    }
    CMDLineHelper::Init();
    EXPECT_EQ(0.0f, detector.GetFundamentalFrequency());
    EXPECT_EQ(0.0f, detector.GetCurrentAmplitude());
}

} // namespace
