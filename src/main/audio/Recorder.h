#pragma once

namespace Audio
{
class VantoCodec;

// Records the singers of a song into an in-memory WAVE image (mono, 16-bit, 12000 Hz) that the voice replay
// plays straight from the buffer. The buffer is taken from asset memory once and reused by every song.
class Recorder
{
public:
    static constexpr unsigned long kDataBufferSize = 0x700000;

    // The program's recorder, made on first use (start-up makes it, so its buffer sits below every water mark).
    static Recorder* Get();
    // Tests stand their own recorder in for the program's while they run (null ends that).
    static void StandInForTests(Recorder* recorder);

    // Tests make their own; the program uses Get().
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The size is fixed whatever is asked; non-positive arguments make no buffer.
    void SetDataBuffers(int bitsPerSecond, int LengthInSeconds);
    int StartRecord(int sampleRate);
    void UpdateBuffer(const float* data, unsigned long length);
    float GetRecordedSeconds() const;
    // Zero-fills a forward gap, so a capture stall is heard as silence in step with the video.
    void SetRecordedSeconds(float seconds);
    void EndRecord();
    int GetDataLength() const;

    unsigned long m_DataBufferSize = kDataBufferSize;
    unsigned char* m_dataBuffer = nullptr;
    unsigned int m_BufferPos = 0;
    int m_SampleRate = 0;
    unsigned int m_recodedSampleRate = 12000;

private:
    VantoCodec* m_Encoder = nullptr;
};
}
