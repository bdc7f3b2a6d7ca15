#pragma once

#include <cstdint>
#include <vector>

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
    kMC_KeepImages, // an image of the data file being read, written or kept beside it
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
// The operation's data file never stands alone. A save first keeps the file there, when it is whole, as `earlier`
// (synced before the new file replaces it), and once the new file reads back whole beside it lets go of the damaged
// file kept as `damaged`. A load that finds its data file damaged loads `earlier` instead when it is whole, writes it back as
// the data file and keeps the damaged one as `damaged`; it ends without its completion message, the callback's data
// kLoadedEarlierImage, for the caller to tell the player. Without a whole earlier image the player is asked, as
// ever. A delete keeps the file as `damaged` first as far as it can, and deletes whatever came of that. A damaged
// file is kept only while none is: the first stays as it was found. The damaged file's bytes, as read, go to
// `damagedBytes` when given. Either name may be null.
void KeepImagesInMCOp(const char* earlier, const char* damaged, std::vector<uint8_t>* damagedBytes);
// A load's callback data when its data file came from the earlier image.
constexpr int kLoadedEarlierImage = 1;
void BeginMCOp();
void Update(float dt);
bool IsExecuting();

// The player's choice in the message shown, 0-based.
void MsgResultCallback(int choice);

// The operation in progress (tests and the debug view read it).
const MCOp& CurrentOp();
}
