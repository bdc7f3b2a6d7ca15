/*
 * Runs a file copy as a chain of asynchronous requests, with all its state in g_Copy.
 * IssueCopyStep sends the request for the current step, and its completion in OnCopyStep either
 * repeats the step, moves to the next one or goes to Fail. The source is read and closed before
 * the other file is created, so one file record serves both. The chain ends in Finish, which
 * reports through the caller's callback.
 */
#include "libs/vantoMC/MCFileCopy.h"

#include <cstring>
#include <vector>

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/nand/Nand.h"

namespace vantoMC
{
namespace
{
constexpr uint8_t kFilePermission = 0x34;

enum CopyStep
{
    kOpeningSource,
    kReadingSource,
    kClosingSource,
    kCreatingCopy,
    kOpeningCopy,
    kWritingCopy,
    kClosingCopy,
    kClosingFailedCopy, // the copy is dropped, never committed
};

// Requests are handed pointers to the file record, the command block and the buffer, so these must
// stay in place until the completion arrives. Starting a second copy before then would overwrite
// them.
struct Copy
{
    char from[64];
    char to[64];
    CopyStep step;
    bool failed;
    uint32_t bytes; // read from the source
    std::vector<uint8_t> data;
    NANDFileInfo file;
    NANDCommandBlock block;
    CopyDone done;
};
Copy g_Copy;

void OnCopyStep(long result, NANDCommandBlock*);

// This checks only that a request was accepted; how it went arrives later in OnCopyStep.
void Issue(long ret) { VANTO_ASSERT(ret == NAND_RESULT_OK); }

// Everything a request needs is taken from g_Copy, so calling this again without changing the step
// repeats the same request.
void IssueCopyStep()
{
    switch (g_Copy.step)
    {
    case kOpeningSource:
        Issue(NANDOpenAsync(g_Copy.from, &g_Copy.file, NAND_ACCESS_READ, OnCopyStep, &g_Copy.block));
        break;
    case kReadingSource:
        Issue(NANDReadAsync(&g_Copy.file, g_Copy.data.data(), static_cast<uint32_t>(g_Copy.data.size()), OnCopyStep,
                            &g_Copy.block));
        break;
    case kCreatingCopy:
        Issue(NANDCreateAsync(g_Copy.to, kFilePermission, 0, OnCopyStep, &g_Copy.block));
        break;
    case kOpeningCopy:
        Issue(NANDOpenAsync(g_Copy.to, &g_Copy.file, NAND_ACCESS_WRITE, OnCopyStep, &g_Copy.block));
        break;
    case kWritingCopy:
        Issue(NANDWriteAsync(&g_Copy.file, g_Copy.data.data(), g_Copy.bytes, OnCopyStep, &g_Copy.block));
        break;
    case kClosingSource:
    case kClosingCopy:
    case kClosingFailedCopy:
        Issue(NANDCloseAsync(&g_Copy.file, OnCopyStep, &g_Copy.block));
        break;
    }
}

void Finish(bool copied)
{
    if (!copied)
        vantoPrintf("vantoMC: \"%s\" could not be copied to \"%s\"\n", g_Copy.from, g_Copy.to);
    // The callback comes last and g_Copy is not used after it returns, so the message above still
    // has this copy's names.
    g_Copy.done(copied);
}

// A step that failed: an open file is closed first (a copy being written is then dropped).
void Fail()
{
    g_Copy.failed = true;
    switch (g_Copy.step)
    {
    case kReadingSource:
        g_Copy.step = kClosingSource;
        return IssueCopyStep();
    case kWritingCopy:
        g_Copy.step = kClosingFailedCopy;
        return IssueCopyStep();
    default:
        return Finish(false);
    }
}

void OnCopyStep(long result, NANDCommandBlock*)
{
    // A busy or out-of-room answer is no failure: the step is unchanged and its request goes out
    // again.
    if (result == NAND_RESULT_BUSY || result == NAND_RESULT_ALLOC_FAILED)
        return IssueCopyStep();
    // These closes only tidy up after an earlier failure, so the copy is reported as failed
    // whatever the close returned.
    if (g_Copy.step == kClosingFailedCopy || (g_Copy.step == kClosingSource && g_Copy.failed))
        return Finish(false);
    // A copy made before is written over.
    const bool ok = result >= 0 || (g_Copy.step == kCreatingCopy && result == NAND_RESULT_EXISTS);
    if (!ok)
        return Fail();
    switch (g_Copy.step)
    {
    case kOpeningSource:
        g_Copy.step = kReadingSource;
        break;
    case kReadingSource:
        // The buffer has room for more than the largest file: a read that fills it was cut off.
        if (static_cast<size_t>(result) >= g_Copy.data.size())
            return Fail();
        g_Copy.bytes = static_cast<uint32_t>(result);
        g_Copy.step = kClosingSource;
        break;
    case kClosingSource:
        g_Copy.step = kCreatingCopy;
        break;
    case kCreatingCopy:
        g_Copy.step = kOpeningCopy;
        break;
    case kOpeningCopy:
        g_Copy.step = kWritingCopy;
        break;
    case kWritingCopy:
        // The step is still kWritingCopy here, which makes Fail close the file as a failed copy.
        if (static_cast<uint32_t>(result) != g_Copy.bytes)
            return Fail();
        g_Copy.step = kClosingCopy;
        break;
    case kClosingCopy:
        return Finish(true);
    case kClosingFailedCopy:
        break;
    }
    IssueCopyStep();
}
} // namespace

// The names are copied, cut to 63 characters, so the caller's strings need not outlive the call.
// The buffer is larger than maxBytes: 100 gives (100 + 32) rounded down to 128, and a read that
// returns all 128 is refused.
void CopyFile(const char* from, const char* to, int maxBytes, CopyDone done)
{
    std::strncpy(g_Copy.from, from, sizeof(g_Copy.from) - 1);
    g_Copy.from[sizeof(g_Copy.from) - 1] = '\0';
    std::strncpy(g_Copy.to, to, sizeof(g_Copy.to) - 1);
    g_Copy.to[sizeof(g_Copy.to) - 1] = '\0';
    // Reads go in whole 32-byte units, one more than the largest file fills.
    g_Copy.data.assign((static_cast<size_t>(maxBytes) + 32) & ~static_cast<size_t>(31), 0);
    g_Copy.step = kOpeningSource;
    g_Copy.failed = false;
    g_Copy.bytes = 0;
    g_Copy.done = done;
    IssueCopyStep();
}
} // namespace vantoMC
