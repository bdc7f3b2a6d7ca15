/*
 * Checks how a WAV file becomes 48 kHz mono 16-bit microphone samples when it is read through a
 * window of limited size. Most tests build file images in memory, open them through Stream and
 * compare the result of At with literal samples or with the expected error text. Decode uses one
 * window for the whole file, and its output is the reference that small windows, a looping
 * WavFedInput and a file on disk must match. FailingBytes stands in for the byte source where
 * reads have to fail on demand.
 */
#include "host/mic/WavSampleStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "host/mic/MicTestWav.h"
#include "host/mic/WavFedInput.h"
#include "support/host/TestHost.h"

namespace host
{
namespace
{
using mictest::PutLe;
using mictest::WavImage;
using Bytes = std::vector<unsigned char>;

// Returns null and fills error when the image is refused; otherwise the stream works on its own
// copy of the bytes, made through the temporary string.
std::unique_ptr<WavSampleStream> Stream(const Bytes& file, std::string& error,
                                        size_t windowBytes = WavSampleStream::kWindowBytes)
{
    return WavSampleStream::Open(codec::MemoryByteSource(std::string(file.begin(), file.end())), error, windowBytes);
}

// Asks for the samples strictly in rising order, so a stream with a small window moves forward
// through the file and never has to go back.
std::vector<short> AllSamples(MicSampleSource& samples)
{
    std::vector<short> out(samples.Length());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = samples.At(i);
    return out;
}

// The whole file converted at once: one window holds all of it.
bool Decode(const Bytes& file, std::vector<short>& out, std::string& error)
{
    std::unique_ptr<WavSampleStream> stream = Stream(file, error, std::numeric_limits<size_t>::max());
    // A refused file leaves out empty, not holding the samples of an earlier call, so the tests
    // can expect a count of 0 beside an error.
    out = stream ? AllSamples(*stream) : std::vector<short>();
    return stream != nullptr;
}

TEST(WavSampleStreamTest, MonoPcmAt48kPassesThrough)
{
    const std::vector<short> samples = {0, 1, -1, 32767, -32768, 1234};
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(Decode(WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(samples)), out, error)) << error;
    EXPECT_EQ(out, samples);
}

TEST(WavSampleStreamTest, ChannelsAreAveragedAndFloatsScaled)
{
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(Decode(WavImage(1, 2, 48000, 16, mictest::Pcm16Payload({1000, 3000, -200, 200})), out, error));
    // Each frame gives one sample, the mean of its channels: (1000 + 3000) / 2 = 2000 and (-200 +
    // 200) / 2 = 0.
    EXPECT_EQ(out, (std::vector<short>{2000, 0}));

    ASSERT_TRUE(Decode(WavImage(3, 1, 48000, 32, mictest::Float32Payload({0.5f, -1.0f, 2.0f})), out, error));
    // Full scale is 32768, so 0.5 becomes 16384 and -1.0 becomes -32768, while 2.0 would be 65536
    // and is clipped to 32767.
    EXPECT_EQ(out, (std::vector<short>{16384, -32768, 32767}));
}

TEST(WavSampleStreamTest, OtherRatesAreResampledKeepingPitch)
{
    const unsigned rate = 44100;
    std::vector<short> out;
    std::string error;
    ASSERT_TRUE(Decode(WavImage(1, 1, rate, 16, mictest::Pcm16Payload(mictest::Tone(1000.0, rate, rate))), out, error));
    // One second of input must stay one second: 44100 samples become about 48000, with two samples
    // of slack for rounding at the end.
    ASSERT_NEAR(double(out.size()), 48000.0, 2.0);
    std::vector<float> floats(out.begin(), out.end());
    for (float& f : floats)
        f /= 32768.0f;
    EXPECT_GT(mictest::ToneLevel(floats.data(), floats.size(), 1000.0, 48000), 0.4);
    // Samples passed on without resampling would raise the tone to 1000 * 48000 / 44100, about
    // 1088 Hz, so hardly any level may be found there.
    EXPECT_LT(mictest::ToneLevel(floats.data(), floats.size(), 1088.0, 48000), 0.05);
}

TEST(WavSampleStreamTest, DamagedFilesAreRefusedOrCut)
{
    // The image has a 44-byte header: the format chunk's size is at offset 16, the data chunk
    // starts at 36, its size is at 40 and the samples begin at 44. The edits below rely on these
    // offsets.
    const Bytes good = WavImage(1, 1, 48000, 16, mictest::Pcm16Payload({1, 2, 3, 4}));

    struct Case
    {
        const char* what;
        Bytes bytes;
        std::string error; // empty when the file is read
        size_t samples;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a RIFF/WAVE file", 0});
    cases.push_back({"header only", {good.begin(), good.begin() + 12}, "no format chunk", 0});
    // Four samples take 8 bytes; without the last 3 there are 5, which hold two whole samples and
    // an odd byte that is dropped.
    cases.push_back({"cut in the data", {good.begin(), good.end() - 3}, "", 2});
    Bytes huge = good;
    huge[40] = huge[41] = huge[42] = huge[43] = 0xFF; // data size far past the end
    cases.push_back({"data size past the end", huge, "", 4});
    Bytes hugeFmt = good;
    hugeFmt[16] = hugeFmt[17] = hugeFmt[18] = hugeFmt[19] = 0xFF;
    // The format fields are still read, but the chunk's claimed size swallows the rest of the
    // file, so the complaint is about the data chunk and not about the format.
    cases.push_back({"format size past the end", hugeFmt, "no data chunk", 0});
    const std::string onlyTheseFormats = "only 16-bit PCM and 32-bit float samples are read";
    cases.push_back({"8-bit", WavImage(1, 1, 48000, 8, {1, 2}), onlyTheseFormats, 0});
    cases.push_back({"16-bit float", WavImage(3, 1, 48000, 16, {1, 2}), onlyTheseFormats, 0});
    cases.push_back({"no channels", WavImage(1, 0, 48000, 16, {1, 2}), "unusable channel count or sample rate", 0});
    cases.push_back({"rate 0", WavImage(1, 1, 0, 16, {1, 2}), "unusable channel count or sample rate", 0});
    cases.push_back({"no data chunk", {good.begin(), good.begin() + 36}, "no data chunk", 0});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<short> out;
        std::string error;
        EXPECT_EQ(Decode(c.bytes, out, error), c.error.empty());
        EXPECT_EQ(out.size(), c.samples);
        // Compared for accepted files too, so a file that is merely cut must leave the error text
        // empty.
        EXPECT_EQ(error, c.error);
    }
}

// Floats past full scale are clipped and non-finite ones are silence, also where channels are
// summed and where another rate is blended between neighbours.
TEST(WavSampleStreamTest, ExtremeAndNonFiniteFloatsStayInRange)
{
    // Close to the largest float, so adding two of these as floats gives infinity. The stereo case
    // would then come out as silence instead of full scale.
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
        const Bytes payload = mictest::Float32Payload(c.frames);
        ASSERT_TRUE(Decode(WavImage(3, c.channels, 48000, 32, payload), out, error)) << error;
        EXPECT_EQ(out, c.at48k);

        // Resampled, every sample lies between its clipped neighbours.
        ASSERT_TRUE(Decode(WavImage(3, c.channels, 44100, 32, payload), out, error)) << error;
        for (size_t i = 0; i < out.size(); ++i)
        {
            // Output sample i falls at i * 44100 / 48000 in the source, rounded down: i = 5 gives
            // 4.59, so it lies between samples 4 and 5. Both indexes stop at the last sample,
            // which has no right neighbour. The margin of 1 below allows for rounding.
            const size_t source = std::min(i * 44100 / 48000, c.at48k.size() - 1);
            const size_t next = std::min(source + 1, c.at48k.size() - 1);
            EXPECT_GE(out[i], std::min(c.at48k[source], c.at48k[next]) - 1) << i;
            EXPECT_LE(out[i], std::max(c.at48k[source], c.at48k[next]) + 1) << i;
        }
    }
}

