/*
 * Drives the sound engine through its C++ classes and its C calls, and judges it by the sound that
 * comes out and by the positions, states and error codes it answers. Sounds are built from tones
 * in memory, started on channels, and advanced by Listen, which mixes a stretch of time and
 * returns it for measuring; nothing plays on between calls. Channel ends found while mixing wait
 * for the system's update, whereas a stop reports at once. The DSP test rewires a playing channel
 * and expects the level to follow each change.
 */
#include "host/audio/EngineCalls.h"

#include "host/mic/MicTestWav.h"
#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

namespace
{
// Repeats each mono sample for every channel, so the result holds seconds * rate frames and
// channels times as many samples.
std::vector<int16_t> ToneFrames(double hz, unsigned rate, double seconds, unsigned channels, double amplitude = 16000.0)
{
    std::vector<short> mono = mictest::Tone(hz, rate, static_cast<size_t>(seconds * rate), amplitude);
    std::vector<int16_t> out;
    for (short s : mono)
        for (unsigned c = 0; c < channels; ++c)
            out.push_back(s);
    return out;
}

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FMOD_OK, FMOD::System::Create(&m_system));
        ASSERT_EQ(FMOD_OK, m_system->init(32));
    }
    void TearDown() override { m_system->release(); }

    // The engine takes a count of frames, so the sample count is divided by the channels: 22050
    // stereo samples are 11025 frames.
    FMOD::Sound* PcmSound(const std::vector<int16_t>& pcm, unsigned channels, unsigned rate, bool loop = false)
    {
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(FMOD_OK, m_system->CreatePcmSound(pcm.data(), static_cast<unsigned>(pcm.size() / channels), channels,
                                                    rate, loop, &sound));
        return sound;
    }
    FMOD::Channel* Play(FMOD::Sound* sound, bool paused = false)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, m_system->playSound(-1, sound, paused, &channel));
        return channel;
    }

    SoundOutput m_output;
    FMOD::System* m_system = nullptr;
};

// The callback is a plain function with no object to write to, so its findings go into globals. A
// test sets the count to zero before it plays. The playing flag starts true, so false can only
// have come from the query made inside the callback.
int g_ends = 0;
bool g_playingInsideEnd = true;
std::thread::id g_endThread;
FMOD_RESULT CountEnd(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    EXPECT_EQ(FMOD_CHANNEL_CALLBACKTYPE_END, type);
    ++g_ends;
    // Asked from within the callback, because the channel should already count as ended when its
    // listener hears of it.
    channel->isPlaying(&g_playingInsideEnd);
    g_endThread = std::this_thread::get_id();
    return FMOD_OK;
}

struct RateCase
{
    unsigned rate;
    unsigned channels;
};

TEST_F(EngineTest, SoundsOfAnyRateKeepTheirPitchAndLength)
{
    for (RateCase c :
         {RateCase{12000, 1}, RateCase{32000, 1}, RateCase{44100, 2}, RateCase{48000, 1}, RateCase{22050, 2}})
    {
        SCOPED_TRACE(c.rate);
        std::vector<int16_t> pcm = ToneFrames(440.0, c.rate, 0.25, c.channels);
        FMOD::Sound* sound = PcmSound(pcm, c.channels, c.rate);
        Play(sound);
        std::vector<float> heard = m_output.Listen(0.4);
        // The window stays clear of both ends of the 0.25 s tone. A sound played at the wrong rate
        // would move the tone away from 440 Hz, for instance to 1760 Hz if 12000 frames a second
        // ran at 48000, and the comparison with 470 Hz rules out broadband noise.
        double level = ToneBetween(heard, 440.0, 0.02, 0.23);
        EXPECT_NEAR(16000.0 / 32768.0, level, 0.02);
        EXPECT_GT(level, 5 * ToneBetween(heard, 470.0, 0.02, 0.23));
        // Silence from just after 0.25 s shows that the length was kept too.
        EXPECT_LT(RmsBetween(heard, 0.255, 0.4), 1e-4);
        sound->release();
    }
}

