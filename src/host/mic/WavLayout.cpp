/*
 * Walks the chunks of a RIFF/WAVE file through a ByteSource and works out how its samples are
 * stored and where they lie, without reading a sample. The walk gathers the format fields and the
 * data chunk's position; the checks after it accept or refuse the file as a whole. The layout's
 * format fields are filled in only once those checks have passed, so a caller may use the layout
 * only when the answer is true.
 */
#include "host/mic/WavLayout.h"

#include <algorithm>
#include <cstring>

namespace host
{
namespace
{
const unsigned kFormatPcm = 1;
const unsigned kFormatFloat = 3;
const unsigned kFormatExtensible = 0xFFFE;
// The format chunk's fields up to the extensible format's sub-format tag.
const size_t kFormatBytesRead = 26;

struct FormatChunk
{
    unsigned formatTag = 0;
    unsigned channels = 0;
    unsigned sampleRate = 0;
    unsigned bitsPerSample = 0;
};

FormatChunk ParseFormat(const unsigned char* body, size_t available)
{
    FormatChunk fmt;
    fmt.formatTag = ReadLe16(body);
    fmt.channels = ReadLe16(body + 2);
    fmt.sampleRate = ReadLe32(body + 4);
    fmt.bitsPerSample = ReadLe16(body + 14);
    // The caller grants at least 16 bytes; the sub-format tag at offset 24 needs 26. A shorter
    // extensible chunk keeps the tag 0xFFFE and is refused later as an unsupported format.
    if (fmt.formatTag == kFormatExtensible && available >= kFormatBytesRead)
        fmt.formatTag = ReadLe16(body + 24);
    return fmt;
}
}

bool ReadWavLayout(codec::ByteSource& file, WavLayout& layout, std::string& error)
{
    const uint64_t size = file.Size();
    unsigned char header[12];
    if (size < sizeof header || file.ReadAll(0, header, sizeof header) != sizeof header)
    {
        error = size < sizeof header ? "not a RIFF/WAVE file" : "read error";
        return false;
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF/WAVE file";
        return false;
    }

    FormatChunk fmt;
    bool haveFormat = false;
    bool haveData = false;
    uint64_t dataBytes = 0;
    uint64_t pos = 12;
    // A chunk starts with eight bytes of id and size, so a shorter rest is ignored. The condition
    // also keeps size - body from wrapping below.
    while (pos + 8 <= size)
    {
        unsigned char chunk[8];
        if (file.ReadAll(pos, chunk, sizeof chunk) != sizeof chunk)
        {
            error = "read error";
            return false;
        }
        const uint64_t chunkSize = ReadLe32(chunk + 4);
        const uint64_t body = pos + 8;
        // A truncated last chunk is read as far as the file goes.
        const uint64_t available = std::min(size - body, chunkSize);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16)
        {
            unsigned char fields[kFormatBytesRead];
            const size_t fieldBytes = size_t(std::min<uint64_t>(available, kFormatBytesRead));
            if (file.ReadAll(body, fields, fieldBytes) != fieldBytes)
            {
                error = "read error";
                return false;
            }
            fmt = ParseFormat(fields, fieldBytes);
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            layout.dataOffset = body;
            dataBytes = available;
            haveData = true;
            // The walk ends at the first data chunk, so the format chunk has to come before it.
            break;
        }
        if (chunkSize > size - body)
            break;
        // Chunks are padded to an even length: a chunk of 5 bytes moves pos on by 8 + 5 + 1 = 14.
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
    if (fmt.channels == 0 || fmt.channels > 16 || fmt.sampleRate < 1000 || fmt.sampleRate > 384000)
    {
        error = "unusable channel count or sample rate";
        return false;
    }
    if (!haveData)
    {
        error = "no data chunk";
        return false;
    }
    layout.isFloat = float32;
    layout.channels = fmt.channels;
    layout.sampleRate = fmt.sampleRate;
    // FrameBytes uses the fields set just above, and the channel check keeps it from being zero.
    // Ten bytes of 16-bit stereo give 10 / 4 = 2 frames; the odd two bytes are dropped.
    layout.frames = size_t(dataBytes / layout.FrameBytes());
    return true;
}
}
