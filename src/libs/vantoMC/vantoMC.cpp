#include "libs/vantoMC/vantoMC.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/nand/Nand.h"
#include "host/os/Console.h"
#include "libs/vantoMC/MCBanner.h"
#include "libs/vantoMC/MCChecksum.h"
#include "libs/vantoMC/MCFileCopy.h"

#include <cstring>

namespace vantoMC
{
namespace
{
constexpr float kMessageDelay = 2.0f;
constexpr int kSystemCorruptUpdates = 5;
constexpr int kChecksumSize = 4;
constexpr int kTailBufferSize = 36;
constexpr uint8_t kFilePermission = 0x34;

// Steps of writing one file; each names the request in flight.
enum SaveStep
{
    kSaveCreating = 0,
    kSaveOpening = 1,
    kSaveWritingData = 2,
    kSaveWritingChecksum = 3,
    kSaveClosing = 6,
    kSaveClosingFailed = 7, // closing a file the save could not finish
};

// Steps of reading one file.
enum LoadStep
{
    kLoadOpening = 1,
    kLoadReadingData = 4,
    kLoadReadingTail = 5,
    kLoadClosing = 6,
};

// Why a load is closing its file early.
enum LoadFault
{
    kLoadDamaged = 1,
    kLoadRefused = 2, // the host would not let us read it
};

// How a delayed step ends.
enum DelayKind
{
    kDelaySwitchState = 1,
    kDelayEndOp = 2,
};

struct StateData
{
    int data1;
    int data2;
    unsigned long data3;
    float timer;
    NANDStatus status;
    NANDFileInfo fileInfo;
    uint32_t checkAnswer;
    uint8_t buffer[kTailBufferSize];
    eMCError failure; // what a save that could not finish reports
};

MCOp g_Operation;
StateData g_StateData;
NANDCommandBlock g_CmdBlock;
NANDBanner g_Banner;
NANDBanner g_BannerOnDisk;
bool g_bInitialised = false;
MsgCallback g_MsgCallback = nullptr;
char g_EarlierCopyName[64];
int g_EarlierCopyBytes = 0;
bool g_EarlierCopyTaken = false;
void* g_pMsgCBParam = nullptr;

void NANDCallback(long result, NANDCommandBlock* block);

void Issue(long ret) { VANTO_ASSERT(ret == NAND_RESULT_OK); }

void MsgBox(eMCMsg msg, eMCMsg option1 = kMCMsg_None, eMCMsg option2 = kMCMsg_None, eMCMsg option3 = kMCMsg_None,
            int data = 0)
{
    VANTO_ASSERT(g_MsgCallback);
    if (!g_MsgCallback)
        return;
    MsgCallbackParams params;
    params.pUserParam = g_pMsgCBParam;
    params.msg = msg;
    params.msgData = data;
    params.options[0] = option1;
    params.options[1] = option2;
    params.options[2] = option3;
    params.resultCallback = MsgResultCallback;
    g_MsgCallback(params);
}

void EndMCOp(eMCError error, int data)
{
    MsgBox(kMCMsg_None);
    g_Operation.state = kMC_End;
    if (g_Operation.callback)
        g_Operation.callback(g_Operation.cbParam, error, data);
}

void SwitchStateDelayed(eMCState state)
{
    g_StateData.data2 = kDelaySwitchState;
    g_StateData.data3 = state;
    g_Operation.state = kMC_Delay;
}

void EndMCOpDelayed(eMCError error)
{
    g_StateData.data2 = kDelayEndOp;
    g_StateData.data3 = error;
    g_Operation.state = kMC_Delay;
}

MCFile& CurrentFile() { return g_Operation.filelist[g_StateData.data1]; }
bool HasChecksum(const MCFile& file) { return file.type != kMCFile_Banner; }

int BlocksFor(int bytes) { return (bytes + static_cast<int>(NAND_BLOCK_SIZE) - 1) / static_cast<int>(NAND_BLOCK_SIZE); }

// Room a save needs for what is not there yet: the folder, and each missing file with its checksum (the banner has
// none).
void SpaceNeeded(int* blocks, int* inodes)
{
    *inodes = g_Operation.bDirExists ? 0 : 1;
    *blocks = 0;
    for (int i = 0; i < g_Operation.nfiles; ++i)
    {
        const MCFile& file = g_Operation.filelist[i];
        if (file.bExists)
            continue;
        *inodes += 1;
        *blocks += BlocksFor(file.size + (HasChecksum(file) ? kChecksumSize : 0));
    }
}

void IssueSaveStep()
{
    MCFile& file = CurrentFile();
    switch (g_StateData.data2)
    {
    case kSaveCreating:
        Issue(NANDCreateAsync(file.name, kFilePermission, 0, NANDCallback, &g_CmdBlock));
        break;
    case kSaveOpening:
        Issue(NANDOpenAsync(file.name, &g_StateData.fileInfo, NAND_ACCESS_WRITE, NANDCallback, &g_CmdBlock));
        break;
    case kSaveWritingData:
        Issue(NANDWriteAsync(&g_StateData.fileInfo, file.pData, static_cast<uint32_t>(file.size), NANDCallback,
                             &g_CmdBlock));
        break;
    case kSaveWritingChecksum:
        Issue(NANDWriteAsync(&g_StateData.fileInfo, g_StateData.buffer, kChecksumSize, NANDCallback, &g_CmdBlock));
        break;
    case kSaveClosing:
    case kSaveClosingFailed:
        Issue(NANDCloseAsync(&g_StateData.fileInfo, NANDCallback, &g_CmdBlock));
        break;
    }
}

void StartSavingFile()
{
    g_StateData.data2 = CurrentFile().bExists ? kSaveOpening : kSaveCreating;
    IssueSaveStep();
}

void IssueLoadStep()
{
    MCFile& file = CurrentFile();
    uint32_t aligned = static_cast<uint32_t>(file.size) & ~31u;
    switch (g_StateData.data2)
    {
    case kLoadOpening:
        Issue(NANDOpenAsync(file.name, &g_StateData.fileInfo, NAND_ACCESS_READ, NANDCallback, &g_CmdBlock));
        break;
    case kLoadReadingData:
        Issue(NANDReadAsync(&g_StateData.fileInfo, file.pData, aligned, NANDCallback, &g_CmdBlock));
        break;
    case kLoadReadingTail:
        Issue(NANDReadAsync(&g_StateData.fileInfo, g_StateData.buffer, kTailBufferSize, NANDCallback, &g_CmdBlock));
        break;
    case kLoadClosing:
        Issue(NANDCloseAsync(&g_StateData.fileInfo, NANDCallback, &g_CmdBlock));
        break;
    }
}

void StartLoadingFile()
{
    VANTO_ASSERT(g_Operation.filelist[g_StateData.data1].bExists);
    g_StateData.data2 = kLoadOpening;
    IssueLoadStep();
}

int NextExistingFile(int from)
{
    for (int i = from; i < g_Operation.nfiles; ++i)
        if (g_Operation.filelist[i].bExists)
            return i;
    return -1;
}

void SwitchState(eMCState state);

void DeleteNextFile(int from)
{
    g_StateData.data1 = NextExistingFile(from);
    if (g_StateData.data1 < 0)
        SwitchStateDelayed(kMC_DeleteCompleted);
    else
        Issue(NANDDeleteAsync(CurrentFile().name, NANDCallback, &g_CmdBlock));
}

// Writing or deleting the files, once any earlier copy is kept; the state's message is up already.
void WriteOrDeleteFiles(eMCState state)
{
    g_Operation.state = state;
    g_StateData.data1 = 0;
    if (state == kMC_SaveFiles)
        StartSavingFile();
    else
        DeleteNextFile(0);
}

void OnEarlierCopy(bool copied)
{
    const eMCState next = static_cast<eMCState>(g_StateData.data3);
    if (!copied && next == kMC_DeleteFiles)
        return EndMCOpDelayed(kMCError_Failed);
    WriteOrDeleteFiles(next);
}

// The data file about to be written over or deleted goes to its earlier copy first; `next` is entered once it is
// there. False when there is nothing to copy (no copy asked for, no file yet, or copied already).
bool KeepEarlierCopyBefore(eMCState next)
{
    if (g_EarlierCopyName[0] == '\0' || g_EarlierCopyTaken)
        return false;
    for (int i = 0; i < g_Operation.nfiles; ++i)
    {
        const MCFile& file = g_Operation.filelist[i];
        if (file.type != kMCFile_Data || !file.bExists)
            continue;
        g_EarlierCopyTaken = true;
        g_StateData.data3 = next;
        g_Operation.state = kMC_KeepEarlierCopy;
        CopyFile(file.name, g_EarlierCopyName, g_EarlierCopyBytes, OnEarlierCopy);
        return true;
    }
    return false;
}

void SwitchState(eMCState state)
{
    g_StateData.timer = 0.0f;
    g_Operation.state = state;
    switch (state)
    {
    case kMC_ChangeDir:
        MsgBox(kMCMsg_Wii_Accessing);
        Issue(NANDChangeDirAsync(g_Operation.dir, NANDCallback, &g_CmdBlock));
        break;
    case kMC_Exists:
        MsgBox(kMCMsg_Wii_Accessing);
        g_StateData.data1 = 0;
        Issue(NANDGetStatusAsync(CurrentFile().name, &g_StateData.status, NANDCallback, &g_CmdBlock));
        break;
    case kMC_SystemCorrupt:
        MsgBox(kMCMsg_Wii_System_Corrupt);
        g_StateData.data1 = 0;
        if (g_Operation.callback)
            g_Operation.callback(g_Operation.cbParam, kMCError_SystemCorrupt, 0);
        break;
    case kMC_SaveCheckSpace:
    {
        MsgBox(kMCMsg_Wii_Accessing);
        int blocks, inodes;
        SpaceNeeded(&blocks, &inodes);
        g_StateData.data2 = blocks;
        g_StateData.data1 = inodes;
        Issue(NANDCheckAsync(static_cast<uint32_t>(blocks), static_cast<uint32_t>(inodes), &g_StateData.checkAnswer,
                             NANDCallback, &g_CmdBlock));
        break;
    }
    case kMC_SaveMakeDir:
        MsgBox(kMCMsg_Wii_Saving);
        Issue(NANDCreateDirAsync(g_Operation.dir, kFilePermission, 0, NANDCallback, &g_CmdBlock));
        break;
    case kMC_SaveNoSpace:
    {
        int units = (g_StateData.data2 + 7) / 8;
        MsgBox(units == 1 ? kMCMsg_Wii_NoSpaceSingular : kMCMsg_Wii_NoSpacePlural, kMCMsg_Continue_No_Save,
               kMCMsg_Wii_WiiMenu, kMCMsg_None, units);
        break;
    }
    case kMC_SaveNoINodes:
        MsgBox(kMCMsg_Wii_NoINodes, kMCMsg_Continue_No_Save, kMCMsg_Wii_WiiMenu);
        break;
    case kMC_SaveFatalSpace:
        // The player acknowledges it and the game goes on unsaved; without a button it would never end.
        MsgBox(kMCMsg_Wii_System_NoSpace, kMCMsg_OK);
        break;
    case kMC_SaveFiles:
        MsgBox(kMCMsg_Wii_Saving);
        if (!KeepEarlierCopyBefore(state))
            WriteOrDeleteFiles(state);
        break;
    case kMC_SaveCompleted:
        MsgBox(kMCMsg_Wii_Save_Completed, kMCMsg_OK);
        break;
    case kMC_LoadNoData:
        MsgBox(kMCMsg_Wii_Load_NoData, kMCMsg_OK);
        break;
    case kMC_LoadFiles:
        MsgBox(kMCMsg_Wii_Loading);
        g_StateData.data1 = 0;
        g_StateData.data3 = 0;
        StartLoadingFile();
        break;
    case kMC_LoadCorrupt:
        MsgBox(kMCMsg_Wii_Load_Corrupt, kMCMsg_Continue_No_Load_Or_Save, kMCMsg_Wii_DeleteFile);
        break;
    case kMC_LoadCompleted:
        MsgBox(kMCMsg_Wii_Load_Completed, kMCMsg_OK);
        break;
    case kMC_DeleteFiles:
        MsgBox(kMCMsg_Wii_Deleting);
        if (!KeepEarlierCopyBefore(state))
            WriteOrDeleteFiles(state);
        break;
    case kMC_DeleteCompleted:
        MsgBox(kMCMsg_Wii_Delete_Completed, kMCMsg_OK);
        break;
    default:
        VANTO_ASSERT_MSG(false, "SwitchState: not a state to enter");
        break;
    }
}

bool IsRetry(long result) { return result == NAND_RESULT_ALLOC_FAILED || result == NAND_RESULT_BUSY; }

void FailSave(eMCError error);
void FailLoad(LoadFault fault = kLoadDamaged);

// A result the state does not list: the release programs end the operation rather than wait for ever.
void Unexpected(long result)
{
    VANTO_ASSERT_MSG(result == NAND_RESULT_OK, "unexpected flash-memory result");
    vantoPrintf("vantoMC: unexpected result %ld in state %d\n", result, static_cast<int>(g_Operation.state));
    if (g_Operation.state == kMC_SaveFiles)
        FailSave(kMCError_Failed);
    else if (g_Operation.state == kMC_LoadFiles)
        FailLoad();
    else
        EndMCOpDelayed(kMCError_Failed);
}

void OnChangeDir(long result)
{
    if (result == NAND_RESULT_OK)
    {
        if (g_Operation.type == kMCOp_DirExists)
            EndMCOpDelayed(kMCError_None);
        else
        {
            g_Operation.bDirExists = true;
            SwitchStateDelayed(kMC_Exists);
        }
    }
    else if (result == NAND_RESULT_NOEXISTS)
    {
        if (g_Operation.type == kMCOp_Save)
            SwitchStateDelayed(kMC_SaveCheckSpace);
        else
            EndMCOpDelayed(kMCError_NoData);
    }
    else if (IsRetry(result))
        SwitchStateDelayed(kMC_ChangeDir);
    else
        Unexpected(result);
}

void OnExists(long result)
{
    if (result == NAND_RESULT_OK)
        CurrentFile().bExists = true;
    else if (result == NAND_RESULT_NOEXISTS)
    {
        if (g_Operation.type == kMCOp_Exists)
            return EndMCOp(kMCError_NoData, 0);
        if (g_Operation.type == kMCOp_Load)
            return SwitchState(kMC_LoadNoData);
    }
    else if (result == NAND_RESULT_CORRUPT)
        return SwitchState(kMC_SystemCorrupt);
    else if (IsRetry(result))
    {
        Issue(NANDGetStatusAsync(CurrentFile().name, &g_StateData.status, NANDCallback, &g_CmdBlock));
        return;
    }
    else
        return Unexpected(result);

    if (++g_StateData.data1 < g_Operation.nfiles)
    {
        Issue(NANDGetStatusAsync(CurrentFile().name, &g_StateData.status, NANDCallback, &g_CmdBlock));
        return;
    }
    switch (g_Operation.type)
    {
    case kMCOp_Save:
        SwitchState(kMC_SaveCheckSpace);
        break;
    case kMCOp_Exists:
        EndMCOp(kMCError_None, 0);
        break;
    case kMCOp_Load:
        SwitchState(kMC_LoadFiles);
        break;
    case kMCOp_Delete:
        SwitchState(kMC_DeleteFiles);
        break;
    default:
        Unexpected(result);
        break;
    }
}

void OnSaveCheckSpace(long result)
{
    if (result == NAND_RESULT_OK)
    {
        if (g_StateData.checkAnswer & NAND_CHECK_SYS_NOSPACE)
            SwitchState(kMC_SaveNoSpace);
        else if (g_StateData.checkAnswer & NAND_CHECK_SYS_NOINODE)
            SwitchState(kMC_SaveNoINodes);
        else
            SwitchState(g_Operation.bDirExists ? kMC_SaveFiles : kMC_SaveMakeDir);
    }
    else if (IsRetry(result))
        SwitchState(kMC_SaveCheckSpace);
    else
        Unexpected(result);
}

void OnSaveMakeDir(long result)
{
    if (result == NAND_RESULT_OK)
        SwitchState(kMC_SaveFiles);
    else if (result == NAND_RESULT_MAXFILES)
    {
        g_StateData.failure = kMCError_NoSpace;
        SwitchStateDelayed(kMC_SaveFatalSpace);
    }
    else if (IsRetry(result))
        SwitchState(kMC_SaveMakeDir);
    else
        Unexpected(result);
}

void FinishFailedSave()
{
    if (g_StateData.failure == kMCError_NoSpace)
        return SwitchStateDelayed(kMC_SaveFatalSpace);
    EndMCOpDelayed(g_StateData.failure);
}

// A save that cannot go on closes the file it has open (the flash memory then keeps what the file held before)
// and tells the player.
void FailSave(eMCError error)
{
    g_StateData.failure = error;
    if (g_StateData.data2 == kSaveWritingData || g_StateData.data2 == kSaveWritingChecksum)
    {
        g_StateData.data2 = kSaveClosingFailed;
        return IssueSaveStep();
    }
    FinishFailedSave();
}

void OnSaveFiles(long result)
{
    if (g_StateData.data2 == kSaveClosingFailed)
        return IsRetry(result) ? IssueSaveStep() : FinishFailedSave();
    if (result == NAND_RESULT_MAXBLOCKS || result == NAND_RESULT_MAXFILES)
        return FailSave(kMCError_NoSpace);
    if (result == NAND_RESULT_CORRUPT)
        return SwitchStateDelayed(kMC_SystemCorrupt);
    if (IsRetry(result))
        return IssueSaveStep();
    if (result < 0)
        return Unexpected(result);

    MCFile& file = CurrentFile();
    // A write that stored less than it was given has not saved the file: the flash memory is full. The file,
    // never committed, keeps what it held before.
    bool shortWrite = (g_StateData.data2 == kSaveWritingData && result != file.size) ||
                      (g_StateData.data2 == kSaveWritingChecksum && result != kChecksumSize);
    if (shortWrite)
        return FailSave(kMCError_NoSpace);

    switch (g_StateData.data2)
    {
    case kSaveCreating:
        g_StateData.data2 = kSaveOpening;
        break;
    case kSaveOpening:
        g_StateData.data2 = kSaveWritingData;
        break;
    case kSaveWritingData:
        if (!HasChecksum(file))
            g_StateData.data2 = kSaveClosing;
        else
        {
            unsigned long crc = CalcCRC32(file.pData, file.size);
            for (int i = 0; i < kChecksumSize; ++i)
                g_StateData.buffer[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
            g_StateData.data2 = kSaveWritingChecksum;
        }
        break;
    case kSaveWritingChecksum:
        g_StateData.data2 = kSaveClosing;
        break;
    case kSaveClosing:
        if (++g_StateData.data1 < g_Operation.nfiles)
            return StartSavingFile();
        return SwitchStateDelayed(kMC_SaveCompleted);
    }
    IssueSaveStep();
}

bool TailMatchesChecksum(long count)
{
    MCFile& file = CurrentFile();
    int aligned = file.size & ~31;
    int tail = file.size - aligned;
    if (count - kChecksumSize != tail)
        return false;
    std::memcpy(static_cast<uint8_t*>(file.pData) + aligned, g_StateData.buffer, static_cast<size_t>(tail));
    const uint8_t* stored = g_StateData.buffer + tail;
    unsigned long expected = (static_cast<unsigned long>(stored[0]) << 24) | (stored[1] << 16) | (stored[2] << 8) |
                             static_cast<unsigned long>(stored[3]);
    return CalcCRC32(file.pData, file.size) == expected;
}

void EndLoad(LoadFault fault)
{
    if (fault == kLoadRefused)
        EndMCOpDelayed(kMCError_Failed);
    else
        SwitchStateDelayed(kMC_LoadCorrupt);
}

// Data that cannot be read is damaged data, which the player may delete. A read the host refuses (no permission) is
// no damage: the file stays, and the caller hears of a failed load. The file is closed before either is told.
void FailLoad(LoadFault fault)
{
    if (g_StateData.data2 == kLoadReadingData || g_StateData.data2 == kLoadReadingTail)
    {
        g_StateData.data3 = fault;
        g_StateData.data2 = kLoadClosing;
        return IssueLoadStep();
    }
    EndLoad(fault);
}

void OnLoadFiles(long result)
{
    if (result == NAND_RESULT_ECC_CRIT || result == NAND_RESULT_AUTHENTICATION)
        return FailLoad();
    if (result == NAND_RESULT_ACCESS)
        return FailLoad(kLoadRefused);
    if (result == NAND_RESULT_CORRUPT)
        return SwitchStateDelayed(kMC_SystemCorrupt);
    if (IsRetry(result))
        return IssueLoadStep();
    if (result < 0)
        return Unexpected(result);

    MCFile& file = CurrentFile();
    switch (g_StateData.data2)
    {
    case kLoadOpening:
        g_StateData.data2 = kLoadReadingData;
        break;
    case kLoadReadingData:
        if (result < (file.size & ~31))
        {
            g_StateData.data3 = kLoadDamaged;
            g_StateData.data2 = kLoadClosing;
        }
        else
            g_StateData.data2 = kLoadReadingTail;
        break;
    case kLoadReadingTail:
        if (!TailMatchesChecksum(result))
            g_StateData.data3 = kLoadDamaged;
        g_StateData.data2 = kLoadClosing;
        break;
    case kLoadClosing:
        if (g_StateData.data3)
            return EndLoad(static_cast<LoadFault>(g_StateData.data3));
        if (++g_StateData.data1 < g_Operation.nfiles)
            return StartLoadingFile();
        return SwitchStateDelayed(kMC_LoadCompleted);
    }
    IssueLoadStep();
}

void OnDeleteFiles(long result)
{
    if (result == NAND_RESULT_OK)
        DeleteNextFile(g_StateData.data1 + 1);
    else if (result == NAND_RESULT_CORRUPT)
        SwitchStateDelayed(kMC_SystemCorrupt);
    else if (result == NAND_RESULT_ACCESS)
        EndMCOpDelayed(kMCError_Failed); // the host would not remove the file
    else if (IsRetry(result))
        Issue(NANDDeleteAsync(CurrentFile().name, NANDCallback, &g_CmdBlock));
    else
        Unexpected(result);
}

void NANDCallback(long result, NANDCommandBlock*)
{
    switch (g_Operation.state)
    {
    case kMC_ChangeDir:
        return OnChangeDir(result);
    case kMC_Exists:
        return OnExists(result);
    case kMC_SaveCheckSpace:
        return OnSaveCheckSpace(result);
    case kMC_SaveMakeDir:
        return OnSaveMakeDir(result);
    case kMC_SaveFiles:
        return OnSaveFiles(result);
    case kMC_LoadFiles:
        return OnLoadFiles(result);
    case kMC_DeleteFiles:
        return OnDeleteFiles(result);
    default:
        // No request of this state is outstanding: nothing to end.
        VANTO_ASSERT_MSG(false, "flash-memory completion without a request");
        return;
    }
}
}

void Init(void*)
{
    g_Operation.state = kMC_None;
    g_MsgCallback = nullptr;
    g_pMsgCBParam = nullptr;
    g_bInitialised = true;
}

void SetMsgCallback(MsgCallback callback, void* param)
{
    g_MsgCallback = callback;
    g_pMsgCBParam = param;
}

void NewMCOp(eMCOp type, const char* dir, OpCallback callback, void* param)
{
    VANTO_ASSERT(g_Operation.state == kMC_End || g_Operation.state == kMC_None);
    // A release program refuses the new operation rather than overwrite the one running.
    if (g_Operation.state != kMC_End && g_Operation.state != kMC_None)
        return;
    g_Operation.type = type;
    g_Operation.state = kMC_Create;
    g_Operation.nfiles = 0;
    g_Operation.nIcons = 0;
    std::strncpy(g_Operation.dir, dir, sizeof(g_Operation.dir) - 1);
    g_Operation.dir[sizeof(g_Operation.dir) - 1] = '\0';
    g_Operation.bDirExists = false;
    std::memset(g_Operation.filelist, 0, sizeof(g_Operation.filelist));
    g_Operation.callback = callback;
    g_Operation.cbParam = param;
    g_EarlierCopyName[0] = '\0';
    g_EarlierCopyTaken = false;
    InitBanner(g_Banner);
}

void KeepEarlierCopyInMCOp(const char* name, int maxBytes)
{
    VANTO_ASSERT(g_Operation.state == kMC_Create);
    if (g_Operation.state != kMC_Create)
        return;
    std::strncpy(g_EarlierCopyName, name, sizeof(g_EarlierCopyName) - 1);
    g_EarlierCopyName[sizeof(g_EarlierCopyName) - 1] = '\0';
    g_EarlierCopyBytes = maxBytes;
}

void AddTextToMCOp(eMCText type, const char* text)
{
    VANTO_ASSERT(g_Operation.state == kMC_Create);
    VANTO_ASSERT(type != kMCText_Subtitle);
    VANTO_ASSERT_MSG(strlen(text) < NAND_BANNER_COMMENT_SIZE, "strlen( text ) < NAND_BANNER_COMMENT_SIZE");
    if (g_Operation.state != kMC_Create || type == kMCText_Subtitle ||
        std::strlen(text) >= static_cast<size_t>(NAND_BANNER_COMMENT_SIZE))
        return;
    SetBannerText(g_Banner, type == kMCText_Title ? 0 : 1, text);
}

void AddFileToMCOp(const char* name, eMCFile type, void* data, int size)
{
    VANTO_ASSERT(g_Operation.state == kMC_Create);
    if (g_Operation.state != kMC_Create)
        return;
    switch (type)
    {
    case kMCFile_Data:
    {
        VANTO_ASSERT(g_Operation.nfiles < MAX_FILES);
        if (g_Operation.nfiles >= MAX_FILES)
            return;
        MCFile& file = g_Operation.filelist[g_Operation.nfiles++];
        std::strncpy(file.name, name, sizeof(file.name) - 1);
        file.pData = data;
        file.size = size;
        file.bExists = false;
        file.type = kMCFile_Data;
        break;
    }
    case kMCFile_Banner:
        VANTO_ASSERT(size == NAND_BANNER_TEXTURE_SIZE);
        if (size == NAND_BANNER_TEXTURE_SIZE)
            std::memcpy(g_Banner.bannerTexture, data, NAND_BANNER_TEXTURE_SIZE);
        break;
    case kMCFile_Icon:
        VANTO_ASSERT(size == NAND_BANNER_ICON_SIZE);
        VANTO_ASSERT_MSG(g_Operation.nIcons < NAND_BANNER_ICON_MAX_FRAME, "too many icon frames");
        if (size == NAND_BANNER_ICON_SIZE && g_Operation.nIcons < NAND_BANNER_ICON_MAX_FRAME)
            std::memcpy(g_Banner.iconTexture[g_Operation.nIcons++], data, NAND_BANNER_ICON_SIZE);
        break;
    case kMCFile_Metadata:
        VANTO_ASSERT_MSG(false, "type != kMCFile_Metadata");
        break;
    }
}

void BeginMCOp()
{
    VANTO_ASSERT(g_Operation.state == kMC_Create);
    if (g_Operation.state != kMC_Create)
        return;
    switch (g_Operation.type)
    {
    case kMCOp_Save:
    {
        VANTO_ASSERT(g_Operation.nfiles > 0);
        // The banner needs a place of its own in the file list.
        if (g_Operation.nfiles >= MAX_FILES)
        {
            vantoPrintf("vantoMC: no room for the banner in the file list; save refused\n");
            return EndMCOp(kMCError_Failed, 0);
        }
        SetIconSpeeds(g_Banner, g_Operation.nIcons);
        BannerToDisk(g_Banner, g_BannerOnDisk);
        // The banner goes first: committing the data is then the save's last step, so the result the player is
        // told is what the flash memory holds.
        std::memmove(&g_Operation.filelist[1], &g_Operation.filelist[0],
                     sizeof(MCFile) * static_cast<size_t>(g_Operation.nfiles));
        ++g_Operation.nfiles;
        MCFile& banner = g_Operation.filelist[0];
        std::strcpy(banner.name, "banner.bin");
        banner.pData = &g_BannerOnDisk;
        banner.size = BannerFileSize(g_Operation.nIcons);
        banner.bExists = false;
        banner.type = kMCFile_Banner;
        SwitchState(kMC_ChangeDir);
        break;
    }
    case kMCOp_Exists:
    case kMCOp_DirExists:
    case kMCOp_Load:
    case kMCOp_Delete:
        VANTO_ASSERT(g_Operation.nfiles > 0);
        SwitchState(kMC_ChangeDir);
        break;
    case kMCOp_CheckSpace:
    case kMCOp_GetSize:
        EndMCOp(kMCError_None, 0);
        break;
    default:
        VANTO_ASSERT_MSG(false, "operation not supported here");
        break;
    }
}

void Update(float dt)
{
    g_StateData.timer += dt;
    if (g_Operation.state == kMC_Delay && g_StateData.timer >= kMessageDelay)
    {
        if (g_StateData.data2 == kDelaySwitchState)
            SwitchState(static_cast<eMCState>(g_StateData.data3));
        else
            EndMCOp(static_cast<eMCError>(g_StateData.data3), 0);
    }
    else if (g_Operation.state == kMC_SystemCorrupt && ++g_StateData.data1 >= kSystemCorruptUpdates)
        OSFatal("System Memory Corrupt!");
    // Completions arrive between frames, as they would from the system's own context.
    NANDDeliverCompletions();
}

bool IsExecuting()
{
    switch (g_Operation.state)
    {
    case kMC_Exists:
    case kMC_SaveCheckSpace:
    case kMC_SaveMakeDir:
    case kMC_SaveFiles:
    case kMC_LoadFiles:
    case kMC_DeleteFiles:
    case kMC_KeepEarlierCopy:
        return true;
    case kMC_ChangeDir:
        return g_bInitialised;
    default:
        return false;
    }
}

void MsgResultCallback(int choice)
{
    switch (g_Operation.state)
    {
    case kMC_SaveNoSpace:
    case kMC_SaveNoINodes:
        EndMCOp(choice == 0 ? kMCError_NoSpace : kMCError_ExitApp, 0);
        break;
    case kMC_SaveFatalSpace:
        EndMCOp(g_StateData.failure, 0);
        break;
    case kMC_SaveCompleted:
    case kMC_LoadCompleted:
        EndMCOp(kMCError_None, 0);
        break;
    case kMC_LoadNoData:
        EndMCOp(kMCError_NoData, 0);
        break;
    case kMC_LoadCorrupt:
        if (choice == 0)
            EndMCOp(kMCError_Corrupt, 0);
        else
        {
            // Delete the damaged file only.
            for (int i = 0; i < g_Operation.nfiles; ++i)
                if (i != g_StateData.data1)
                    g_Operation.filelist[i].bExists = false;
            SwitchState(kMC_DeleteFiles);
        }
        break;
    case kMC_DeleteCompleted:
        EndMCOp(kMCError_Deleted, 0);
        break;
    default:
        VANTO_ASSERT_MSG(false, "no choice expected in this state");
        break;
    }
}

const MCOp& CurrentOp() { return g_Operation; }
}
