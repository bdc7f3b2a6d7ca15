/*
 * Turns float audio into 16-bit PCM and writes it straight to a file behind a fixed 44-byte
 * header. Open lays down the header, Write appends each block after the data bytes counted so far,
 * and WriteSizes goes back to patch the two size fields. Writes carry explicit offsets, so
 * patching the header does not disturb where the next block goes. Close patches the sizes once
 * more before it gives up the descriptor.
 */
#include "host/audio/WaveFileWriter.h"

#include "base/vantoPrintf.h"
#include "host/audio/AudioVoice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace host
{
namespace
{
constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kBytesPerFrame = kAudioChannels * 2;
constexpr uint64_t kSizesEveryBytes = kAudioSampleRate / 10 * kBytesPerFrame;
// A RIFF size field cannot count further; the sound goes on being written, the sizes stay at their limit.
constexpr uint64_t kLargestData = 0xFFFFFFFFull - (kHeaderBytes - 8);

void Put16(unsigned char* at, uint32_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void Put32(unsigned char* at, uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

// Goes on after short writes and interrupted calls until all the bytes are out. A result of 0
// counts as failure, so the loop cannot spin.
bool WriteAll(int fd, const unsigned char* bytes, size_t count, off_t at)
{
    while (count > 0)
    {
        const ssize_t done = pwrite(fd, bytes, count, at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<size_t>(done);
        at += done;
    }
    return true;
}
}

bool WaveFileWriter::Open(const std::string& path)
{
    Close();
    m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0)
    {
        vantoPrintf("Sound output file '%s' cannot be written: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // The size fields at offsets 4 and 40 stay zero here; WriteSizes fills them in.
    unsigned char header[kHeaderBytes] = {};
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1); // PCM
    Put16(header + 22, kAudioChannels);
    Put32(header + 24, kAudioSampleRate);
    Put32(header + 28, kAudioSampleRate * kBytesPerFrame);
    Put16(header + 32, kBytesPerFrame);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    m_dataBytes = 0;
    m_bytesAtLastSizes = 0;
    if (!WriteAll(m_fd, header, sizeof header, 0))
    {
        vantoPrintf("Sound output file '%s' cannot be written\n", path.c_str());
        Close();
        return false;
    }
    WriteSizes();
    return true;
}

void WaveFileWriter::Close()
{
    if (m_fd < 0)
        return;
    WriteSizes();
    close(m_fd);
    m_fd = -1;
}

void WaveFileWriter::Write(const float* interleaved, size_t frames)
{
    if (m_fd < 0 || frames == 0)
        return;
    std::vector<unsigned char> pcm(frames * kBytesPerFrame);
    for (size_t i = 0; i < frames * kAudioChannels; ++i)
    {
        const float sample = std::clamp(interleaved[i], -1.0f, 1.0f);
        // Full scale is 32767 both ways, so -1.0 becomes -32767; 0.5 gives 16383.5, which rounds
        // to 16384 and is stored as the bytes 00 40.
        Put16(&pcm[i * 2], static_cast<uint32_t>(static_cast<int16_t>(std::lround(sample * 32767.0f))) & 0xFFFF);
    }
    if (!WriteAll(m_fd, pcm.data(), pcm.size(), static_cast<off_t>(kHeaderBytes + m_dataBytes)))
    {
        vantoPrintf("Sound output file: writing failed; nothing more is written\n");
        Close();
        return;
    }
    // Counted only once the whole block is written, so a failed block stays out of the sizes that
    // Close writes.
    m_dataBytes += pcm.size();
    if (m_dataBytes - m_bytesAtLastSizes >= kSizesEveryBytes)
        WriteSizes();
}

void WaveFileWriter::WriteSizes()
{
    const auto data = static_cast<uint32_t>(std::min(m_dataBytes, kLargestData));
    unsigned char riff[4], chunk[4];
    // The RIFF size leaves out its own first 8 bytes: 400 bytes of sound give 436 here and 400 in
    // the data chunk.
    Put32(riff, data + kHeaderBytes - 8);
    Put32(chunk, data);
    WriteAll(m_fd, riff, 4, 4);
    WriteAll(m_fd, chunk, 4, 40);
    m_bytesAtLastSizes = m_dataBytes;
}
}
