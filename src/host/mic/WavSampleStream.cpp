/*
 * Serves a WAV's samples one at a time as 16-bit mono at the microphones' rate, converting each
 * when it is asked for. At maps an output index to one or two source frames, Frame makes sure a
 * frame's bytes are in the window, and FillWindow loads the window from the file when they are
 * not. There is one window for all reads, so a pointer from Frame holds only until the next call
 * of Frame.
 */
#include "host/mic/WavSampleStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/vantoPrintf.h"
#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
float FrameValue(const unsigned char* frame, const WavLayout& layout)
{
    float sum = 0.0f;
    for (unsigned c = 0; c < layout.channels; ++c)
    {
        if (!layout.isFloat)
        {
            // The cast to int16_t brings back the sign: 0x8000 becomes -32768 and so -1.0.
            sum += float(int16_t(ReadLe16(frame + 2 * c))) / 32768.0f;
        }
        else
        {
            const uint32_t bits = ReadLe32(frame + 4 * c);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            // Out-of-range floats are clipped as a converter would; non-finite ones are silence.
            // Either way the channel sum and the resampler's blend stay finite.
            if (!std::isfinite(v))
                v = 0.0f;
            sum += std::fmax(-1.0f, std::fmin(1.0f, v));
        }
    }
    return sum / float(layout.channels);
}

short ToShort(float v)
{
    if (!std::isfinite(v))
        return 0;
    float scaled = std::round(v * 32768.0f);
    // Full scale 1.0 gives 32768, one more than a short holds, so the limits are applied before
    // the cast.
    if (scaled > 32767.0f)
        return 32767;
    if (scaled < -32768.0f)
        return -32768;
    return short(scaled);
}
}

std::unique_ptr<WavSampleStream> WavSampleStream::Open(std::unique_ptr<codec::ByteSource> file, std::string& error,
                                                       size_t windowBytes)
{
    WavLayout layout;
    if (!ReadWavLayout(*file, layout, error))
        return nullptr;
    return std::unique_ptr<WavSampleStream>(new WavSampleStream(std::move(file), layout, windowBytes));
}

std::unique_ptr<WavSampleStream> WavSampleStream::OpenFile(const std::string& path, std::string& error)
{
    std::unique_ptr<codec::ByteSource> file = codec::OpenLocalFileSource(path);
    if (!file)
    {
        error = "cannot open file";
        return nullptr;
    }
    return Open(std::move(file), error);
}

// The window holds at least one frame, even when windowBytes is smaller than a frame, so Frame can
// always return a whole one.
WavSampleStream::WavSampleStream(std::unique_ptr<codec::ByteSource> file, const WavLayout& layout, size_t windowBytes)
    : m_file(std::move(file)), m_layout(layout), m_step(double(layout.sampleRate) / kMicSampleRate),
      m_windowCapacity(std::max<size_t>(1, windowBytes / layout.FrameBytes()))
{
    // A 24 kHz file has a step of 0.5, so 1000 frames become 2000 samples.
    m_length = layout.sampleRate == kMicSampleRate ? layout.frames : size_t(double(layout.frames) / m_step);
}

short WavSampleStream::At(size_t index)
{
    if (m_layout.sampleRate == kMicSampleRate)
        return ToShort(FrameValue(Frame(index), m_layout));

    // Linear interpolation is plenty for test voices and pitch work.
    const double srcPos = index * m_step;
    // With a step of 0.5, sample 3 lies at 1.5, halfway between frames 1 and 2. The last frame has
    // no successor and is blended with itself.
    const size_t i0 = size_t(srcPos);
    const size_t i1 = i0 + 1 < m_layout.frames ? i0 + 1 : i0;
    const float frac = float(srcPos - double(i0));
    // The first value is worked out before the second frame is fetched, because that fetch may
    // refill the window and overwrite the first frame's bytes.
    const float a = FrameValue(Frame(i0), m_layout);
    const float b = FrameValue(Frame(i1), m_layout);
    return ToShort(a + (b - a) * frac);
}

const unsigned char* WavSampleStream::Frame(size_t frame)
{
    if (frame < m_windowFirst || frame >= m_windowFirst + m_windowFrames)
        FillWindow(frame);
    return &m_window[(frame - m_windowFirst) * m_layout.FrameBytes()];
}

void WavSampleStream::FillWindow(size_t first)
{
    const size_t frameBytes = m_layout.FrameBytes();
    m_windowFirst = first;
    // The window shrinks near the end of the data. `first` must be below the frame count, or the
    // subtraction wraps.
    m_windowFrames = std::min(m_windowCapacity, m_layout.frames - first);
    m_window.resize(m_windowFrames * frameBytes);
    const size_t done =
        m_file->ReadAll(m_layout.dataOffset + uint64_t(first) * frameBytes, m_window.data(), m_window.size());
    if (done == m_window.size())
        return;
    // Like a device delivering zeros; the window is read again once the reads move past it.
    std::fill(m_window.begin() + std::ptrdiff_t(done), m_window.end(), 0);
    if (!m_reportedFailure)
    {
        vantoPrintf("WAV microphone: the file could not be read; silence where it fails\n");
        m_reportedFailure = true;
    }
}
}
