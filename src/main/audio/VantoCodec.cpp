/*
 * Builds a 16-bit mono WAVE image inside a buffer the caller supplies. AddHeader writes the fixed
 * fields and remembers where the sizes and samples go, StartEncode rewinds for a new recording,
 * encode appends down-sampled samples, and EndEncode fills in the sizes. One header serves many
 * recordings, since StartEncode moves only the write position. That position, m_placeInBuffer,
 * counts sample bytes and leaves out the header and padding.
 */
#include "main/audio/VantoCodec.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

#include <cstring>

namespace Audio
{
namespace
{
unsigned char* put_4char(unsigned char* p, const char* text)
{
    if (std::strlen(text) != 4)
        return p;
    std::memcpy(p, text, 4);
    return p + 4;
}

unsigned char* put_little_short(unsigned char* p, unsigned int value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    return p + 2;
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
unsigned char* put_little_long(unsigned char* p, unsigned int value)
{
    p = put_little_short(p, value & 0xFFFF);
    return put_little_short(p, value >> 16);
}

const float kGroupWeights[4] = {1.0f, 2.0f, 2.0f, 1.0f};
}

// bitRate is used as bits per sample: 16 gives 2 bytes and a full scale of 32767. The constructor
// also takes 8, but encode asserts 2 bytes.
VantoCodec::VantoCodec(unsigned int endSampleRate, unsigned long SongSize, int bitRate)
    : m_endSampleRate(endSampleRate), m_byteSize(bitRate / 8), m_bufferSize(SongSize)
{
    if (m_byteSize == 2)
        m_bitSize = 32767;
    else if (m_byteSize == 1)
        m_bitSize = 127;
    else
        VANTO_ASSERT_MSG(false, "false");
}

// Keeps pointers into the caller's buffer, which must therefore stay in place while the codec is
// in use.
bool VantoCodec::AddHeader(unsigned char* p)
{
    if (m_bufferSize < 48)
        return false;
    const unsigned int bytesPerSample = static_cast<unsigned int>(m_byteSize);
    p = put_4char(p, "RIFF");
    m_pPointerToTotalSize = p;
    p += 4;
    p = put_4char(p, "WAVE");
    p = put_4char(p, "fmt ");
    p = put_little_long(p, 16);
    p = put_little_short(p, 1);
    p = put_little_short(p, m_NumberOfChannels);
    p = put_little_long(p, m_endSampleRate);
    // Bytes per second: 2 bytes at 12000 Hz on one channel make 24000.
    p = put_little_long(p, bytesPerSample * m_endSampleRate * m_NumberOfChannels);
    p = put_little_short(p, m_NumberOfChannels * bytesPerSample);
    p = put_little_short(p, bytesPerSample * 8);
    p = put_4char(p, "data");
    m_pPointerToDataSize = p;
    p += 4;
    // These leading 16 bytes are not written by the codec; they are silent because Recorder zeroes
    // the buffer first.
    m_pPointerToStartData = p + kPadding;
    m_headerSize = kHeaderSize;
    return true;
}

void VantoCodec::StartEncode(int rate)
{
    m_placeInBuffer = 0;
    // Whole input samples per output sample: 48000 over 12000 gives 4. An input rate below the
    // output rate gives 0, and encode then writes nothing.
    m_downSampleRange = static_cast<unsigned int>(rate) / m_endSampleRate;
    vantoPrintf("Start Encode: %d %d %f\n\n", rate, m_downSampleRange,
                static_cast<double>(static_cast<float>(rate) / static_cast<float>(m_endSampleRate)));
}

float VantoCodec::AvergeSample(int index, const float* samples, int count) const
{
    if (m_downSampleRange == 1)
        return samples[index];
    VANTO_ASSERT_MSG(m_downSampleRange >= 1 && m_downSampleRange <= 4, "m_downSampleRange <= 4");
    float sum = 0.0f;
    float divide = 0.0f;
    // A group cut short by the block's end is divided by only the weights it used. A full group of
    // 0.1, 0.2, 0.3 and 0.4 sums to 1.5 over 6, giving 0.25.
    for (unsigned int j = 0; j < m_downSampleRange && j < 4 && index + static_cast<int>(j) < count; ++j)
    {
        sum += kGroupWeights[j] * samples[index + static_cast<int>(j)];
        divide += kGroupWeights[j];
    }
    VANTO_ASSERT_MSG(divide > 0.0f, "divide > 0.0f");
    return sum / divide;
}

void VantoCodec::encode(const float* samples, unsigned long count)
{
    if (!m_pPointerToStartData || m_downSampleRange == 0)
        return;
    // Room for the header and both paddings is held back, so samples that no longer fit are
    // dropped.
    for (unsigned long i = 0; i < count && m_placeInBuffer + 2 + kOverhead <= m_bufferSize; i += m_downSampleRange)
    {
        float v = AvergeSample(static_cast<int>(i), samples, static_cast<int>(count));
        VANTO_ASSERT_MSG(m_byteSize == 2, "m_byteSize == 2");
        // The cast truncates toward zero: -0.5 becomes -16383, stored as the bytes 01 C0.
        put_little_short(m_pPointerToStartData + m_placeInBuffer,
                         static_cast<unsigned int>(static_cast<int>(v * static_cast<float>(m_bitSize))) & 0xFFFF);
        m_placeInBuffer += 2;
    }
}

void VantoCodec::EndEncode()
{
    if (!m_pPointerToStartData)
        return;
    // A shorter song than the last would otherwise end on the previous voice.
    std::memset(m_pPointerToStartData + m_placeInBuffer, 0, kPadding);
    put_little_long(m_pPointerToDataSize, m_placeInBuffer + 2 * kPadding);
    // The RIFF size leaves out its own tag and size field, 8 bytes. One second at 12000 Hz is
    // 24000 sample bytes, so the data size is 24032, the image 24076 and this field 24068.
    put_little_long(m_pPointerToTotalSize, GetSize() - 8);
}

unsigned int VantoCodec::GetSize() const
{
    return m_placeInBuffer + static_cast<unsigned int>(m_headerSize) + 2 * kPadding;
}

unsigned int VantoCodec::GetRecordHeadPosition() const
{
    return m_placeInBuffer / static_cast<unsigned int>(m_byteSize);
}

// A refused position leaves the head where it was. Moving back erases nothing; later samples
// overwrite what is there.
void VantoCodec::SetRecordHeadPosition(unsigned int samples, bool fill)
{
    unsigned long bytes = static_cast<unsigned long>(samples) * static_cast<unsigned long>(m_byteSize);
    if (bytes + kOverhead > m_bufferSize)
    {
        vantoPrintf("Overflowed buffer.  This may not be a good thing\n");
        return;
    }
    if (fill && bytes > m_placeInBuffer && m_pPointerToStartData)
        std::memset(m_pPointerToStartData + m_placeInBuffer, 0, bytes - m_placeInBuffer);
    m_placeInBuffer = static_cast<unsigned int>(bytes);
}
}
