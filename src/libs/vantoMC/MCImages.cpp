/*
 * Reads, writes, deletes and looks for whole files through one shared job, g_Job. The public
 * functions fill in what their kind of request needs and call Start; from then on OnStep handles
 * each completion and picks the next step, which Next issues. Reads grow the caller's vector chunk
 * by chunk and are checked once the file is closed. A job ends through the caller's callback, and
 * g_Job is not touched after it, so the callback may start the next job.
 */
#include "libs/vantoMC/MCImages.h"

#include <cstring>

#include "base/vantoAssert.h"
#include "host/nand/Nand.h"
#include "libs/vantoMC/MCChecksum.h"

namespace vantoMC
{
namespace
{
constexpr uint8_t kFilePermission = 0x34;
constexpr int kChecksumSize = 4;
// Reads go in whole 32-byte units; one read takes a whole profile and its checksum.
constexpr uint32_t kReadChunk = (0x40000 + kChecksumSize + 31) & ~31u;
// A file past this is nothing the game wrote (a few profiles' worth): it is never held in memory to be copied.
constexpr size_t kMaxImageBytes = 64 * NAND_BLOCK_SIZE;

enum Step
{
    kOpeningToRead,
    kReading,
    kClosingRead,
    kCheckingName,
    kCreating,
    kOpeningToWrite,
    kWriting,
    kClosingWrite,
    kDeleting,
    kFinding,
};

// The name is copied in, but readInto and writeFrom point at the caller's vectors, which must stay
// alive and unchanged until the result is reported.
struct Job
{
    char name[64];
    Step step;
    int dataSize;
    bool failed; // a read or write went wrong; the file open is closed before the result
    std::vector<uint8_t>* readInto;
    const std::vector<uint8_t>* writeFrom;
    NANDFileInfo file;
    NANDStatus status;
    NANDCommandBlock block;
    ImageDone done;
    FoundDone found;
};
Job g_Job;

void OnStep(long result, NANDCommandBlock*);

void Issue(long ret) { VANTO_ASSERT(ret == NAND_RESULT_OK); }

void IssueStep()
{
    switch (g_Job.step)
    {
    case kOpeningToRead:
        return Issue(NANDOpenAsync(g_Job.name, &g_Job.file, NAND_ACCESS_READ, OnStep, &g_Job.block));
    case kReading:
    {
        std::vector<uint8_t>& bytes = *g_Job.readInto;
        // The vector is grown before the request goes out, and the address is taken after the
        // resize because growing may move the bytes. OnStep trims the part that was not filled.
        const size_t had = bytes.size();
        bytes.resize(had + kReadChunk);
        return Issue(NANDReadAsync(&g_Job.file, bytes.data() + had, kReadChunk, OnStep, &g_Job.block));
    }
    case kCheckingName:
    case kFinding:
        return Issue(NANDGetStatusAsync(g_Job.name, &g_Job.status, OnStep, &g_Job.block));
    case kCreating:
        return Issue(NANDCreateAsync(g_Job.name, kFilePermission, 0, OnStep, &g_Job.block));
    case kOpeningToWrite:
        return Issue(NANDOpenAsync(g_Job.name, &g_Job.file, NAND_ACCESS_WRITE, OnStep, &g_Job.block));
    case kWriting:
        return Issue(NANDWriteAsync(&g_Job.file, g_Job.writeFrom->data(),
                                    static_cast<uint32_t>(g_Job.writeFrom->size()), OnStep, &g_Job.block));
    case kClosingRead:
    case kClosingWrite:
        return Issue(NANDCloseAsync(&g_Job.file, OnStep, &g_Job.block));
    case kDeleting:
        return Issue(NANDDeleteAsync(g_Job.name, OnStep, &g_Job.block));
    }
}

bool IsWhole(const std::vector<uint8_t>& bytes, int dataSize)
{
    // The size must match exactly: 100 data bytes need a file of 104, with the checksum at offsets
    // 100 to 103. Testing this first also keeps the checksum reads inside the vector.
    if (bytes.size() != static_cast<size_t>(dataSize) + kChecksumSize)
        return false;
    return CalcCRC32(bytes.data(), dataSize) == StoredCRC32(bytes.data() + dataSize);
}

// The first request is issued here, so the fields particular to a read, write or find must be set
// before this call.
void Start(const char* name, Step step, ImageDone done)
{
    std::strncpy(g_Job.name, name, sizeof(g_Job.name) - 1);
    g_Job.name[sizeof(g_Job.name) - 1] = '\0';
    g_Job.step = step;
    g_Job.failed = false;
    g_Job.done = done;
    IssueStep();
}

void Finish(ImageResult result) { g_Job.done(result); }

void Next(Step step)
{
    g_Job.step = step;
    IssueStep();
}

void OnStep(long result, NANDCommandBlock*)
{
    if (result == NAND_RESULT_BUSY || result == NAND_RESULT_ALLOC_FAILED)
    {
        // A read asked again starts where the refused one would have.
        if (g_Job.step == kReading)
            g_Job.readInto->resize(g_Job.readInto->size() - kReadChunk);
        return IssueStep();
    }
    switch (g_Job.step)
    {
    case kOpeningToRead:
        if (result != NAND_RESULT_OK)
            return Finish(kImageNotWhole);
        // Clearing waits until the open has succeeded, so a file that cannot be opened leaves the
        // caller's bytes as they were.
        g_Job.readInto->clear();
        return Next(kReading);
    case kReading:
    {
        std::vector<uint8_t>& bytes = *g_Job.readInto;
        // The last chunk is cut to what really arrived. A full read of 262176 bytes followed by
        // one of 100 leaves 262276 bytes, and the short read ends the loop; an error adds nothing.
        bytes.resize(bytes.size() - kReadChunk + (result > 0 ? static_cast<size_t>(result) : 0));
        g_Job.failed = result < 0 || bytes.size() > kMaxImageBytes;
        // A full read may have more behind it.
        return Next(!g_Job.failed && result == static_cast<long>(kReadChunk) ? kReading : kClosingRead);
    }
    case kClosingRead:
        // The close's own result is not looked at, since the bytes are already in memory. With a
        // dataSize of 0 the checksum is not tested, which lets a damaged file be read as it is.
        return Finish(g_Job.failed || (g_Job.dataSize > 0 && !IsWhole(*g_Job.readInto, g_Job.dataSize)) ? kImageNotWhole
                                                                                                        : kImageDone);
    case kCheckingName:
        // A file found under the name ends the job as done with nothing written. Only a clear
        // "does not exist" leads on to creating it; other answers fail, so an existing file is not
        // overwritten by mistake.
        if (result == NAND_RESULT_OK)
            return Finish(kImageDone);
        return result == NAND_RESULT_NOEXISTS ? Next(kCreating) : Finish(kImageFailed);
    case kCreating:
        // A file already there is accepted at this step and written over, as happens when the
        // caller did not ask to keep it.
        return result == NAND_RESULT_OK || result == NAND_RESULT_EXISTS ? Next(kOpeningToWrite) : Finish(kImageFailed);
    case kOpeningToWrite:
        return result == NAND_RESULT_OK ? Next(kWriting) : Finish(kImageFailed);
    case kWriting:
        // A write that failed or stored less leaves the file unfit to commit: closing it drops it.
        g_Job.failed = result != static_cast<long>(g_Job.writeFrom->size());
        return Next(kClosingWrite);
    case kClosingWrite:
        // A successful close does not make up for an earlier bad write, so both are needed for a
        // good result.
        return Finish(g_Job.failed || result < 0 ? kImageFailed : kImageDone);
    case kDeleting:
        return Finish(result == NAND_RESULT_OK || result == NAND_RESULT_NOEXISTS ? kImageDone : kImageFailed);
    case kFinding:
        return g_Job.found(result == NAND_RESULT_OK);
    }
}
} // namespace

void ReadImage(const char* name, int dataSize, std::vector<uint8_t>* bytes, ImageDone done)
{
    g_Job.dataSize = dataSize;
    g_Job.readInto = bytes;
    Start(name, kOpeningToRead, done);
}

void WriteImage(const char* name, const std::vector<uint8_t>* bytes, bool keepExisting, ImageDone done)
{
    g_Job.writeFrom = bytes;
    // Without keepExisting the status check is skipped and the job starts at creating.
    Start(name, keepExisting ? kCheckingName : kCreating, done);
}

void DropImage(const char* name, ImageDone done) { Start(name, kDeleting, done); }

void FindImage(const char* name, FoundDone found)
{
    g_Job.found = found;
    // No ImageDone is needed, because the finding step answers through found and never reaches
    // Finish.
    Start(name, kFinding, nullptr);
}
} // namespace vantoMC
