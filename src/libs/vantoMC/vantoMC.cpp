#include "libs/vantoMC/vantoMC.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/nand/Nand.h"
#include "host/os/Console.h"
#include "libs/vantoMC/MCBanner.h"
#include "libs/vantoMC/MCChecksum.h"
#include "libs/vantoMC/MCImages.h"

#include <cstring>
#include <vector>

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
void* g_pMsgCBParam = nullptr;

// The data file's images beside it, when the operation keeps them (KeepImagesInMCOp).
struct Images
{
    char earlier[64]; // empty: no earlier image
    char damaged[64]; // empty: no damaged file kept
    std::vector<uint8_t>* damagedBytes;
    bool earlierKnown;     // a save has heard whether the earlier image is there
    bool earlierExists;    // and it is
    bool waitingOnEarlier; // the save waits to hear it before it checks the room
    bool earlierKept;      // a save wrote the earlier image before its own file
    bool loadedEarlier;    // a load took its data from the earlier image
    void (*then)();        // where the operation goes once a damaged file is kept
};
Images g_Images;
std::vector<uint8_t> g_ImageBytes;   // the image being copied or read back
std::vector<uint8_t> g_DamagedBytes; // a damaged file being kept, when the caller asks not to see it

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

// The operation's data file: the one its images stand for.
MCFile* DataFile()
{
    for (int i = 0; i < g_Operation.nfiles; ++i)
        if (g_Operation.filelist[i].type == kMCFile_Data)
            return &g_Operation.filelist[i];
    return nullptr;
}

bool KeepsEarlier() { return g_Images.earlier[0] != '\0' && DataFile() != nullptr; }
bool KeepsDamaged() { return g_Images.damaged[0] != '\0' && DataFile() != nullptr; }
// A save keeps the data file there as its earlier image.
bool SavesEarlierImage() { return KeepsEarlier() && DataFile()->bExists; }

