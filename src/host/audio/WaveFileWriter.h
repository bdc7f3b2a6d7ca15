#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host
{
// Writes interleaved stereo at the output rate into a 16-bit WAVE file as it comes. The sizes in the header are
// brought up to date every tenth of a second of sound, and nothing waits in a buffer, so a program that ends
// abruptly leaves a file that plays to within that much of its end.
class WaveFileWriter
{
public:
    // False (with a log line) when the file cannot be made.
    bool Open(const std::string& path);
    void Close();
    ~WaveFileWriter() { Close(); }

    void Write(const float* interleaved, size_t frames);
    bool IsOpen() const { return m_fd >= 0; }

private:
    void WriteSizes();

    int m_fd = -1;
    uint64_t m_dataBytes = 0;
    uint64_t m_bytesAtLastSizes = 0;
};
}
