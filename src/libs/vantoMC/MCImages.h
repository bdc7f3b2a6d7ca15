#pragma once

#include <cstdint>
#include <vector>

// Whole images of a data file beside it (the save before the last, a damaged file kept), read and written through
// the flash memory's own requests. The memory commits a written file only when it is closed after whole writes, so
// a write cut off leaves what the name held before. One request at a time, with its own request block; `done`
// comes from the memory's completion.
namespace vantoMC
{
enum ImageResult
{
    kImageDone,
    kImageNotWhole, // read: missing, unreadable, larger than any image, or not the data with its checksum
    kImageFailed,   // write or delete refused; what the name held before is still there
};
using ImageDone = void (*)(ImageResult result);
using FoundDone = void (*)(bool exists);

// Reads the whole file `name` into `bytes`. With `dataSize` above 0 it must be that many bytes and their checksum.
void ReadImage(const char* name, int dataSize, std::vector<uint8_t>* bytes, ImageDone done);
// Writes `bytes` as the file `name`; with `keepExisting`, a file already under the name is left as it is.
void WriteImage(const char* name, const std::vector<uint8_t>* bytes, bool keepExisting, ImageDone done);
// Deletes the file `name`; one that is not there counts as deleted.
void DropImage(const char* name, ImageDone done);
// Whether the file `name` is there; one the memory cannot tell of counts as missing.
void FindImage(const char* name, FoundDone found);
} // namespace vantoMC