// RIFF/WAVE files chunk by chunk, for layouts WavImage does not write.
void PutChunk(Bytes& out, const char* id, const Bytes& body)
{
    out.insert(out.end(), id, id + 4);
    // The size field leaves out the padding byte added below for odd bodies. RIFF chunks start at
    // even offsets, so a reader has to skip that byte without having been told of it.
    PutLe(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
}

Bytes Riff(const Bytes& chunks)
{
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes of the
    // RIFF tag and of the size itself.
    PutLe(out, uint32_t(4 + chunks.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// WAVE_FORMAT_EXTENSIBLE naming the sample format in its sub-format's first two bytes.
Bytes ExtensibleFormat(unsigned subFormat, unsigned channels, unsigned rate, unsigned bits)
{
    Bytes body;
    PutLe(body, 0xFFFE, 2);
    PutLe(body, channels, 2);
    PutLe(body, rate, 4);
    PutLe(body, rate * channels * bits / 8, 4);
    PutLe(body, channels * bits / 8, 2);
    PutLe(body, bits, 2);
    PutLe(body, 22, 2);   // extension size
    PutLe(body, bits, 2); // valid bits
    PutLe(body, 3, 4);    // speaker mask
    PutLe(body, subFormat, 2);
    // The fields above come to 26 bytes, so 14 filler bytes complete the 40. The file is accepted
    // only by a reader that goes by the sub-format's first two bytes and ignores the rest.
    body.resize(40, 0x11); // the rest of the sub-format's GUID
    return body;
}

// The fmt chunk WavImage writes.
Bytes PlainFormat(unsigned formatTag, unsigned channels, unsigned rate, unsigned bits)
{
    const Bytes image = WavImage(formatTag, channels, rate, bits, {});
    // Skips the 12-byte RIFF header and the chunk's 8-byte id and size, which leaves the 16 bytes
    // of format fields.
    return Bytes(image.begin() + 20, image.begin() + 36);
}

// `frames` frames of a tone that differs per channel.
Bytes TonePayload(bool isFloat, unsigned channels, unsigned rate, size_t frames)
{
    std::vector<short> interleaved(frames * channels);
    for (unsigned c = 0; c < channels; ++c)
    {
        // The channels get 300, 470 and 640 Hz, so a channel that is dropped, or a window refilled
        // out of step with the frames, changes the average.
        const std::vector<short> tone = mictest::Tone(300.0 + 170.0 * c, rate, frames, 9000.0 + 4000.0 * c);
        for (size_t i = 0; i < frames; ++i)
            interleaved[i * channels + c] = tone[i];
    }
    if (!isFloat)
        return mictest::Pcm16Payload(interleaved);
    std::vector<float> floats(interleaved.begin(), interleaved.end());
    for (float& f : floats)
        f /= 32768.0f;
    return mictest::Float32Payload(floats);
}

struct Layout
{
    const char* what;
    Bytes file;
};

std::vector<Layout> LayoutsToStream()
{
    const size_t frames = 70000; // a window and more of each layout but the short one
    std::vector<Layout> layouts;
    Bytes chunks;
    PutChunk(chunks, "fmt ", PlainFormat(1, 2, 44100, 16));
    PutChunk(chunks, "data", TonePayload(false, 2, 44100, frames));
    layouts.push_back({"stereo 16-bit at 44.1 kHz", Riff(chunks)});

    chunks.clear();
    PutChunk(chunks, "fmt ", PlainFormat(3, 1, 22050, 32));
    PutChunk(chunks, "data", TonePayload(true, 1, 22050, frames));
    layouts.push_back({"mono float at 22.05 kHz", Riff(chunks)});

    chunks.clear();
    PutChunk(chunks, "fmt ", ExtensibleFormat(3, 2, 32000, 32));
    PutChunk(chunks, "data", TonePayload(true, 2, 32000, frames));
    layouts.push_back({"extensible stereo float at 32 kHz", Riff(chunks)});

    chunks.clear();
    PutChunk(chunks, "fmt ", PlainFormat(1, 3, 48000, 16));
    PutChunk(chunks, "data", TonePayload(false, 3, 48000, frames));
    Bytes cut = Riff(chunks);
    // A frame here is 6 bytes, so one byte of the last frame remains and 69999 whole frames are
    // left. The sizes in the headers still claim the full length.
    cut.resize(cut.size() - 5); // mid-frame
    layouts.push_back({"three channels at 48 kHz, data chunk cut short", cut});

    chunks.clear();
    PutChunk(chunks, "fmt ", PlainFormat(1, 1, 11025, 16));
    // Three bytes of body and one of padding; a reader that skipped only three would look for the
    // data chunk one byte too early.
    PutChunk(chunks, "LIST", {'a', 'b', 'c'}); // odd size, padded
    PutChunk(chunks, "data", TonePayload(false, 1, 11025, frames));
    layouts.push_back({"odd-sized chunk before the data at 11.025 kHz", Riff(chunks)});

    layouts.push_back(
        {"shorter than a window", WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(mictest::Tone(440.0, 48000, 700)))});
    return layouts;
}

// Index of the first sample differing from the whole file played in a loop, or -1.
long long FirstDifference(const std::vector<short>& heard, const std::vector<short>& whole)
{
    // The caller must pass a whole that isn't empty, since its size is the divisor here; the
    // streaming test asserts this first.
    for (size_t i = 0; i < heard.size(); ++i)
    {
        if (heard[i] != whole[i % whole.size()])
            return (long long)i;
    }
    return -1;
}

// A looping fed microphone read in a capture device's chunk sizes, through windows from one frame up, hears the
// whole file's conversion sample for sample, across window refills and the loop's wrap.
TEST(WavSampleStreamTest, StreamedReadsHearTheWholeFileConverted)
{
    const unsigned long chunkSizes[] = {1, 441, 800, 4096};
    // One byte is less than any frame, and 1000 bytes is no whole number of 6-byte frames (166 and
    // 4 bytes over), so the window cannot be taken as a multiple of the frame size.
    const size_t windows[] = {1, 1000, WavSampleStream::kWindowBytes};
    for (const Layout& layout : LayoutsToStream())
    {
        SCOPED_TRACE(layout.what);
        std::vector<short> whole;
        std::string error;
        ASSERT_TRUE(Decode(layout.file, whole, error)) << error;
        ASSERT_FALSE(whole.empty());
        // A whole number of milliseconds of samples that runs on past the end.
        const long long total = ((long long)whole.size() + 5000) / 48 * 48 + 48;
        for (size_t windowBytes : windows)
        {
            for (unsigned long chunk : chunkSizes)
            {
                SCOPED_TRACE(testing::Message() << "window " << windowBytes << " bytes, reads of " << chunk);
                MicSpec spec;
                spec.loop = true;
                long long nowUs = 0;
                // Every combination opens a new stream, which the input takes over, so no run
                // starts with a window that an earlier one has filled.
                WavFedInput input(Stream(layout.file, error, windowBytes), spec, [&nowUs] { return nowUs; });
                ASSERT_TRUE(input.Open(1u << 30));
                // The clock stands at 0 while the input opens and then jumps, which makes all of
                // total due at once at 48 samples a millisecond. For the 700-sample file total is
                // 5700 / 48 * 48 + 48 = 5712, or 119 ms, and the file is played through eight
                // times and a bit.
                nowUs = total / 48 * 1000;
                std::vector<short> heard;
                std::vector<short> buffer(chunk);
                unsigned long got = 0;
                // The clock doesn't move any more, so the reads run dry once the due samples are
                // taken, and an empty read ends the loop. The last read may be shorter than chunk.
                while (input.Read(buffer.data(), chunk, got) && got > 0)
                    heard.insert(heard.end(), buffer.begin(), buffer.begin() + long(got));
                ASSERT_EQ((long long)heard.size(), total);
                EXPECT_EQ(FirstDifference(heard, whole), -1);
            }
        }
    }
}

TEST(WavSampleStreamTest, AFileOnDiskReadsLikeItsBytes)
{
    const Layout layout = LayoutsToStream()[0];
    const std::string path = std::string(testhost::ScratchDir()) + "/stream_stereo.wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(layout.file.data(), 1, layout.file.size(), f);
    std::fclose(f);

    std::string error;
    std::unique_ptr<WavSampleStream> fromDisk = WavSampleStream::OpenFile(path, error);
    ASSERT_TRUE(fromDisk) << error;
    std::vector<short> whole;
    ASSERT_TRUE(Decode(layout.file, whole, error));
    EXPECT_EQ(AllSamples(*fromDisk), whole);
    std::remove(path.c_str());

    EXPECT_FALSE(WavSampleStream::OpenFile("/nonexistent/voice.wav", error));
    EXPECT_EQ(error, "cannot open file");
}

// Bytes that fail to read from `failFrom` on while `failing` is set, as a file on a failing drive.
class FailingBytes : public codec::ByteSource
{
public:
    // Keeps a reference to the caller's flag, so a test can turn failure on and off after the
    // stream has taken the source. The flag must outlive the source.
    FailingBytes(const Bytes& bytes, uint64_t failFrom, const bool& failing)
        : m_bytes(bytes), m_failFrom(failFrom), m_failing(failing)
    {
    }
    uint64_t Size() const override { return m_bytes.size(); }

protected:
    int64_t Read(uint64_t offset, void* buffer, size_t size) override
    {
        // A read that touches even one byte from failFrom on fails as a whole, with no partial
        // result; one that ends exactly at failFrom succeeds.
        if (m_failing && offset + size > m_failFrom)
            return -1;
        // Shortens a read at the end of the bytes. The offset must not lie past the end, or the
        // unsigned subtraction would wrap.
        size = std::min<size_t>(size, m_bytes.size() - size_t(offset));
        std::copy(m_bytes.begin() + long(offset), m_bytes.begin() + long(offset + size),
                  static_cast<unsigned char*>(buffer));
        return int64_t(size);
    }

private:
    Bytes m_bytes;
    uint64_t m_failFrom;
    const bool& m_failing;
};

TEST(WavSampleStreamTest, FailedReadsAreSilenceReportedOnce)
{
    // Sample i holds i + 1, so none is 0 and silence cannot be mistaken for data.
    std::vector<short> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = short(i + 1);
    const Bytes file = WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(ramp));
    const size_t headerBytes = 44;
    bool failing = true;
    std::string error;
    EXPECT_FALSE(WavSampleStream::Open(std::unique_ptr<codec::ByteSource>(new FailingBytes(file, 0, failing)), error));
    EXPECT_EQ(error, "read error");

    failing = false;
    const size_t windowBytes = 200; // 100 samples
    // Reads fail from byte 244 on, just behind the first window of 100 samples, so opening the
    // stream and reading sample 0 still work.
    std::unique_ptr<WavSampleStream> stream = WavSampleStream::Open(
        std::unique_ptr<codec::ByteSource>(new FailingBytes(file, headerBytes + 2 * 100, failing)), error, windowBytes);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->At(0), 1);

    failing = true;
    testing::internal::CaptureStdout();
    std::vector<short> heard;
    // Samples 100 to 299 span two windows of 100, so more than one refill fails, yet a single line
    // may be logged.
    for (size_t i = 100; i < 300; ++i)
        heard.push_back(stream->At(i));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(heard, std::vector<short>(200, 0));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    failing = false; // the drive reads again: the next window, and the failed ones when read again
    EXPECT_EQ(stream->At(300), 301);
    // Sample 150 was heard as silence before; going back to it must read the file again and not
    // return the remembered zeros.
    EXPECT_EQ(stream->At(150), 151);
}
}
}