// The earlier image takes room of its own the first time a save keeps one.
void EarlierImageSpaceNeeded(int* blocks, int* inodes)
{
    if (!SavesEarlierImage() || g_Images.earlierExists)
        return;
    *inodes += 1;
    *blocks += BlocksFor(DataFile()->size + kChecksumSize);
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

// The library's copier runs the requests meanwhile; the state's message stays up.
void WhileImagesAreKept() { g_Operation.state = kMC_KeepImages; }

void StartSavingFiles()
{
    g_Operation.state = kMC_SaveFiles;
    g_StateData.data1 = 0;
    StartSavingFile();
}

void StartDeletingFiles()
{
    g_Operation.state = kMC_DeleteFiles;
    DeleteNextFile(0);
}

void OnEarlierImageWritten(ImageResult result)
{
    g_Images.earlierKept = result == kImageDone;
    if (result != kImageDone)
        vantoPrintf("vantoMC: \"%s\" could not be kept as \"%s\"\n", DataFile()->name, g_Images.earlier);
    StartSavingFiles();
}

// Only a whole file becomes the earlier image: a damaged one must never take the place of the last whole save.
void OnPreviousImageRead(ImageResult result)
{
    if (result == kImageDone)
        return WriteImage(g_Images.earlier, &g_ImageBytes, false, OnEarlierImageWritten);
    vantoPrintf("vantoMC: \"%s\" is not whole; \"%s\" stays as it was\n", DataFile()->name, g_Images.earlier);
    StartSavingFiles();
}

// Before a save writes over its data file, the file goes to the earlier image, synced before the new one replaces it.
void SaveFiles()
{
    if (!SavesEarlierImage())
        return StartSavingFiles();
    WhileImagesAreKept();
    ReadImage(DataFile()->name, DataFile()->size, &g_ImageBytes, OnPreviousImageRead);
}

void OnDamagedDropped(ImageResult result)
{
    if (result != kImageDone)
        vantoPrintf("vantoMC: \"%s\" could not be deleted\n", g_Images.damaged);
    SwitchStateDelayed(kMC_SaveCompleted);
}

// A damaged file kept earlier is let go only once a save has been read back whole with a whole one before it: the
// memory holds two saves again. The first save of a new profile keeps it.
void OnSavedFileReadBack(ImageResult result)
{
    if (result == kImageDone)
        return KeepsDamaged() && g_Images.earlierKept ? DropImage(g_Images.damaged, OnDamagedDropped)
                                                      : SwitchStateDelayed(kMC_SaveCompleted);
    vantoPrintf("vantoMC: \"%s\" did not read back whole; the save failed\n", DataFile()->name);
    EndMCOpDelayed(kMCError_Failed);
}

void SaveFilesWritten()
{
    if (!KeepsEarlier())
        return SwitchStateDelayed(kMC_SaveCompleted);
    WhileImagesAreKept();
    ReadImage(DataFile()->name, DataFile()->size, &g_ImageBytes, OnSavedFileReadBack);
}

std::vector<uint8_t>& DamagedBytes() { return g_Images.damagedBytes ? *g_Images.damagedBytes : g_DamagedBytes; }

void OnDamagedKept(ImageResult result)
{
    if (result != kImageDone)
        vantoPrintf("vantoMC: \"%s\" could not be kept as \"%s\"\n", DataFile()->name, g_Images.damaged);
    g_Images.then();
}

// The first damaged file stays as it was found: none written later takes its name while it is kept.
void OnDamagedRead(ImageResult result)
{
    if (result == kImageDone && !DamagedBytes().empty())
        return WriteImage(g_Images.damaged, &DamagedBytes(), true, OnDamagedKept);
    g_Images.then();
}

// The data file as it is goes beside it under the damaged file's name, as far as it can; `then` follows whatever
// came of it.
void KeepDamaged(void (*then)())
{
    g_Images.then = then;
    if (!KeepsDamaged() || !DataFile()->bExists)
        return then();
    WhileImagesAreKept();
    ReadImage(DataFile()->name, 0, &DamagedBytes(), OnDamagedRead);
}

// A delete never waits on the copy: the player asked for the file to go.
void DeleteFiles() { KeepDamaged(StartDeletingFiles); }

// A load that came from the earlier image ends without its completion box: the caller tells the player instead.
void LoadNextFile()
{
    g_Operation.state = kMC_LoadFiles;
    if (++g_StateData.data1 < g_Operation.nfiles)
        return StartLoadingFile();
    EndMCOpDelayed(kMCError_None);
}

void OnRestored(ImageResult result)
{
    if (result != kImageDone)
        vantoPrintf("vantoMC: \"%s\" could not be written back from \"%s\"\n", CurrentFile().name, g_Images.earlier);
    LoadNextFile();
}

// The earlier image goes back under the data file's name, so the next start finds a whole file there.
void RestoreFromEarlier() { WriteImage(CurrentFile().name, &g_ImageBytes, false, OnRestored); }

void OnEarlierImageRead(ImageResult result)
{
    if (result != kImageDone)
    {
        vantoPrintf("vantoMC: \"%s\" is damaged and \"%s\" is not whole\n", CurrentFile().name, g_Images.earlier);
        return SwitchStateDelayed(kMC_LoadCorrupt);
    }
    vantoPrintf("vantoMC: \"%s\" is damaged; loading \"%s\"\n", CurrentFile().name, g_Images.earlier);
    MCFile& file = CurrentFile();
    std::memcpy(file.pData, g_ImageBytes.data(), static_cast<size_t>(file.size));
    g_Images.loadedEarlier = true;
    KeepDamaged(RestoreFromEarlier);
}

// A damaged data file with a whole earlier image beside it loads that image; without one the player is asked.
void LoadDamaged()
{
    if (!KeepsEarlier() || CurrentFile().type != kMCFile_Data)
        return SwitchStateDelayed(kMC_LoadCorrupt);
    WhileImagesAreKept();
    ReadImage(g_Images.earlier, CurrentFile().size, &g_ImageBytes, OnEarlierImageRead);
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
        EarlierImageSpaceNeeded(&blocks, &inodes);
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
        SaveFiles();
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
        DeleteFiles();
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

// The earlier image is asked after while the folder's message shows its two seconds, so a save shows its messages
// no later than one without it.
void OnEarlierImageFound(bool exists)
{
    g_Images.earlierKnown = true;
    g_Images.earlierExists = exists;
    if (g_Images.waitingOnEarlier)
    {
        g_Images.waitingOnEarlier = false;
        SwitchState(kMC_SaveCheckSpace);
    }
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
            if (g_Operation.type == kMCOp_Save && KeepsEarlier())
                FindImage(g_Images.earlier, OnEarlierImageFound);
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
        // Whether the earlier image is there yet decides the room the save needs.
        if (SavesEarlierImage() && !g_Images.earlierKnown)
        {
            g_Images.waitingOnEarlier = true;
            return WhileImagesAreKept();
        }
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
        return SaveFilesWritten();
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
    return CalcCRC32(file.pData, file.size) == StoredCRC32(g_StateData.buffer + tail);
}

void EndLoad(LoadFault fault)
{
    if (fault == kLoadRefused)
        EndMCOpDelayed(kMCError_Failed);
    else
        LoadDamaged();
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
    g_Images = Images();
    InitBanner(g_Banner);
}

void KeepImagesInMCOp(const char* earlier, const char* damaged, std::vector<uint8_t>* damagedBytes)
{
    VANTO_ASSERT(g_Operation.state == kMC_Create);
    if (g_Operation.state != kMC_Create)
        return;
    std::strncpy(g_Images.earlier, earlier ? earlier : "", sizeof(g_Images.earlier) - 1);
    std::strncpy(g_Images.damaged, damaged ? damaged : "", sizeof(g_Images.damaged) - 1);
    g_Images.damagedBytes = damagedBytes;
    if (damagedBytes)
        damagedBytes->clear();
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
        {
            const eMCError error = static_cast<eMCError>(g_StateData.data3);
            EndMCOp(error, error == kMCError_None && g_Images.loadedEarlier ? kLoadedEarlierImage : 0);
        }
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
    case kMC_KeepImages:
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
