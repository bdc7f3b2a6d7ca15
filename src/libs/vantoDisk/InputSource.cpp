/*
 * Splits a path at its first '|' into drive and file, and asks the registered callback which
 * source serves it. The callback must be registered before the first GetSourceFor. The remaining
 * helpers are shared by the sources: path form, skipping forward and status conversion.
 */
#include "libs/vantoDisk/InputSource.h"

#include "base/vantoAssert.h"

namespace vantoDisk
{
namespace
{

const char kDriveSeparator = '|';
SourceCallback g_driveCallback = nullptr;
PrintfFn g_printf = nullptr;

} // namespace

void RegisterInputSourceCallback(SourceCallback callback)
{
    VANTO_ASSERT(callback);
    g_driveCallback = callback;
}

// For "disc|a/b" the callback gets "disc" and "a/b".
InputSource& GetSourceFor(const std::string& path)
{
    VANTO_ASSERT(g_driveCallback);
    size_t bar = path.find(kDriveSeparator);
    if (bar == std::string::npos)
        return g_driveCallback(std::string(), path);
    return g_driveCallback(path.substr(0, bar), path.substr(bar + 1));
}

std::string GetFilePart(const std::string& path)
{
    size_t bar = path.find(kDriveSeparator);
    return bar == std::string::npos ? path : path.substr(bar + 1);
}

std::string FilenameFixup(const std::string& path) { return path.find('/') == 0 ? path : "/" + path; }

// Skips by reading, so it works at offsets a source's Seek may refuse. 2500 bytes go as 1024, 1024
// and 452.
void ReadAndDiscard(InputSource& source, unsigned bytes)
{
    char scratch[1024];
    unsigned total = 0;
    while (total < bytes)
    {
        unsigned want = bytes - total < sizeof(scratch) ? bytes - total : unsigned(sizeof(scratch));
        unsigned got = source.Read(scratch, want);
        total += got;
        VANTO_ASSERT(total <= bytes);
        if (got == 0)
            break; // end of file: nothing more will come
    }
}

// Unlisted statuses count as no error, among them 0 and 1, which the disc Read treats as healthy.
eIOError WiiToVantoDiskErrorConv(int32_t status)
{
    switch (status)
    {
    case -1:
        return kIOError_Fatal;
    case 2:
    case 4:
        return kIOError_TrayOpen;
    case 6:
        return kIOError_WrongDisc;
    case 11:
        return kIOError_Retry;
    default:
        return kIOError_None;
    }
}

void SetPrintf(PrintfFn fn) { g_printf = fn; }
PrintfFn GetPrintf() { return g_printf; }

} // namespace vantoDisk
