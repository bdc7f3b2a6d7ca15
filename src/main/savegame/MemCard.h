#pragma once

#include "libs/vantoMC/vantoMC.h"

#include <cstdint>
#include <vector>

// The game's save data over the save library: the one profile file, the banner picture and the icons. Every
// request moves the save manager's buffer in or out and reports to the caller's callback when the library ends.
class MemCard
{
public:
    static void Init();

    static void Save(vantoMC::OpCallback callback, void* param);
    static void Load(vantoMC::OpCallback callback, void* param);
    static void Exists(vantoMC::OpCallback callback, void* param);
    static void Delete(vantoMC::OpCallback callback, void* param);
    static void GetSize(vantoMC::OpCallback callback, void* param);
    static void CheckSpace(vantoMC::OpCallback callback, void* param);

    static void Callback(void* param, vantoMC::eMCError error, int data);

    static bool IsOpActive() { return m_bOpActive; }

    static const int kIconFrames = 8;
    // The profile as it was before the last save or delete, beside it: a damaged profile the player deletes, or
    // one a save replaces, is never gone without a copy.
    static constexpr const char* kEarlierCopyName = "Tril2Earlier";

private:
    // True (and the caller told kMCError_Failed) when another request is running.
    static bool RefuseWhileBusy(vantoMC::OpCallback callback, void* param);
    static void Start(vantoMC::eMCOp op, vantoMC::OpCallback callback, void* param);
    static void AddPictures();
    static void KeepEarlierCopy();

    static char m_MCDir[64];
    static char m_ProfileName[64];
    static std::vector<uint8_t> m_saveIcon[kIconFrames];
    static std::vector<uint8_t> m_saveBanner;
    static vantoMC::OpCallback m_LastCallback;
    static vantoMC::eMCOp m_LastOp;
    static bool m_bOpActive;
};

// The one-call save the menus make after the player changes something worth keeping.
class AutoSave
{
public:
    static void Save();
    static void MemCardCallback(void* param, vantoMC::eMCError error, int data);

private:
    static bool g_homeMenuWii_enabled;
};
