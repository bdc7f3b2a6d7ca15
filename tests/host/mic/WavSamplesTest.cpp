/*
 * Checks the one-call conversion of a whole WAV image into 48 kHz mono 16-bit samples, and the
 * variant that loads a file by its path. Each test builds an image in memory, passes it to
 * DecodeWavToMicFormat and compares the samples, their count or the result flag. A refused file
 * has to give false, no samples and an error text; a file that is only cut short still gives its
 * whole samples.
 */
#include "host/mic/WavSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "host/mic/MicTestWav.h"

namespace host
{
namespace
{
using mictest::WavImage;

TEST(WavSamplesTest, MonoPcmAt48kPassesThrough)
{
    const std::vector<short> samples = {0, 1, -1, 32767, -32768, 1234};
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(DecodeWavToMicFormat(WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(samples)), out, error)) << error;
    EXPECT_EQ(out, samples);
}

TEST(WavSamplesTest, ChannelsAreAveragedAndFloatsScaled)
{
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(
        DecodeWavToMicFormat(WavImage(1, 2, 48000, 16, mictest::Pcm16Payload({1000, 3000, -200, 200})), out, error));
    // The two channels of a frame are averaged: 1000 and 3000 give 2000, and -200 and 200 cancel
    // out to 0.
    EXPECT_EQ(out, (std::vector<short>{2000, 0}));

    ASSERT_TRUE(
        DecodeWavToMicFormat(WavImage(3, 1, 48000, 32, mictest::Float32Payload({0.5f, -1.0f, 2.0f})), out, error));
    // Floats are scaled by 32768: 0.5 gives 16384 and -1.0 gives -32768, while 2.0 lies past full
    // scale and stops at 32767.
    EXPECT_EQ(out, (std::vector<short>{16384, -32768, 32767}));
}

TEST(WavSamplesTest, OtherRatesAreResampledKeepingPitch)
{
    const unsigned rate = 44100;
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(DecodeWavToMicFormat(WavImage(1, 1, rate, 16, mictest::Pcm16Payload(mictest::Tone(1000.0, rate, rate))),
                                     out, error));
    ASSERT_NEAR(double(out.size()), 48000.0, 2.0);
    std::vector<float> floats(out.begin(), out.end());
    for (float& f : floats)
        f /= 32768.0f;
    EXPECT_GT(mictest::ToneLevel(floats.data(), floats.size(), 1000.0, 48000), 0.4);
    // A tone whose samples were copied without resampling would move up by 48000 / 44100, from
    // 1000 to about 1088 Hz.
    EXPECT_LT(mictest::ToneLevel(floats.data(), floats.size(), 1088.0, 48000), 0.05);
}

TEST(WavSamplesTest, DamagedFilesAreRefusedOrCut)
{
    const std::vector<unsigned char> good = WavImage(1, 1, 48000, 16, mictest::Pcm16Payload({1, 2, 3, 4}));

    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool ok;
        size_t samples;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, false, 0});
    cases.push_back({"header only", {good.begin(), good.begin() + 12}, false, 0});
    // Five of the eight data bytes remain, enough for two samples; the odd byte is dropped.
    cases.push_back({"cut in the data", {good.begin(), good.end() - 3}, true, 2});
    std::vector<unsigned char> huge = good;
    huge[40] = huge[41] = huge[42] = huge[43] = 0xFF; // data size far past the end
    cases.push_back({"data size past the end", huge, true, 4});
    std::vector<unsigned char> hugeFmt = good;
    // Offset 16 holds the format chunk's size. Nothing is left behind a chunk that claims to run
    // past the end, so no data can be found.
    hugeFmt[16] = hugeFmt[17] = hugeFmt[18] = hugeFmt[19] = 0xFF;
    cases.push_back({"format size past the end", hugeFmt, false, 0});
    cases.push_back({"8-bit", WavImage(1, 1, 48000, 8, {1, 2}), false, 0});
    cases.push_back({"no channels", WavImage(1, 0, 48000, 16, {1, 2}), false, 0});
    cases.push_back({"rate 0", WavImage(1, 1, 0, 16, {1, 2}), false, 0});
    std::vector<unsigned char> noData(good.begin(), good.begin() + 36);
    cases.push_back({"no data chunk", noData, false, 0});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<short> out;
        std::string error;
        EXPECT_EQ(DecodeWavToMicFormat(c.bytes, out, error), c.ok);
        EXPECT_EQ(out.size(), c.samples);
        // The error text must be set exactly when the call fails, so a success with a leftover
        // message fails here as well.
        EXPECT_EQ(error.empty(), c.ok);
    }
}

// Floats past full scale are clipped and non-finite ones are silence, also where channels are
// summed and where another rate is blended between neighbours.
TEST(WavSamplesTest, ExtremeAndNonFiniteFloatsStayInRange)
{
    // Two of these added as floats overflow to infinity, which would turn into silence; the stereo
    // case expects full scale instead.
    const float huge = 3e38f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        unsigned channels;
        std::vector<float> frames;
        std::vector<short> at48k; // the decoded samples at 48 kHz
    } cases[] = {
        {"mono extremes", 1, {huge, -huge, inf, -inf, nan}, {32767, -32768, 0, 0, 0}},
        {"stereo sums past the float range", 2, {huge, huge, -huge, -huge, huge, -huge}, {32767, -32768, 0}},
        {"stereo with a non-finite channel", 2, {nan, 0.5f, inf, -huge}, {8192, -16384}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<short> out;
        std::string error;
        const std::vector<unsigned char> payload = mictest::Float32Payload(c.frames);
        ASSERT_TRUE(DecodeWavToMicFormat(WavImage(3, c.channels, 48000, 32, payload), out, error)) << error;
        EXPECT_EQ(out, c.at48k);

        // Resampled, every sample lies between its clipped neighbours.
        ASSERT_TRUE(DecodeWavToMicFormat(WavImage(3, c.channels, 44100, 32, payload), out, error)) << error;
        for (size_t i = 0; i < out.size(); ++i)
        {
            // The source sample at or before output i, held at the last one: i = 2 falls at 1.84,
            // between samples 1 and 2. The limits below are computed as int, so adding 1 to 32767
            // doesn't wrap.
            const size_t source = std::min(i * 44100 / 48000, c.at48k.size() - 1);
            const size_t next = std::min(source + 1, c.at48k.size() - 1);
            EXPECT_GE(out[i], std::min(c.at48k[source], c.at48k[next]) - 1) << i;
            EXPECT_LE(out[i], std::max(c.at48k[source], c.at48k[next]) + 1) << i;
        }
    }
}

TEST(WavSamplesTest, MissingFileIsAnError)
{
    std::vector<short> out;
    std::string error;
    EXPECT_FALSE(LoadWavAsMicSamples("/nonexistent/voice.wav", out, error));
    EXPECT_FALSE(error.empty());
}
}
}
