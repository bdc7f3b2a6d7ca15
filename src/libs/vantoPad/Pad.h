#pragma once

#include "libs/vantoThreads/vthread.h"

namespace vantoPad
{

class PadManager;

// One remote. Queries answer from the snapshot of the last update, so every
// reader in a frame sees the same edges until one of them clears a press.
class Pad
{
public:
    enum ButtonId
    {
        kUp = 0x1,
        kRight = 0x2,
        kDown = 0x4,
        kLeft = 0x8,
        kGo = 0x10,
        kBack = 0x20,
        kOne = 0x40,
        kTwo = 0x80,
        kStart = 0x100,
        kSelect = 0x200,
        kZ = 0x400,
        kC = 0x800,
        kHome = 0x1000,
        kLShoulder1 = 0x2000,
        kRShoulder1 = 0x4000,
        kLShoulder2 = 0x8000,
        kRShoulder2 = 0x10000,
        kLeftStickDown = 0x20000,
        kRightStickDown = 0x40000,
    };
    enum StickId
    {
        kLeftStick = 0,
        kRightStick = 1
    };
    enum AxisId
    {
        kXAxis = 0,
        kYAxis = 1
    };
    enum DigitalPadId
    {
        kNoPad = -1,
        kDirectionPad = 0,
        kActionPad = 1
    };
    enum eSlaveState
    {
        kSlave_Enabled = 0,
        kSlave_Required = 1,
        kSlave_Disabled = 2
    };

    // Set in IsPressed's flags: only a press of the asked bits alone counts.
    static constexpr unsigned int kPressedAlone = 1;

    // Every remote is wireless here; the flag is kept for the callers' sake.
    Pad(int id, bool wireless);
    ~Pad();
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    // One update from a raw remote status (host::KPADStatus).
    void UpdatePad(const void* status, float dt);

    // The button arguments are masks of ButtonId bits; any of them counts.
    bool IsHeld(int buttons);
    bool IsPressed(int buttons, unsigned int flags = 0);
    bool IsReleased(int buttons);
    bool IsAnyButtonPressed();
    void ClearPressedFlag(int buttons);
    void ClearAllButtons();
    void SetPressed(int buttons);
    void ClearComputerButtons();
    void SetButtonMask(int mask);
    void ClearButtonMask();

    float GetPointerX();
    float GetPointerY();
    bool IsPointingAtTV();
    // The pointer points at the screen somewhere else than at the update before: the player moves it.
    bool HasPointerMoved();
    float GetHorizonX();
    float GetHorizonY();
    float GetAxisValue(StickId stick, AxisId axis);
    float GetWheelDelta();
    void EnablePointer(bool on);
    bool IsPointerEnabled();
    // The last press of Go came from a key of the keyboard, not the mouse's button, a controller or a script: it
    // chooses what is highlighted wherever the pointer rests.
    bool WasGoPressedByKey();
    // The buttons the player (not a script) pressed in the last update.
    int PlayerPresses();
    // Presses made while nothing took them, pressed again in the next update as they were made (Go by a key or
    // not), and released in the one after unless they are still held.
    void PressAgain(int buttons, bool goByKey);

    void StartRumble();
    void StopRumble();
    void Rumble_For(float seconds);

    bool IsConnected();
    eSlaveState GetSlaveState();
    void MapStickAsDigital(StickId stick, DigitalPadId pad);
    DigitalPadId IsStickDigital(StickId stick);

    // Copies the raw status of the last update (kPadDataSize bytes), with that update's scripted presses held in it
    // as the remote's own buttons, so that readers of the raw status (the HOME menu) see them too.
    void GetPadData(void* out);

    static const unsigned int kPadDataSize;
    static constexpr float kNoRumble = -5000.0f;

private:
    friend class PadManager;
    static int RemoteToButtons(unsigned int hold);
    static unsigned int ButtonsToRemote(int buttons);

    bool m_bIsConnected = false;
    int m_id;
    int m_type = -1;
    int m_computerButtons = 0;
    int m_scriptedThisUpdate = 0; // the software presses the last update took
    int m_buttons = 0;
    int m_pressed = 0;
    int m_released = 0;
    int m_mask = 0;
    eSlaveState m_slaveState = kSlave_Disabled;
    float m_axes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_pointerX = -1000.0f;
    float m_pointerY = -1000.0f;
    float m_lastPointerPos[2] = {-1000.0f, -1000.0f};
    bool m_pointerEnabled = false;
    float m_RumbleTimeLeft = kNoRumble;
    DigitalPadId m_MapStickAsDigital[2] = {kNoPad, kNoPad};
    float m_Acceleration[3] = {0.0f, 0.0f, 0.0f};
    float m_Acceration_Value = 0.0f;
    float m_Acceration_Speed = 0.0f;
    float m_Acceration_Vertical_x = 0.0f;
    float m_Acceration_Vertical_y = 0.0f;
    float m_horizon_x = 0.0f;
    float m_horizon_y = 0.0f;
    bool m_ValidPointerPos = false;
    bool m_goByKey = false;
    int m_pressAgain = 0;
    bool m_pressAgainGoByKey = false;
    int m_pressedAgain = 0; // what the last update pressed again, to be read in the next
    float m_DistanceToTV = 0.0f;
    unsigned char* m_pPadData;
    // Re-entrant: the manager holds it around UpdatePad, Rumble_For around StartRumble.
    vthread_mutex m_padMutex;
    vthread_mutex_attr m_padMutexAttr;
};

} // namespace vantoPad
