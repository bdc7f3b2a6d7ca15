/*
 * Puts the console's asynchronous flash memory calls in front of the shared NandService. Each
 * asynchronous function gets its result from the service and passes it to Finish, which queues it
 * for the callback. Output arguments are written during the call itself, but the caller learns
 * only in its callback whether they hold anything.
 */
#include "host/nand/Nand.h"

#include <cstring>

// The file work is done when the call is made; its completion reaches the callback at the next delivery, on the
// main thread, as the save library expects of an asynchronous call.

long NANDGetHomeDir(char* path)
{
    // The caller's buffer needs room for 30 bytes: 29 characters and the closing zero.
    std::strcpy(path, host::NandService::HomeDir());
    return NAND_RESULT_OK;
}

namespace
{
long Finish(long result, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    // Failures travel only through the callback; the return value just says the call was taken.
    // After a planned power cut Complete drops the result and the callback never runs.
    host::Nand().Complete(cb, block, result);
    return NAND_RESULT_OK;
}
}

long NANDChangeDirAsync(const char* path, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().ChangeDir(path), cb, block);
}

long NANDGetStatusAsync(const char* name, NANDStatus* status, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    long result = host::Nand().GetStatus(name);
    // On a failure the caller's status stays as it was.
    if (result == NAND_RESULT_OK)
        *status = NANDStatus{0, 0, 0, 0x34};
    return Finish(result, cb, block);
}

long NANDCheckAsync(uint32_t blocks, uint32_t inodes, uint32_t* answer, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().Check(blocks, inodes, answer), cb, block);
}

long NANDCreateDirAsync(const char* path, uint8_t, uint8_t, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().CreateDir(path), cb, block);
}

long NANDCreateAsync(const char* name, uint8_t, uint8_t, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().Create(name), cb, block);
}

long NANDOpenAsync(const char* name, NANDFileInfo* info, uint8_t mode, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    // The handle is written only when the open succeeds; later reads, writes and the close find
    // the file by it.
    return Finish(host::Nand().Open(name, mode, &info->handle), cb, block);
}

long NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDAsyncCallback cb,
                    NANDCommandBlock* block)
{
    // A result above zero is the number of bytes taken.
    return Finish(host::Nand().Write(info->handle, buffer, length), cb, block);
}

long NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().Read(info->handle, buffer, length), cb, block);
}

long NANDCloseAsync(NANDFileInfo* info, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().Close(info->handle), cb, block);
}

long NANDDeleteAsync(const char* name, NANDAsyncCallback cb, NANDCommandBlock* block)
{
    return Finish(host::Nand().Delete(name), cb, block);
}

// A call made from inside a callback completes at the next delivery, since the queue is emptied
// before the callbacks run.
void NANDDeliverCompletions() { host::Nand().DeliverCompletions(); }
