/*
 * Checks the wave image that Audio::Recorder builds in memory, and then its use in a song. The
 * plain cases feed float samples at a chosen rate and read header fields and 16-bit samples
 * straight from m_dataBuffer. In that image a 44-byte header is followed by 16 zero bytes, the 12
 * kHz samples and 16 more zero bytes, so n samples make 76 + 2n bytes. The last test drives a
 * recorder from the microphone frame by frame, then gives the image to ffprobe, ffmpeg and the
 * sample player.
 */
#include "main/audio/Recorder.h"

#include "SingerFixture.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSample.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestHost.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The top byte is widened before its shift, since a byte of 0x80 or more moved up 24 bits would
// not fit a signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
int16_t Sample(const Audio::Recorder& recorder, unsigned index)
{
    // Skips the 44 header bytes and the 16 bytes of leading silence; sample 200 is at byte 460.
    const unsigned char* p = recorder.m_dataBuffer + 60 + 2 * index;
    // The narrowing cast restores the sign: bytes 0x01, 0xC0 make 49153, which is -16383 in 16
    // bits.
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

// The recorder's buffer comes from asset memory; each test gives it back.
class RecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        // The mark goes down before the recorder allocates, so that restoring it also releases the
        // recorder's buffer.
        m_mark = PlaceAssetMemoryWaterMark();
        m_recorder = std::make_unique<Audio::Recorder>();
        ASSERT_NE(nullptr, m_recorder->m_dataBuffer);
    }
    void TearDown() override
    {
        // The recorder goes first, while the memory its buffer lies in is still allocated.
        m_recorder.reset();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    void Record(const std::vector<float>& samples, int rate = 48000)
    {
        m_recorder->StartRecord(rate);
        m_recorder->UpdateBuffer(samples.data(), samples.size());
        m_recorder->EndRecord();
    }

    uint32_t m_mark = 0;
    std::unique_ptr<Audio::Recorder> m_recorder;
};

TEST_F(RecorderTest, ImageIsAWaveOfTwelveKilohertzWithItsSizesFilledIn)
{
    // 48000 input samples become 12000 output samples, 24000 bytes plus 76; five become two, the
    // second from a group of one.
    struct Case
    {
        size_t inputSamples;
        uint32_t length;
    } cases[] = {{48000, 24076}, {0, 76}, {5, 80}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inputSamples);
        Record(std::vector<float>(c.inputSamples, 0.25f));
        const unsigned char* image = m_recorder->m_dataBuffer;
        EXPECT_EQ(c.length, static_cast<uint32_t>(m_recorder->GetDataLength()));
        EXPECT_EQ(0, std::memcmp(image, "RIFF", 4));
        EXPECT_EQ(c.length - 8, Le32(image + 4));
        EXPECT_EQ(0, std::memcmp(image + 8, "WAVEfmt ", 8));
        EXPECT_EQ(16u, Le32(image + 16));
        EXPECT_EQ(0x00010001u, Le32(image + 20)); // PCM, one channel
        EXPECT_EQ(12000u, Le32(image + 24));
        EXPECT_EQ(24000u, Le32(image + 28));
        EXPECT_EQ(0x00100002u, Le32(image + 32)); // block align 2, 16 bits
        EXPECT_EQ(0, std::memcmp(image + 36, "data", 4));
        // The data size counts both runs of silence: 24032 for the 24076-byte image.
        EXPECT_EQ(c.length - 44, Le32(image + 40));
        EXPECT_EQ(std::vector<unsigned char>(16, 0), std::vector<unsigned char>(image + 44, image + 60));
    }
    EXPECT_FLOAT_EQ(2.0f / 12000.0f, m_recorder->GetRecordedSeconds());
}

