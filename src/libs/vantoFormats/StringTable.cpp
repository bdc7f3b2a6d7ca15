/*
 * Writes and reads string-table records; a reader walks an image by calling ReadRecord from
 * position 0 and moving past each text's NUL.
 */
#include "libs/vantoFormats/StringTable.h"

#include <cstring>

#include "libs/vantoFormats/Crc32.h"

namespace strtable
{

uint32_t IdOf(const char* label) { return Crc32StringA(label); }

void AppendRecord(std::string& out, uint32_t id, const std::string& text)
{
    for (size_t shift = 0; shift < 8 * kIdBytes; shift += 8)
        out += static_cast<char>((id >> shift) & 0xFFu);
    // A NUL inside the text would end the record early for ReadRecord, which stops at the first
    // one.
    out += text;
    out += '\0';
}

RecordRead ReadRecord(const char* image, size_t size, size_t pos, Record* record)
{
    // Testing pos first keeps the unsigned size - pos from wrapping round.
    if (pos > size || size - pos < kSmallestRecord)
        return RecordRead::kNoRoom;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(image + pos);
    record->id = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    record->textOffset = pos + kIdBytes;
    const void* end = std::memchr(image + record->textOffset, '\0', size - record->textOffset);
    if (end == nullptr)
        return RecordRead::kUnfinished;
    record->textLength = size_t(static_cast<const char*>(end) - (image + record->textOffset));
    return RecordRead::kWhole;
}

} // namespace strtable
