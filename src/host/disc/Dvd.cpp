/*
 * Lays the drive calls over the host disc service: a path becomes an entry number, the number goes
 * into a file record, and a running read is a request number in that record's command block. A
 * read's callback runs from DVDGetCommandBlockStatus, so a caller that never polls never hears of
 * the end. DVDInit starts the service that the other calls use.
 */
#include "host/disc/Dvd.h"

#include "base/vantoPrintf.h"
#include "host/disc/Disc.h"
#include "host/settings/Settings.h"

#include <cstring>
#include <mutex>

namespace
{
// Makes the check and the start one step, so two threads in DVDInit cannot both start a disc.
std::mutex s_initMutex;
}

void DVDInit()
{
    std::lock_guard<std::mutex> lock(s_initMutex);
    if (host::DiscStarted())
        return;
    // Faults asked for in the settings need the drive that plays them.
    std::vector<host::DiscFault> faults;
    const std::string& text = host::Settings().discFaults;
    if (!host::ParseDiscFaults(text, &faults))
        vantoPrintf("TRILLO_DISC_FAULTS '%s' not understood; no faults played\n", text.c_str());
    host::StartDisc(std::make_unique<host::DiscService>(faults.empty() ? host::DiscService::Form::kReal
                                                                       : host::DiscService::Form::kTest));
    for (const host::DiscFault& fault : faults)
        host::Disc().InjectFault(fault);
}

int32_t DVDConvertPathToEntrynum(const char* path) { return path ? host::Disc().FindEntry(path) : -1; }

bool DVDOpen(const char* path, DVDFileInfo* fileInfo)
{
    int32_t entry = DVDConvertPathToEntrynum(path);
    uint32_t length = 0;
    if (entry < 0 || !host::Disc().EntryLength(entry, &length))
        return false;
    // Zero in cb.request means no read is running, so a freshly opened file polls as ready.
    memset(fileInfo, 0, sizeof(*fileInfo));
    fileInfo->entryNum = entry;
    fileInfo->length = length;
    return true;
}

bool DVDClose(DVDFileInfo* fileInfo)
{
    // A read cut off here never reports: with the request at 0, a later poll returns before it
    // reaches the callback.
    if (fileInfo->cb.request)
        host::Disc().CancelRead(fileInfo->cb.request);
    fileInfo->cb.request = 0;
    return true;
}

bool DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* dest, int32_t length, int32_t offset, DVDCallback callback, int32_t)
{
    // Tested before the casts, which would turn -1 into 4294967295.
    if (length < 0 || offset < 0)
        return false;
    fileInfo->callback = callback;
    fileInfo->cb.request =
        host::Disc().StartRead(fileInfo->entryNum, dest, static_cast<uint32_t>(length), static_cast<uint32_t>(offset));
    return fileInfo->cb.request != 0;
}

int32_t DVDGetCommandBlockStatus(const DVDCommandBlock* block)
{
    if (!block->request)
        return host::kDiscReady;
    int32_t transferred = 0;
    int32_t status = host::Disc().PollRead(block->request, &transferred);
    if (status != host::kDiscReady)
        return status;
    // The command block leads its file record, so the completion can be handed the file.
    DVDFileInfo* fileInfo = reinterpret_cast<DVDFileInfo*>(const_cast<DVDCommandBlock*>(block));
    // Cleared before the callback, which may start the next read on this same file; clearing
    // afterwards would lose that read's number.
    fileInfo->cb.request = 0;
    if (fileInfo->callback)
        fileInfo->callback(transferred, fileInfo);
    return host::kDiscReady;
}

int32_t DVDGetDriveStatus() { return host::Disc().DriveStatus(); }

bool DVDSeekPrio(DVDFileInfo* fileInfo, int32_t offset, int32_t)
{
    // An offset equal to the length is accepted: the very end of the file.
    return offset >= 0 && static_cast<uint32_t>(offset) <= fileInfo->length;
}

void DVDCheckDiskAsync(void* block, void (*callback)(int result, void* block))
{
    DVDInit();
    callback(host::Disc().DiscPresent() ? 1 : 0, block);
}