// Each group of input samples becomes one weighted mean (weights 1, 2, 2, 1); a short last group uses what it has.
TEST_F(RecorderTest, DownSamplesByAWeightedMeanOfEachGroup)
{
    struct Case
    {
        // A group holds rate / 12000 samples, so 4, 3, 2 and 1 here; the divisor is the sum of the
        // weights used, 6 for a full group of four and 3 for a pair.
        int rate;
        std::vector<float> input;
        std::vector<float> expected;
    } cases[] = {
        {48000, {0.6f, 0.3f, 0.0f, -0.6f, 0.9f, 0.3f}, {(0.6f + 0.6f + 0.0f - 0.6f) / 6.0f, (0.9f + 0.6f) / 3.0f}},
        {36000, {0.3f, 0.6f, 0.9f, 0.3f}, {(0.3f + 1.2f + 1.8f) / 5.0f, 0.3f}},
        {24000, {0.3f, 0.6f, -0.5f}, {0.5f, -0.5f}},
        {12000, {0.5f, -1.0f, 1.0f}, {0.5f, -1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        Record(c.input, c.rate);
        ASSERT_EQ(c.expected.size(), (m_recorder->GetDataLength() - 76u) / 2);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(c.expected[i] * 32767.0f, Sample(*m_recorder, i), 1.0f) << i;
    }
    // A frame of 802 samples gives 201, the last from a group of two.
    std::vector<float> frame(802, 0.0f);
    // (0.3 + 2 * 0.6) / 3 = 0.5, stored truncated as 16383.
    frame[800] = 0.3f;
    frame[801] = 0.6f;
    Record(frame);
    EXPECT_EQ(201u, (m_recorder->GetDataLength() - 76u) / 2);
    EXPECT_EQ(static_cast<int>(0.5f * 32767.0f), Sample(*m_recorder, 200));
}

TEST_F(RecorderTest, RecordHeadFollowsTheVideoClock)
{
    m_recorder->StartRecord(48000);
    m_recorder->UpdateBuffer(std::vector<float>(48000, 0.5f).data(), 48000);
    EXPECT_FLOAT_EQ(1.0f, m_recorder->GetRecordedSeconds());
    // Forward: the gap is silence.
    m_recorder->SetRecordedSeconds(2.5f);
    EXPECT_FLOAT_EQ(2.5f, m_recorder->GetRecordedSeconds());
    // One second fills indices 0 to 11999, and the silence runs from there up to 2.5 s, index
    // 30000.
    EXPECT_EQ(16383, Sample(*m_recorder, 11999));
    EXPECT_EQ(0, Sample(*m_recorder, 12000));
    EXPECT_EQ(0, Sample(*m_recorder, 29999));
    // Back: later samples overwrite.
    m_recorder->SetRecordedSeconds(0.5f);
    m_recorder->UpdateBuffer(std::vector<float>(4, -0.5f).data(), 4);
    // Half a second is index 6000; four inputs make one sample, which leaves the head at 6001, and
    // the refused move below keeps it there.
    EXPECT_EQ(-16383, Sample(*m_recorder, 6000));
    // Past the buffer: refused.
    testing::internal::CaptureStdout();
    m_recorder->SetRecordedSeconds(306.0f);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Overflowed buffer"));
    EXPECT_NEAR(6001.0f / 12000.0f, m_recorder->GetRecordedSeconds(), 1e-6f);
}

TEST_F(RecorderTest, SamplesBeyondTheBufferAreDropped)
{
    m_recorder->StartRecord(48000);
    // Puts the head about ten samples short of the end of the buffer, while 4000 inputs would make
    // 1000.
    const unsigned lastSample = (Audio::Recorder::kDataBufferSize - 76) / 2 - 10;
    m_recorder->SetRecordedSeconds(lastSample / 12000.0f);
    m_recorder->UpdateBuffer(std::vector<float>(4000, 0.5f).data(), 4000);
    m_recorder->EndRecord();
    EXPECT_EQ(Audio::Recorder::kDataBufferSize, static_cast<unsigned long>(m_recorder->GetDataLength()));
}

// A shorter song after a longer one: its sizes describe it alone and nothing of the first is left in its image.
TEST_F(RecorderTest, ShorterSecondSongLeavesNothingOfTheFirst)
{
    Record(std::vector<float>(4800, 0.5f));
    Record(std::vector<float>(2400, -0.5f));
    EXPECT_EQ(2 * 600u + 76u, static_cast<unsigned>(m_recorder->GetDataLength()));
    EXPECT_EQ(2 * 600u + 32u, Le32(m_recorder->m_dataBuffer + 40));
    // These eight are the trailing 16 bytes of silence, where the first song had stored 16383.
    for (unsigned i = 600; i < 608; ++i)
        EXPECT_EQ(0, Sample(*m_recorder, i)) << i;
}

// A singer recorded during a song as the in-song logic drives the recorder: the image plays back through the sample
// player at the singer's pitch and the song's length, and the command-line media tools read it.
using SongRecordingTest = SingerTest;

std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

TEST_F(SongRecordingTest, RecordedVoicePlaysBackAtItsPitchAndLength)
{
    StartSingers(Voice(0.0, 330.0, 0.5, 0.0, 3.0), {}, 10, 10);
    Audio::Recorder recorder;
    Audio::NewMic* mic = Audio::GetNewMicFactory()->GetMic(0);
    recorder.StartRecord(static_cast<int>(mic->GetSampleRate()));
    double videoTime = 0.0;
    Run(2.0, [&] {
        videoTime += kFrame;
        if (mic->NumValues())
            recorder.UpdateBuffer(mic->GetValues(), mic->NumValues());
        const float target = static_cast<float>(videoTime - 0.04);
        const float recorded = recorder.GetRecordedSeconds();
        // The head moves only when it is over 0.1 s off, as each jump leaves silence or overwrites
        // voice; the first two frames still have a negative target.
        if ((target < recorded - 0.1f || target > recorded + 0.1f) && target > 0.0f)
            recorder.SetRecordedSeconds(target);
    });
    recorder.EndRecord();
    const double seconds = (recorder.GetDataLength() - 76) / 24000.0;
    EXPECT_NEAR(2.0, seconds, 0.1);

    const std::string path = std::string(testhost::ScratchDir()) + "/recorded.wav";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ffprobe opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(recorder.m_dataBuffer), recorder.GetDataLength());
    EXPECT_EQ(
        "pcm_s16le,12000,1\n",
        Shell("ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 '" + path + "'"));
    // The file's duration includes the 32 silent bytes, about 1.3 ms; the leading "0" lets stod
    // read empty output as 0 instead of throwing.
    EXPECT_NEAR(seconds + 32.0 / 24000.0,
                std::stod("0" + Shell("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + path + "'")),
                0.001);
    EXPECT_EQ("", Shell("ffmpeg -v error -i '" + path + "' -f null - 2>&1"));

    VantoSound::VantoDataStream stream(reinterpret_cast<const char*>(recorder.m_dataBuffer),
                                       static_cast<unsigned>(recorder.GetDataLength()));
    VantoSound::VantoSamplePlayer player;
    const short handle = stream.Cue(&player);
    ASSERT_GE(handle, 0);
    player.Play(handle);
    std::vector<float> heard = m_output.Listen(seconds + 0.2);
    EXPECT_NEAR(0.5, ToneBetween(heard, 330.0, 0.2, seconds - 0.2), 0.03);
    EXPECT_LT(ToneBetween(heard, 440.0, 0.2, seconds - 0.2), 0.01);
    // Silence after the end shows that the sample does not loop, and the next check that it does
    // not stop early.
    EXPECT_LT(RmsBetween(heard, seconds + 0.01, seconds + 0.2), 0.001);
    EXPECT_GT(RmsBetween(heard, seconds - 0.1, seconds - 0.01), 0.3);
    stream.UnCue(&player, player.GetHandle());
}
}
