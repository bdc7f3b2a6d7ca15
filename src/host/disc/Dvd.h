#pragma once

#include <cstdint>
#include <string>

// The disc drive calls, as the game makes them, over the host disc service. Paths are disc paths: case is ignored
// and nothing outside the disc root can be named.

struct DVDFileInfo;
typedef void (*DVDCallback)(int32_t result, DVDFileInfo* fileInfo);

struct DVDCommandBlock
{
    void* userData;   // for the caller's completion callback
    uint64_t request; // the running read, 0 when none
};

struct DVDFileInfo
{
    DVDCommandBlock cb; // first, so a file's command block leads to the file
    int32_t entryNum;
    uint32_t length;
    DVDCallback callback;
};

// Starts the drive (the host disc on TRILLO_DISC) unless tests already started one.
void DVDInit();
// -1 when the disc has no such file.
int32_t DVDConvertPathToEntrynum(const char* path);
bool DVDOpen(const char* path, DVDFileInfo* fileInfo);
bool DVDClose(DVDFileInfo* fileInfo);
// `callback` runs on the thread that polls the command block, when it first sees the read done.
bool DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* dest, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority);
int32_t DVDGetCommandBlockStatus(const DVDCommandBlock* block);
int32_t DVDGetDriveStatus();
// The host has no head to move: the offset only has to lie within the file.
bool DVDSeekPrio(DVDFileInfo* fileInfo, int32_t offset, int32_t priority);
// Answers at once, through the callback: 1 when a disc is in the drive, 0 when not.
void DVDCheckDiskAsync(void* block, void (*callback)(int result, void* block));