TEST_F(EngineTest, PositionFollowsPulledFramesAndHoldsWhilePaused)
{
    std::vector<int16_t> pcm = ToneFrames(300.0, 32000, 2.0, 1);
    FMOD::Sound* sound = PcmSound(pcm, 1, 32000);
    FMOD::Channel* channel = Play(sound);
    m_output.Listen(0.5);
    unsigned ms = 0, bytes = 0;
    channel->getPosition(&ms, FMOD::kTimeUnitMs);
    channel->getPosition(&bytes, FMOD::kTimeUnitPcmBytes);
    // Half a second at 32000 frames a second is 16000 frames, or 32000 bytes of 16-bit mono. The
    // byte position counts in the sound's own format and not in the output's rate.
    EXPECT_NEAR(500, ms, 1);
    EXPECT_NEAR(32000, bytes, 2);
    channel->setPaused(true);
    m_output.Listen(0.25);
    channel->getPosition(&ms, FMOD::kTimeUnitMs);
    EXPECT_NEAR(500, ms, 1);
    // A paused channel can still be moved. Positions run from 0 up to but not including the
    // length, so 2000 ms in a sound of 2000 ms is refused.
    EXPECT_EQ(FMOD_OK, channel->setPosition(1500, FMOD::kTimeUnitMs));
    EXPECT_EQ(FMOD_ERR_BAD_ARGUMENT, channel->setPosition(2000, FMOD::kTimeUnitMs));
    unsigned length = 0;
    sound->getLength(&length, FMOD::kTimeUnitMs);
    EXPECT_EQ(2000u, length);
    sound->release();
}

TEST_F(EngineTest, EndCallbackComesOnceOnTheMainThreadForANaturalEndAndForAStop)
{
    std::vector<int16_t> pcm = ToneFrames(300.0, 32000, 0.1, 1);
    FMOD::Sound* sound = PcmSound(pcm, 1, 32000);

    g_ends = 0;
    FMOD::Channel* channel = Play(sound);
    channel->setCallback(&CountEnd);
    // Listening for 0.2 s runs past the 0.1 s sound. From then on the channel says it is not
    // playing, but the callback waits for the update.
    m_output.Listen(0.2);
    bool playing = true;
    channel->isPlaying(&playing);
    EXPECT_FALSE(playing);
    EXPECT_EQ(0, g_ends) << "delivered by the update, never from the mixing";
    // The second update shows that the end was taken off the waiting list by the first.
    m_system->update();
    m_system->update();
    EXPECT_EQ(1, g_ends);
    EXPECT_EQ(std::this_thread::get_id(), g_endThread);

    g_ends = 0;
    channel = Play(sound);
    channel->setCallback(&CountEnd);
    m_output.Listen(0.02);
    // After 0.02 s the sound is still playing, so this end comes from the stop itself. The
    // callback runs before stop returns, the later update must not repeat it, and the handle is
    // stale from then on.
    EXPECT_EQ(FMOD_OK, channel->stop());
    EXPECT_EQ(1, g_ends) << "inside the stop";
    EXPECT_FALSE(g_playingInsideEnd);
    m_system->update();
    EXPECT_EQ(1, g_ends);
    EXPECT_EQ(FMOD_ERR_STALE_HANDLE, channel->stop());
    sound->release();
}

