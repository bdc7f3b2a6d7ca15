#pragma once
// Language string tables (.bin): records one after the other, each a text's id as four little-endian bytes, then
// the text and its NUL. Ids are the name hash of the text's label. The string-table writer and the game's language
// reader share this file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace strtable
{

constexpr char kTableExtension[] = ".bin";
constexpr size_t kIdBytes = 4;
// An id and an empty text's NUL: anything shorter is a record cut short.
constexpr size_t kSmallestRecord = kIdBytes + 1;
// The id that stands for "no label"; no text may have it.
constexpr uint32_t kNoLabel = 0xFFFFFFFFu;

// The id of a label (the name hash).
uint32_t IdOf(const char* label);

void AppendRecord(std::string& out, uint32_t id, const std::string& text);

struct Record
{
    uint32_t id = 0;
    size_t textOffset = 0; // from the start of the image
    size_t textLength = 0; // without the NUL
};

enum class RecordRead
{
    kWhole,
    kNoRoom,     // fewer bytes left than the smallest record
    kUnfinished, // the text has no NUL before the image ends
};

// Reads the record at `pos` of an image of `size` bytes without reading outside it. The next record begins at
// record.textOffset + record.textLength + 1.
RecordRead ReadRecord(const char* image, size_t size, size_t pos, Record* record);

} // namespace strtable
