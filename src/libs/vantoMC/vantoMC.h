#pragma once

#include <cstdint>

// The save library: one save-data operation at a time against the console's flash memory, run as a state machine
// that shows the player a message for each state.
namespace vantoMC
{
enum eMCOp
{
    kMCOp_Save = 0,
    kMCOp_Exists = 1,
    kMCOp_DirExists = 2,
    kMCOp_Load = 3,
    kMCOp_Delete = 4,
    kMCOp_CheckSpace = 5,
    kMCOp_GetSize = 6,
    kMCOp_GetSignIn = 7,
    kMCOp_GetDevice = 8,
};

enum eMCState
{
    kMC_None = 0,
    kMC_Create,
    kMC_End,
    kMC_ChangeDir,
    kMC_Exists,
    kMC_SystemCorrupt,
    kMC_Delay,
    kMC_SaveCheckSpace,
    kMC_SaveMakeDir,
    kMC_SaveNoSpace,
    kMC_SaveNoINodes,
    kMC_SaveFatalSpace,
    kMC_SaveFiles,
    kMC_SaveCompleted,
    kMC_LoadNoData,
    kMC_LoadFiles,
    kMC_LoadCorrupt,
    kMC_LoadCompleted,
    kMC_DeleteFiles,
    kMC_DeleteCompleted,
    kMC_KeepEarlierCopy, // the data file copied aside before it is written over or deleted
};

enum eMCError
{
    kMCError_None = 0,
    kMCError_NoData,
    kMCError_NoCard,
    kMCError_Unformatted,
    kMCError_NoSpace,
    kMCError_Failed,
    kMCError_ExitApp,
    kMCError_Corrupt,
    kMCError_Cancelled,
    kMCError_Retry,
    kMCError_SystemCorrupt,
    kMCError_Deleted,
    kMCError_NotSignedIn,
    kMCError_DeviceNotSelected,
    kMCError_DeviceNotAvailable,
    kMCError_UserBindError,
};

enum eMCFile
{
    kMCFile_Data = 0,
    kMCFile_Icon = 1,
    kMCFile_Banner = 2,
    kMCFile_Metadata = 3,
};

enum eMCText
{
    kMCText_Title = 0,
    kMCText_Subtitle = 1,
    kMCText_Detail = 2,
};

enum eMCMsg
{
    kMCMsg_None = 0,
    kMCMsg_OK,
    kMCMsg_Cancel,
    kMCMsg_Yes,
    kMCMsg_No,
    kMCMsg_Retry,
    kMCMsg_Continue_No_Save,
    kMCMsg_Continue_No_Load,
    kMCMsg_Continue_No_Load_Or_Save,
    kMCMsg_Wii_Accessing,
    kMCMsg_Wii_NoSpaceSingular,
    kMCMsg_Wii_NoSpacePlural,
    kMCMsg_Wii_NoINodes,
    kMCMsg_Wii_Saving,
    kMCMsg_Wii_System_Corrupt,
    kMCMsg_Wii_System_NoSpace,
    kMCMsg_Wii_Save_Completed,
    kMCMsg_Wii_Load_NoData,
    kMCMsg_Wii_Loading,
    kMCMsg_Wii_Load_Corrupt,
    kMCMsg_Wii_Load_Completed,
    kMCMsg_Wii_WiiMenu,
    kMCMsg_Wii_DeleteFile,
    kMCMsg_Wii_Deleting,
    kMCMsg_Wii_Delete_Completed,
    kMCMsg_PS3_Boot_Insufficient_Space,
    kMCMsg_PS3_Autosave_Warning,
    kMCMsg_PS3_Delete_From_List,
    kMCMsg_XBOX_Boot_Insufficient_Space,
    kMCMsg_XBOX_Exit_To_Dashboard,
    kMCMsg_XBOX_Autosave_Warning,
    kMCMsg_XBOX_Autosave_Warning_HSM,
    kMCMsg_XBOX_Not_Signed_In,
    kMCMsg_XBOX_Device_Not_Selected,
    kMCMsg_XBOX_Device_Not_Available,
    kMCMsg_XBOX_Save_Insufficient_Space,
    kMCMsg_XBOX_Save_Failed,
    kMCMsg_XBOX_Load_Failed,
    kMCMsg_XBOX_Content_Not_Found,
    kMCMsg_XBOX_Content_Damaged,
    kMCMsg_PS3_Content_Damaged,
    kMCMsg_XBOX_Saving,
    kMCMsg_XBOX_Loading,
    kMCMsg_Savedata_Game_Title,
    kMCMsg_Savedata_Display_Name,
    kMCMsg_Savedata_Display_Details,
    kNumMCMsg,
};

constexpr int MAX_FILES = 3;

typedef void (*OpCallback)(void* param, eMCError error, int data);

struct MsgCallbackParams
{
    void* pUserParam;
    eMCMsg msg;
    int msgData;
    eMCMsg options[3];
    void (*resultCallback)(int choice);
};

typedef void (*MsgCallback)(MsgCallbackParams params);

struct MCFile
{
    char name[64];
    void* pData;
    int size;
    bool bExists;
    eMCFile type;
};

struct MCOp
{
    eMCOp type;
    eMCState state;
    char dir[64];
    bool bDirExists;
    int nfiles;
    int nIcons;
    MCFile filelist[MAX_FILES];
    OpCallback callback;
    void* cbParam;
};

void Init(void*);
void SetMsgCallback(MsgCallback callback, void* param);
void NewMCOp(eMCOp type, const char* dir, OpCallback callback, void* param);
void AddTextToMCOp(eMCText type, const char* text);
void AddFileToMCOp(const char* name, eMCFile type, void* data, int size);
// Before the operation writes over its data file or deletes it, the file as it is (up to `maxBytes`, its checksum
// included) is copied to `name`, so the memory always holds the file before the last change. A delete whose copy
// cannot be made deletes nothing; a save goes on, since it writes a whole new file.
void KeepEarlierCopyInMCOp(const char* name, int maxBytes);
void BeginMCOp();
void Update(float dt);
bool IsExecuting();

// The player's choice in the message shown, 0-based.
void MsgResultCallback(int choice);

// The operation in progress (tests and the debug view read it).
const MCOp& CurrentOp();
}