TEST_F(EngineTest, UserLoopLocksInTwoSpansAndPlaysWhatWasWritten)
{
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = 112;
    // Lengths here are bytes: 64000 are 32000 mono frames of 16 bits, one second at this rate.
    info.length = 64000;
    info.numchannels = 1;
    info.defaultfrequency = 32000;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    FMOD_SOUND* sound = nullptr;
    ASSERT_EQ(FMOD_OK, FMOD_System_CreateSound(m_system, nullptr,
                                               FMOD::kModeUserFilled | FMOD::kMode2D | FMOD::kModeLoop, &info, &sound));
    void *span1 = nullptr, *span2 = nullptr;
    unsigned len1 = 0, len2 = 0;
    // The range runs from 63200 to 65200 and so wraps round the end of the buffer: 800 bytes
    // remain up to 64000, and the other 1200 continue from the start. A writer has to fill both
    // spans in that order.
    ASSERT_EQ(FMOD_OK, FMOD_Sound_Lock(sound, 63200, 2000, &span1, &span2, &len1, &len2));
    EXPECT_EQ(800u, len1);
    EXPECT_EQ(1200u, len2);
    void* start = nullptr;
    void* noSecond = nullptr;
    unsigned startLen = 0, none = 0;
    // A range that does not wrap comes back as one span, with a null second pointer of length 0.
    // The pointer also gives the start of the buffer, against which the two earlier spans are
    // checked.
    FMOD_Sound_Lock(sound, 0, 64000, &start, &noSecond, &startLen, &none);
    EXPECT_EQ(nullptr, noSecond);
    EXPECT_EQ(static_cast<void*>(static_cast<char*>(start) + 63200), span1);
    EXPECT_EQ(start, span2);
    EXPECT_EQ(64000u, startLen);
    EXPECT_EQ(0u, none);
    // A 1 kHz tone over the whole loop.
    std::vector<short> tone = mictest::Tone(1000.0, 32000, 32000);
    // The 32000 samples fill the buffer exactly, and 1 kHz makes 1000 whole cycles in them, so the
    // loop joins without a step.
    std::copy(tone.begin(), tone.end(), static_cast<int16_t*>(start));
    FMOD_Sound_Unlock(sound, start, nullptr, startLen, 0);

    FMOD_CHANNEL* channel = nullptr;
    ASSERT_EQ(FMOD_OK, FMOD_System_PlaySound(m_system, -1, sound, 0, &channel));
    std::vector<float> heard = m_output.Listen(1.5);
    EXPECT_GT(ToneBetween(heard, 1000.0, 1.1, 1.4), 0.4) << "still playing after one loop";
    // The cursor wraps with the loop: after 1.5 s it stands 0.5 s into the buffer, 16000 frames or
    // 32000 bytes.
    unsigned cursor = 0;
    FMOD_Channel_GetPosition(channel, &cursor, FMOD::kTimeUnitPcmBytes);
    EXPECT_NEAR(32000, cursor, 2) << "half way round the second loop";
    FMOD_Sound_Release(sound);
}

TEST_F(EngineTest, ChannelVolumeMasterGroupAndOutputVolumeScaleTheMix)
{
    std::vector<int16_t> pcm = ToneFrames(500.0, 48000, 1.0, 1);
    FMOD::Sound* sound = PcmSound(pcm, 1, 48000);
    FMOD::Channel* channel = Play(sound);
    // Each stretch of 0.1 s holds 50 whole cycles of 500 Hz, so the RMS values can be compared
    // directly. The volumes multiply: 0.5 on the channel and 0.1 on the master group leave 0.05.
    double full = RmsBetween(m_output.Listen(0.1), 0.0, 0.1);
    channel->setVolume(0.5f);
    EXPECT_NEAR(full * 0.5, RmsBetween(m_output.Listen(0.1), 0.0, 0.1), full * 0.01);
    FMOD::ChannelGroup* master = nullptr;
    m_system->getMasterChannelGroup(&master);
    master->setVolume(0.1f);
    EXPECT_NEAR(full * 0.05, RmsBetween(m_output.Listen(0.1), 0.0, 0.1), full * 0.005);
    host::Audio().SetMasterVolume(0.0f);
    EXPECT_EQ(0.0, RmsBetween(m_output.Listen(0.1), 0.0, 0.1));
    sound->release();
}

TEST_F(EngineTest, MemoryStreamPlaysTheDataChunkAsFarAsTheImageReaches)
{
    // The recorder's images claim 32 bytes more data than they hold.
    std::vector<unsigned char> image =
        mictest::WavImage(1, 1, 12000, 16, mictest::Pcm16Payload(mictest::Tone(600.0, 12000, 6000)));
    uint32_t claimed = 12000 + 32;
    // The data chunk's size stands at byte 40 of the header. The claim of 12032 bytes would last
    // 501 ms, so the expected 500 shows that the length was cut to the 12000 bytes present.
    std::memcpy(&image[40], &claimed, 4);
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = 112;
    info.length = static_cast<unsigned>(image.size());
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(FMOD_OK,
              m_system->createStream(reinterpret_cast<const char*>(image.data()),
                                     FMOD::kModeFromMemory | FMOD::kModeStream | FMOD::kModeSoftware, &info, &sound));
    unsigned length = 0;
    sound->getLength(&length, FMOD::kTimeUnitMs);
    EXPECT_EQ(500u, length);
    Play(sound);
    std::vector<float> heard = m_output.Listen(0.7);
    EXPECT_GT(ToneBetween(heard, 600.0, 0.05, 0.45), 0.4);
    EXPECT_LT(RmsBetween(heard, 0.51, 0.7), 1e-4);
    sound->release();

    // An image of 30 bytes ends inside the 44-byte header, before any data chunk, so it is refused
    // as a bad wave.
    info.length = 30;
    EXPECT_EQ(FMOD_ERR_BAD_WAVE, m_system->createStream(reinterpret_cast<const char*>(image.data()),
                                                        FMOD::kModeFromMemory | FMOD::kModeStream, &info, &sound));
}

