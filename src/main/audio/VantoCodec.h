#pragma once

namespace Audio
{
// Writes microphone samples into an in-memory WAVE image: mono, down-sampled by a weighted average. The image
// keeps 16 zero bytes before and after the samples inside its data chunk.
class VantoCodec
{
public:
    static constexpr int kHeaderSize = 44;
    // Bytes kept around the samples inside the data chunk, counted in both size fields.
    static constexpr int kPadding = 16;
    // Everything in the image that is not a sample.
    static constexpr int kOverhead = kHeaderSize + 2 * kPadding;

    VantoCodec(unsigned int endSampleRate, unsigned long SongSize, int bitRate);

    // False (nothing written) when the buffer cannot hold the header.
    bool AddHeader(unsigned char* p);
    void StartEncode(int rate);
    void encode(const float* samples, unsigned long count);
    float AvergeSample(int index, const float* samples, int count) const;
    // Writes both size fields; the image is complete from here on.
    void EndEncode();
    unsigned int GetSize() const;
    unsigned int GetRecordHeadPosition() const;
    // Moves the head (in samples), zero-filling a forward gap when asked; a head past the buffer is refused.
    void SetRecordHeadPosition(unsigned int samples, bool fill);

private:
    unsigned int m_placeInBuffer = 0;
    unsigned int m_endSampleRate;
    unsigned int m_downSampleRange = 1;
    int m_bitSize = 0;
    int m_byteSize;
    unsigned long m_bufferSize;
    int m_headerSize = 0;
    unsigned int m_NumberOfChannels = 1;
    unsigned char* m_pPointerToTotalSize = nullptr;
    unsigned char* m_pPointerToDataSize = nullptr;
    unsigned char* m_pPointerToStartData = nullptr;
};
}
