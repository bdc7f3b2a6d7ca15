#pragma once

#include "host/pad/Kpad.h"

#include <cstdint>

// The HOME button menu: our own small overlay in place of the console's menu library. It offers going back to the
// game, the system menu and a reset, with each remote's battery, drawn with the game's renderer and fonts in the
// projection its caller sets, and driven by the remotes' raw statuses.

struct HBMVec2
{
    float x;
    float y;
};

// The set-up record the caller fills before HBMCreate. The overlay keeps no archives of its own: its texts come
// from the game's string tables, so the buffers are only held for the caller.
struct HBMDataInfo
{
    void* layoutBuf;
    void* spkSeBuf;
    void* msgBuf;
    void* configBuf;
    uint32_t configBufSize;
    void* mem;
    uint32_t memSize;
    int (*sound_callback)(int event, int num);
    int backFlag;
    int region;
    int cursor;
    int messageFlag;
    float frameDelta;
    HBMVec2 adjust;
    void* pAllocator;
};

struct HBMKPadData
{
    const host::KPADStatus* kpad; // null when the remote is not connected
    HBMVec2 pos;                  // pointer, -1..1 across the picture, y down
    uint32_t use_devtype;         // host::kDeviceCore, or host::kDeviceNone when not found
};

struct HBMControllerData
{
    HBMKPadData wiiCon[host::kPadChannels];
};

// What HBMCalc answers.
enum HBMSelectBtnNum
{
    HBM_SELECT_NULL = -1, // still open
    HBM_SELECT_HOMEBTN = 0,
    HBM_SELECT_BTN1 = 1, // the system menu
    HBM_SELECT_BTN2 = 2, // reset
};

// One open menu at a time; its owner creates it when the menu opens and deletes it when it closes.
class HomeButtonMenu
{
public:
    static const int kNumChoices = 3;

    void HBMCreate(const HBMDataInfo* info);
    void HBMInit();
    void HBMSetAdjustFlag(int flag) { m_adjust = flag != 0; }
    void HBMCreateSound(void* soundData, void* buffer, uint32_t size);
    void HBMUpdateSound() {}
    // One frame of the remotes: the choice made, or HBM_SELECT_NULL while the menu stays open.
    int HBMCalc(const HBMControllerData* controllers);
    void HBMDraw();
    void HBMDeleteSound();
    void HBMDelete();
    // The program is leaving: the overlay fades to black over the next half second of draws and takes no input.
    void HBMStartBlackOut();

    bool IsCreated() const { return m_created; }
    // The highlighted choice (0 back, 1 system menu, 2 reset; while a question is asked, 0 yes and 1 no).
    int Highlighted() const { return m_highlight; }
    // The choice waiting for a yes (quitting and resetting are one stray key away at a keyboard), else
    // HBM_SELECT_NULL.
    int Asking() const { return m_asking; }
    bool IsBlackingOut() const { return m_blackingOut; }
    // How far the black-out has come: 0 open, 1 all black.
    float BlackOutLevel() const { return m_blackOut; }

private:
    // The overlay's half width in projection units: the 4:3 half width, widened by the adjustment.
    float HalfWidth() const;
    int ChoiceAt(float x, float y) const;
    // The rows a player can choose now: the three choices, or a question's yes and no below it.
    int FirstRow() const { return m_asking == HBM_SELECT_NULL ? 0 : 1; }
    int Rows() const { return kNumChoices - FirstRow(); }
    // A remote's releases on the question: the choice confirmed, or HBM_SELECT_NULL.
    int Answer(uint32_t released);

    HBMDataInfo m_info = {};
    bool m_created = false;
    bool m_adjust = false;
    bool m_soundCreated = false;
    int m_highlight = HBM_SELECT_HOMEBTN;
    int m_asking = HBM_SELECT_NULL;
    bool m_blackingOut = false;
    float m_blackOut = 0.0f;
    bool m_connected[host::kPadChannels] = {};
    uint32_t m_prevHold[host::kPadChannels] = {};
    uint32_t m_armed[host::kPadChannels] = {}; // pressed while the menu was open, not yet released
    HBMVec2 m_lastPos[host::kPadChannels] = {};
};