TEST_F(EngineTest, DspGraphSplicesRemovesAndSumsRepeatedInputs)
{
    // Quiet enough that twice it stays below the output's limiter.
    std::vector<int16_t> pcm = ToneFrames(700.0, 48000, 2.0, 1, 8000.0);
    // The amplitude of 8000 is about 0.24 of full scale and 0.49 when doubled; at 16000 the
    // doubled tone would be near 0.98 and the limiter would spoil the comparison.
    FMOD::Sound* sound = PcmSound(pcm, 1, 48000);
    FMOD::Channel* channel = Play(sound);
    double dry = ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1);

    // head -> mixer -> former destination
    FMOD::DSP *head = nullptr, *destination = nullptr, *mixer = nullptr;
    channel->getDSPHead(&head);
    FMOD::DSPConnection* wire = nullptr;
    ASSERT_EQ(FMOD_OK, head->getOutput(0, &destination, &wire));
    ASSERT_EQ(FMOD_OK, m_system->createDSPByType(FMOD::kDspTypeMixer, &mixer));
    // The mixer replaces the direct wire. If the old one stayed, the tone would still be heard in
    // the next check, which expects silence.
    head->disconnectFrom(destination);
    destination->addInput(mixer, nullptr);
    mixer->addInput(head, nullptr);
    EXPECT_LT(ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1), 1e-6) << "a new unit is inactive";
    mixer->setActive(true);
    EXPECT_NEAR(dry, ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1), dry * 0.01);

    // The same input twice is summed twice; levels scale each speaker.
    FMOD::DSPConnection* second = nullptr;
    // Each addInput makes a wire of its own even between the same two units. Setting the level for
    // speaker 0 on the second wire silences that wire alone, so the tone drops back to its dry
    // level.
    mixer->addInput(head, &second);
    EXPECT_NEAR(2 * dry, ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1), dry * 0.02);
    second->setLevels(0, 0.0f);
    EXPECT_NEAR(dry, ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1), dry * 0.01);
    int inputs = 0;
    mixer->getNumInputs(&inputs);
    EXPECT_EQ(2, inputs);
    mixer->disconnectFrom(head);
    mixer->addInput(head, nullptr);

    // remove() hands the unit's input to its output.
    mixer->remove();
    // With the mixer out, the head should feed its former destination directly and the tone should
    // go on at its dry level.
    FMOD::DSP* after = nullptr;
    head->getOutput(0, &after, nullptr);
    EXPECT_EQ(destination, after);
    int outputs = -1;
    mixer->getNumOutputs(&outputs);
    EXPECT_EQ(0, outputs);
    EXPECT_NEAR(dry, ToneBetween(m_output.Listen(0.1), 700.0, 0.0, 0.1), dry * 0.01);
    // A unit made by createDSPByType is the caller's to release, while a channel's head refuses
    // it.
    EXPECT_EQ(FMOD_OK, mixer->release());
    EXPECT_EQ(FMOD_ERR_WRONG_STATE, head->release()) << "heads belong to the engine";
    EXPECT_EQ(FMOD_ERR_UNSUPPORTED, m_system->createDSPByType(2, &mixer));
    sound->release();
}

// No system is created here: each call has to notice the null object before using it.
TEST(EngineCalls, NullObjectsAnswerAnErrorInsteadOfBeingTouched)
{
    FMOD_EVENT* event = nullptr;
    unsigned state = 99;
    EXPECT_EQ(FMOD_ERR_STALE_HANDLE, FMOD_EventGroup_GetEvent(nullptr, "FE_Navigate", 2, &event));
    EXPECT_EQ(FMOD_ERR_STALE_HANDLE, FMOD_Event_Start(nullptr));
    EXPECT_EQ(FMOD_ERR_STALE_HANDLE, FMOD_Event_GetState(nullptr, &state));
    EXPECT_EQ(FMOD_ERR_STALE_HANDLE, FMOD_EventSystem_Update(nullptr));
    EXPECT_STRNE(FMOD_ErrorString(FMOD_ERR_END_OF_FILE), FMOD_ErrorString(FMOD_ERR_BANK_VERSION));
}
}
