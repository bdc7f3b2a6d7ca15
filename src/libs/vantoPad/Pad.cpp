/*
 * Turns the raw status of one remote into button masks, press and release edges, pointer, motion
 * and rumble state. UpdatePad does the work: it decodes the status, merges in scripted and
 * repeated presses, then derives the edges by comparing with the previous button mask. The button
 * queries read those stored results under the pad's mutex and hide masked buttons as they answer.
 * SetPressed and PressAgain only queue bits, which take effect in the following UpdatePad.
 */
#include "libs/vantoPad/Pad.h"

#include "host/pad/Kpad.h"

#include <cstring>

namespace vantoPad
{

const unsigned int Pad::kPadDataSize = sizeof(host::KPADStatus);

namespace
{

// Software presses of the pad updated last. One value for all four pads, so a
// scripted press also makes the next pad recompute its buttons once.
int s_prevComputerButtons = 0;

// Read in both directions, by RemoteToButtons and ButtonsToRemote; a button without an entry, such
// as kZ or a shoulder button, is dropped on the way to the remote.
struct RemoteBit
{
    unsigned int remote;
    int button;
};

// The remote is held upright: its cross pad's up is kUp.
const RemoteBit kRemoteMap[] = {
    {host::kRemoteUp, Pad::kUp},       {host::kRemoteDown, Pad::kDown},    {host::kRemoteLeft, Pad::kLeft},
    {host::kRemoteRight, Pad::kRight}, {host::kRemoteA, Pad::kGo},         {host::kRemoteB, Pad::kBack},
    {host::kRemoteOne, Pad::kOne},     {host::kRemoteTwo, Pad::kTwo},      {host::kRemoteHome, Pad::kHome},
    {host::kRemotePlus, Pad::kStart},  {host::kRemoteMinus, Pad::kSelect},
};

} // namespace

Pad::Pad(int id, bool) : m_id(id), m_pPadData(new unsigned char[kPadDataSize]())
{
    vthread_mutexattr_init(&m_padMutexAttr);
    vthread_mutex_init(&m_padMutex, &m_padMutexAttr);
}

Pad::~Pad()
{
    vthread_mutex_destroy(&m_padMutex);
    vthread_mutexattr_destroy(&m_padMutexAttr);
    delete[] m_pPadData;
}

unsigned int Pad::ButtonsToRemote(int buttons)
{
    unsigned int hold = 0;
    for (const RemoteBit& entry : kRemoteMap)
    {
        if (buttons & entry.button)
        {
            hold |= entry.remote;
        }
    }
    return hold;
}

int Pad::RemoteToButtons(unsigned int hold)
{
    int bits = 0;
    for (const RemoteBit& entry : kRemoteMap)
    {
        if (hold & entry.remote)
        {
            bits |= entry.button;
        }
    }
    return bits;
}

void Pad::UpdatePad(const void* rawStatus, float dt)
{
    VMutexLock lock(&m_padMutex);
    host::KPADStatus status;
    std::memcpy(&status, rawStatus, sizeof(status));

    const int old = m_buttons;
    int bits = 0;
    bool read = false;

    if (m_id < host::kPadChannels)
    {
        m_type = status.dev_type;
        m_bIsConnected = status.dev_type != host::kDeviceNone;
        // Both sources are asked because the manager hands over the previous status again when
        // KPADRead delivers nothing, and that one may still show a device.
        if (status.wpad_err == host::kPadErrNoController || WPADProbe(m_id) == host::kPadErrNoController)
        {
            m_bIsConnected = false;
        }

        // Motion and buttons accept different errors: a corrupted status still moves the pointer,
        // while the buttons of a connected remote are skipped only when it is busy or the transfer
        // failed.
        const bool motionUsable = status.wpad_err == host::kPadErrNone || status.wpad_err == host::kPadErrCorrupted;
        if (m_bIsConnected && motionUsable)
        {
            m_lastPointerPos[0] = m_pointerX;
            m_lastPointerPos[1] = m_pointerY;
            m_pointerX = 0.5f + 0.5f * status.pos.x;
            m_pointerY = 0.5f + 0.5f * status.pos.y;
            m_Acceleration[0] = status.acc.x;
            m_Acceleration[1] = status.acc.y;
            m_Acceleration[2] = status.acc.z;
            m_Acceration_Value = status.acc_value;
            m_Acceration_Speed = status.acc_speed;
            m_Acceration_Vertical_x = status.acc_vertical.x;
            m_Acceration_Vertical_y = status.acc_vertical.y;
            m_horizon_x = status.horizon.x;
            m_horizon_y = status.horizon.y;
            m_ValidPointerPos = status.dpd_valid_fg != 0;
            m_DistanceToTV = status.dist;
            // Acceleration stands in for the right stick, in entries 2 and 3; the left stick's
            // entries stay at 0.
            m_axes[kRightStick * 2 + kXAxis] = status.acc.x;
            m_axes[kRightStick * 2 + kYAxis] = status.acc.y;
        }

        const bool buttonsUsable = status.wpad_err != host::kPadErrBusy && status.wpad_err != host::kPadErrTransfer;
        if (m_bIsConnected && buttonsUsable)
        {
            read = true;
            bits = RemoteToButtons(status.hold & 0xFFFFu);
        }
    }

    // Kept apart because ClearComputerButtons empties the queue at the end, while PlayerPresses
    // and GetPadData still need to know what was scripted.
    m_scriptedThisUpdate = m_computerButtons;
    // The update after a scripted press must recompute too, even without a usable read, or the
    // press would stay held.
    if (m_computerButtons != 0 || s_prevComputerButtons != 0)
    {
        read = true;
        s_prevComputerButtons = m_computerButtons;
    }
    if (m_pressAgain != 0 || m_pressedAgain != 0)
        read = true;

    if (read)
    {
        m_buttons = bits | m_computerButtons | m_pressAgain;
        // With Go held before (0x10) and Go and Back held now (0x30), changed is 0x20: Back is
        // pressed and nothing is released. A repeated button is added to m_pressed even if it was
        // already held, so it counts as a new press.
        const int changed = old ^ m_buttons;
        m_pressed = (changed & m_buttons) | m_pressAgain;
        m_released = changed & ~m_buttons;
        // A repeated Go brings back how it was first made, since the current status knows nothing
        // of it; with no new Go the old answer stays.
        if ((m_pressAgain & kGo) != 0)
            m_goByKey = m_pressAgainGoByKey;
        else if ((m_pressed & kGo) != 0)
            m_goByKey = status.a_by_key != 0 && (m_computerButtons & kGo) == 0;
    }
    m_pressedAgain = m_pressAgain;
    m_pressAgain = 0;

    if (!m_bIsConnected)
    {
        m_ValidPointerPos = false;
    }

    // A rumble runs until the update after its time has run out.
    if (m_RumbleTimeLeft > 0.0f)
    {
        m_RumbleTimeLeft -= dt;
    }
    else if (m_RumbleTimeLeft != kNoRumble)
    {
        // kNoRumble marks an idle timer. With 0.03 seconds and a dt of 0.02 the time left goes to
        // 0.01, then -0.01, and the third update stops the motor and restores the mark.
        StopRumble();
    }

    ClearComputerButtons();
}

bool Pad::WasGoPressedByKey()
{
    VMutexLock lock(&m_padMutex);
    return m_goByKey;
}

int Pad::PlayerPresses()
{
    VMutexLock lock(&m_padMutex);
    return m_pressed & ~m_scriptedThisUpdate & ~m_mask;
}

void Pad::PressAgain(int buttons, bool goByKey)
{
    VMutexLock lock(&m_padMutex);
    m_pressAgain |= buttons;
    m_pressAgainGoByKey = goByKey;
}

bool Pad::IsHeld(int buttons)
{
    VMutexLock lock(&m_padMutex);
    return (m_buttons & buttons & ~m_mask) != 0;
}

bool Pad::IsPressed(int buttons, unsigned int flags)
{
    VMutexLock lock(&m_padMutex);
    const int pressed = m_pressed & ~m_mask;
    if ((pressed & buttons) == 0)
    {
        return false;
    }
    // Masked buttons don't spoil a lone press. With Go and Back pressed (0x30), asking for Go
    // alone leaves 0x20 and fails.
    if ((flags & kPressedAlone) && (pressed & ~buttons) != 0)
    {
        return false;
    }
    return true;
}

bool Pad::IsReleased(int buttons)
{
    VMutexLock lock(&m_padMutex);
    return (m_released & buttons & ~m_mask) != 0;
}

bool Pad::IsAnyButtonPressed()
{
    VMutexLock lock(&m_padMutex);
    return (m_buttons & ~m_mask) != 0;
}

void Pad::ClearPressedFlag(int buttons)
{
    VMutexLock lock(&m_padMutex);
    // Only the edges go; m_buttons still has the button held, so holding on to it makes no new
    // press.
    m_pressed &= ~buttons;
    m_released &= ~buttons;
}

void Pad::ClearAllButtons()
{
    VMutexLock lock(&m_padMutex);
    m_pressed = 0;
    m_released = 0;
}

void Pad::SetPressed(int buttons)
{
    VMutexLock lock(&m_padMutex);
    m_computerButtons |= buttons;
}

void Pad::ClearComputerButtons()
{
    VMutexLock lock(&m_padMutex);
    m_computerButtons = 0;
}

void Pad::SetButtonMask(int mask)
{
    VMutexLock lock(&m_padMutex);
    // Replaces any earlier mask. The stored state isn't touched, so a button still held shows up
    // again in IsHeld once the mask is lifted.
    m_mask = mask;
}

void Pad::ClearButtonMask()
{
    VMutexLock lock(&m_padMutex);
    m_mask = 0;
}

float Pad::GetPointerX()
{
    VMutexLock lock(&m_padMutex);
    return m_pointerX;
}

float Pad::GetPointerY()
{
    VMutexLock lock(&m_padMutex);
    return m_pointerY;
}

bool Pad::IsPointingAtTV()
{
    VMutexLock lock(&m_padMutex);
    return m_ValidPointerPos;
}

bool Pad::HasPointerMoved()
{
    VMutexLock lock(&m_padMutex);
    return m_ValidPointerPos && (m_pointerX != m_lastPointerPos[0] || m_pointerY != m_lastPointerPos[1]);
}

float Pad::GetHorizonX()
{
    VMutexLock lock(&m_padMutex);
    return m_horizon_x;
}

float Pad::GetHorizonY()
{
    VMutexLock lock(&m_padMutex);
    return m_horizon_y;
}

float Pad::GetAxisValue(StickId stick, AxisId axis)
{
    VMutexLock lock(&m_padMutex);
    return m_axes[stick * 2 + axis];
}

float Pad::GetWheelDelta() { return 0.0f; }

void Pad::EnablePointer(bool on)
{
    VMutexLock lock(&m_padMutex);
    if (on)
    {
        KPADEnableDPD(m_id);
    }
    else
    {
        KPADDisableDPD(m_id);
    }
    m_pointerEnabled = on;
}

void Pad::StartRumble()
{
    VMutexLock lock(&m_padMutex);
    if (WPADIsMotorEnabled())
    {
        WPADControlMotor(m_id, true);
    }
}

void Pad::StopRumble()
{
    VMutexLock lock(&m_padMutex);
    // Stopping doesn't ask WPADIsMotorEnabled as starting does, so a motor already running still
    // gets its stop after rumble was disabled.
    WPADControlMotor(m_id, false);
    m_RumbleTimeLeft = kNoRumble;
}

void Pad::Rumble_For(float seconds)
{
    VMutexLock lock(&m_padMutex);
    m_RumbleTimeLeft = seconds;
    StartRumble();
}

bool Pad::IsPointerEnabled()
{
    VMutexLock lock(&m_padMutex);
    return m_pointerEnabled;
}

bool Pad::IsConnected()
{
    VMutexLock lock(&m_padMutex);
    return m_bIsConnected;
}

Pad::eSlaveState Pad::GetSlaveState()
{
    VMutexLock lock(&m_padMutex);
    return m_slaveState;
}

void Pad::MapStickAsDigital(StickId stick, DigitalPadId pad)
{
    VMutexLock lock(&m_padMutex);
    m_MapStickAsDigital[stick] = pad;
}

Pad::DigitalPadId Pad::IsStickDigital(StickId stick)
{
    VMutexLock lock(&m_padMutex);
    return m_MapStickAsDigital[stick];
}

void Pad::GetPadData(void* out)
{
    VMutexLock lock(&m_padMutex);
    host::KPADStatus status;
    std::memcpy(&status, m_pPadData, kPadDataSize);
    // Changes only the local copy; m_pPadData keeps the status as it was read.
    status.hold |= ButtonsToRemote(m_scriptedThisUpdate);
    std::memcpy(out, &status, kPadDataSize);
}

} // namespace vantoPad
