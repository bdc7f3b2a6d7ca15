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

    // What the last load found damaged and kept aside: the file as read; empty when it found nothing damaged.
    static const std::vector<uint8_t>& DamagedProfile() { return m_damagedProfile; }

    static const int kIconFrames = 8;
    // Beside the profile, in its format: the save before the last, whole, that a damaged profile comes back from,
    // and a damaged profile, kept as it was found until a later save reads back whole beside a whole one before it.
    static constexpr const char* kEarlierImageName = "Tril2Earlier";
    static constexpr const char* kDamagedImageName = "Tril2Damaged";

private:
    // True (and the caller told kMCError_Failed) when another request is running.
    static bool RefuseWhileBusy(vantoMC::OpCallback callback, void* param);
    static void Start(vantoMC::eMCOp op, vantoMC::OpCallback callback, void* param);
    static void AddPictures();

    static char m_MCDir[64];
    static char m_ProfileName[64];
    static std::vector<uint8_t> m_saveIcon[kIconFrames];
    static std::vector<uint8_t> m_saveBanner;
    static vantoMC::OpCallback m_LastCallback;
    static vantoMC::eMCOp m_LastOp;
    static bool m_bOpActive;
    static std::vector<uint8_t> m_damagedProfile;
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
