/*
 * Turns a whole WAV held in memory into the microphones' sample format in one pass.
 * LoadWavAsMicSamples reads the file into a byte vector and hands it to DecodeWavToMicFormat,
 * which walks the chunks, checks the format and converts frame by frame through FrameValue and
 * ToShort. The samples are read straight from the caller's bytes, which must therefore stay
 * unchanged during the call.
 */
#include "host/mic/WavSamples.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
uint32_t ReadLe32(const unsigned char* p)
{
    // Each byte is widened before it is shifted, so a top byte of 0x80 or more does not overflow a
    // signed int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadLe16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

struct WavFormat
{
    unsigned formatTag = 0;
    unsigned channels = 0;
    unsigned sampleRate = 0;
    unsigned bitsPerSample = 0;
};

const unsigned kFormatPcm = 1;
const unsigned kFormatFloat = 3;
const unsigned kFormatExtensible = 0xFFFE;

// Averages the channels into one value from -1 to 1: a 16-bit stereo frame of 16384 and 0 gives
// (0.5 + 0) / 2 = 0.25. The format must have passed the decoder's checks, since zero channels
// would divide by zero and a width other than 16 is taken as a 32-bit float.
float FrameValue(const unsigned char* frame, const WavFormat& fmt)
{
    float sum = 0.0f;
    for (unsigned c = 0; c < fmt.channels; ++c)
    {
        if (fmt.bitsPerSample == 16)
        {
            sum += float(int16_t(ReadLe16(frame + 2 * c))) / 32768.0f;
        }
        else
        {
            uint32_t bits = ReadLe32(frame + 4 * c);
            float v;
            // Copying the bits avoids reading a float through a byte pointer, which the aliasing
            // rules forbid and which could be misaligned.
            std::memcpy(&v, &bits, sizeof v);
            // Out-of-range floats are clipped as a converter would; non-finite ones are silence.
            // Either way the channel sum and the resampler's blend stay finite.
            if (!std::isfinite(v))
                v = 0.0f;
            sum += std::fmax(-1.0f, std::fmin(1.0f, v));
        }
    }
    return sum / float(fmt.channels);
}

short ToShort(float v)
{
    if (!std::isfinite(v))
        return 0;
    // Dividing by 32768 and multiplying again is exact for a 16-bit value, so mono PCM already at
    // the microphones' rate comes out unchanged.
    float scaled = std::round(v * 32768.0f);
    if (scaled > 32767.0f)
        return 32767;
    if (scaled < -32768.0f)
        return -32768;
    return short(scaled);
}
}

bool DecodeWavToMicFormat(const std::vector<unsigned char>& file, std::vector<short>& out, std::string& error)
{
    // Emptied first, so a refused file leaves no samples of an earlier decode behind.
    out.clear();
    const size_t size = file.size();
    if (size < 12 || std::memcmp(&file[0], "RIFF", 4) != 0 || std::memcmp(&file[8], "WAVE", 4) != 0)
    {
        error = "not a RIFF/WAVE file";
        return false;
    }

    WavFormat fmt;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= size)
    {
        const unsigned char* chunk = &file[pos];
        const size_t chunkSize = ReadLe32(chunk + 4);
        const size_t body = pos + 8;
        // A truncated last chunk is read as far as the file goes.
        const size_t available = size - body < chunkSize ? size - body : chunkSize;
        // A format chunk shorter than 16 bytes is passed over like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16)
        {
            fmt.formatTag = ReadLe16(chunk + 8);
            fmt.channels = ReadLe16(chunk + 10);
            fmt.sampleRate = ReadLe32(chunk + 12);
            fmt.bitsPerSample = ReadLe16(chunk + 22);
            if (fmt.formatTag == kFormatExtensible && available >= 26)
            {
                // Offsets here count from the chunk's header: 32 is 8 bytes of header plus 24 of
                // body.
                fmt.formatTag = ReadLe16(chunk + 32);
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            // The pointer is set even when the chunk is empty, so a valid file without samples
            // succeeds with an empty result.
            data = chunk + 8;
            dataBytes = available;
            break;
        }
        // A chunk that claims more than the file holds has to be the last; stopping here keeps pos
        // inside the file.
        if (chunkSize > size - body)
            break;
        pos = body + chunkSize + (chunkSize & 1);
    }

    if (!haveFormat)
    {
        error = "no format chunk";
        return false;
    }
    const bool pcm16 = fmt.formatTag == kFormatPcm && fmt.bitsPerSample == 16;
    const bool float32 = fmt.formatTag == kFormatFloat && fmt.bitsPerSample == 32;
    if (!pcm16 && !float32)
    {
        error = "only 16-bit PCM and 32-bit float samples are read";
        return false;
    }
    // These limits also bound the resampling: one source frame gives at most 48 samples, at 1000
    // Hz, and 384000 Hz takes 8 frames for each sample.
    if (fmt.channels == 0 || fmt.channels > 16 || fmt.sampleRate < 1000 || fmt.sampleRate > 384000)
    {
        error = "unusable channel count or sample rate";
        return false;
    }
    if (!data)
    {
        error = "no data chunk";
        return false;
    }

    const size_t frameBytes = size_t(fmt.channels) * fmt.bitsPerSample / 8;
    const size_t frames = dataBytes / frameBytes;
    if (fmt.sampleRate == kMicSampleRate)
    {
        out.resize(frames);
        for (size_t i = 0; i < frames; ++i)
        {
            out[i] = ToShort(FrameValue(data + i * frameBytes, fmt));
        }
        return true;
    }

    // Linear interpolation is plenty for test voices and pitch work.
    const double step = double(fmt.sampleRate) / kMicSampleRate;
    // At 36 kHz the step is 0.75, so 300 frames become 400 samples. Sample 1 then lies at 0.75:
    // between frame values 0 and 0.4 it becomes 0.3.
    const size_t outFrames = size_t(double(frames) / step);
    out.resize(outFrames);
    for (size_t i = 0; i < outFrames; ++i)
    {
        const double srcPos = i * step;
        const size_t i0 = size_t(srcPos);
        const size_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
        const float frac = float(srcPos - double(i0));
        const float a = FrameValue(data + i0 * frameBytes, fmt);
        const float b = FrameValue(data + i1 * frameBytes, fmt);
        out[i] = ToShort(a + (b - a) * frac);
    }
    return true;
}

bool LoadWavAsMicSamples(const std::string& path, std::vector<short>& out, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
    {
        error = "cannot open file";
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t got;
    // fread answers 0 both at the end of the file and on an error, so the loop's end alone does
    // not show that the file is complete.
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // The error flag belongs to the stream and has to be taken before fclose.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError)
    {
        error = "read error";
        return false;
    }
    return DecodeWavToMicFormat(bytes, out, error);
}
}
