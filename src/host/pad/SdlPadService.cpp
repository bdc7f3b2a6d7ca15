/*
 * Turns keyboard, mouse and game controllers into remote statuses. Two paths meet here: the event
 * pump calls Input::OnEvent, which records keys, mouse and device changes, while reads arrive
 * through the base class, which asks IsPresent and then Sample. Controller buttons are polled from
 * SDL at sampling time; their events only update the wake flags and which device was used last.
 * Input has its own mutex because events arrive without the service's m_lock; where both are
 * needed, m_lock is taken first.
 */
#include "host/pad/SdlPadService.h"

#include "host/keyboard/TypedText.h"
#include "host/os/Os.h"
#include "host/pad/PadKeys.h"

#include <mutex>

namespace host
{

namespace
{

// Three quarters of SDL's range: 0xC000 is 49152 of 65535. Both rumble motors get this value.
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMaxMs = 60000; // the game stops it long before

struct ControllerBit
{
    SDL_GameControllerButton button;
    uint32_t remote;
};

const ControllerBit kControllerMap[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kRemoteUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kRemoteDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kRemoteLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRemoteRight},
    {SDL_CONTROLLER_BUTTON_A, kRemoteA},
    {SDL_CONTROLLER_BUTTON_B, kRemoteB},
    {SDL_CONTROLLER_BUTTON_X, kRemoteOne},
    {SDL_CONTROLLER_BUTTON_Y, kRemoteTwo},
    {SDL_CONTROLLER_BUTTON_START, kRemotePlus},
    {SDL_CONTROLLER_BUTTON_BACK, kRemoteMinus},
    {SDL_CONTROLLER_BUTTON_GUIDE, kRemoteHome},
};

uint32_t MouseButtonBit(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return kRemoteA;
    case SDL_BUTTON_RIGHT:
        return kRemoteB;
    default:
        return 0;
    }
}

} // namespace

// What the event pump has told us about the keyboard, the mouse and the
// controllers' comings and goings.
struct SdlPadService::Input
{
    // Guards every field below. It is not recursive, so a method that holds it must not call
    // another that takes it.
    std::mutex lock;
    uint32_t keysHeld = 0;
    uint32_t mouseHeld = 0;
    uint32_t latched = 0;     // went down since the last read, even if up again
    uint32_t latchedKeys = 0; // of those, the ones a key pressed
    bool mouseInside = false;
    bool mouseKnown = false; // a position seen since the mouse came in
    bool pointing = false;   // moved since it came in or since the player steered otherwise
    bool controllerLast = false;
    Uint32 mouseWindow = 0;
    int mouseX = 0;
    int mouseY = 0;
    // Starts true so that the first RescanControllers call looks for controllers that are already
    // plugged in.
    bool rescan = true;
    bool wake[kPadChannels] = {};
    // Joystick instance ids of the opened controllers, -1 for an empty slot. They let OnEvent
    // match a button event to a channel without touching the controller handles.
    SDL_JoystickID slotIds[kPadChannels] = {-1, -1, -1, -1};

    void OnEvent(const SDL_Event& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
};

// Called from OnEvent with the lock held. If the mouse enters at (100, 50), that position is only
// stored; a later event at (101, 50) sets pointing and takes "last used" away from the controller.
void SdlPadService::Input::OnMouseMotion(const SDL_MouseMotionEvent& motion)
{
    // The first position after the mouse comes in (SDL reports where it rests as the window opens under it) is
    // not a move.
    if (mouseKnown && (motion.x != mouseX || motion.y != mouseY))
        pointing = true;
    mouseWindow = motion.windowID;
    mouseX = motion.x;
    mouseY = motion.y;
    mouseKnown = true;
    mouseInside = true;
    controllerLast = controllerLast && !pointing;
}

void SdlPadService::Input::OnEvent(const SDL_Event& event)
{
    std::lock_guard<std::mutex> guard(lock);
    switch (event.type)
    {
    case SDL_KEYDOWN:
        // Repeats are skipped because each would latch a held key again, and keys that go to text
        // entry must not press remote buttons as well.
        if (!event.key.repeat && !TypingTakesKey(event.key.keysym.scancode))
        {
            const uint32_t bit = RemoteBitForKey(event.key.keysym.scancode);
            keysHeld |= bit;
            latched |= bit;
            latchedKeys |= bit;
            if (bit != 0)
                controllerLast = false;
            // Steering by the arrows puts the mouse aside; Enter and the rest act where it points.
            if ((bit & (kRemoteUp | kRemoteDown | kRemoteLeft | kRemoteRight)) != 0)
                pointing = false;
        }
        break;
    case SDL_KEYUP:
        // Releases are not filtered by typing, so a key that went down before text entry began is
        // still let go.
        keysHeld &= ~RemoteBitForKey(event.key.keysym.scancode);
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    {
        const uint32_t bit = MouseButtonBit(event.button.button);
        mouseHeld |= bit;
        // latchedKeys is left alone, which keeps a_by_key at 0 for a click.
        latched |= bit;
        controllerLast = false;
        break;
    }
    case SDL_MOUSEBUTTONUP:
        mouseHeld &= ~MouseButtonBit(event.button.button);
        break;
    case SDL_MOUSEWHEEL:
    {
        int steps = event.wheel.y;
        // SDL reports flipped wheels with the sign reversed; negating brings both kinds to the
        // same direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        {
            steps = -steps;
        }
        // A notch of the wheel is a tap on the cross pad.
        if (steps > 0)
        {
            // Only latched is set, since a wheel has no release event. The next sample shows the
            // button once, and several notches before that sample merge into one tap.
            latched |= kRemoteUp;
        }
        else if (steps < 0)
        {
            latched |= kRemoteDown;
        }
        controllerLast = false;
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
        {
            mouseInside = false;
            // Forgetting the position makes the first one after the mouse returns a new resting
            // place, not a move.
            mouseKnown = false;
            pointing = false;
        }
        else if (event.window.event == SDL_WINDOWEVENT_ENTER)
        {
            mouseInside = true;
        }
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            // The key-up events go elsewhere now; drop what we hold.
            keysHeld = 0;
            mouseHeld = 0;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        // A controller in hand: the mouse is aside until it moves again.
        pointing = false;
        controllerLast = true;
        for (int chan = 0; chan < kPadChannels; ++chan)
        {
            // A controller that holds no slot matches nothing here and wakes no channel.
            if (slotIds[chan] == event.cbutton.which)
            {
                wake[chan] = true;
            }
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        // Only a flag is set here; opening and closing happen in RescanControllers, which runs
        // under m_lock on the reader's side.
        rescan = true;
        break;
    default:
        break;
    }
}

SdlPadService::SdlPadService(float pictureAspect, int windowWidth, int windowHeight)
    : m_pictureAspect(pictureAspect), m_windowWidth(windowWidth), m_windowHeight(windowHeight),
      m_input(std::make_shared<Input>())
{
}

bool SdlPadService::ControllerUsedLast()
{
    std::lock_guard<std::mutex> guard(m_input->lock);
    return m_input->controllerLast;
}

void SdlPadService::Start()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_started)
    {
        return;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    std::shared_ptr<Input> input = m_input;
    Os().AddEventListener([input](const SDL_Event& event) { input->OnEvent(event); });
    m_started = true;
    // Opens what is already connected, so the first reads find it.
    RescanControllers();
}

void SdlPadService::Stop()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_started)
    {
        return;
    }
    // The handles have to be closed while the subsystem is still up, and the nulls keep later
    // calls from using them.
    for (SDL_GameController*& controller : m_controllers)
    {
        if (controller != nullptr)
        {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_started = false;
}

// Brings the slots in line with the connected controllers, but only when a device event asked for
// it. Controllers that stay connected keep their slots, so a player's channel does not change when
// someone else plugs in or leaves.
void SdlPadService::RescanControllers()
{
    {
        std::lock_guard<std::mutex> guard(m_input->lock);
        if (!m_input->rescan)
        {
            return;
        }
        // Cleared before the scan, not after, so a device event that arrives during the scan
        // causes another one on the next call.
        m_input->rescan = false;
    }
    for (SDL_GameController*& controller : m_controllers)
    {
        // Detached controllers go first, which frees their slots for new ones in this same pass.
        if (controller != nullptr && !SDL_GameControllerGetAttached(controller))
        {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
    const int joysticks = SDL_NumJoysticks();
    for (int index = 0; index < joysticks; ++index)
    {
        if (!SDL_IsGameController(index))
        {
            continue;
        }
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        bool known = false;
        int freeSlot = -1;
        // Counting down leaves freeSlot at the lowest empty slot: with slots 1 and 3 empty it is
        // set to 3 and then to 1. The loop runs to the end because a controller that is already
        // open may sit in any slot.
        for (int slot = kPadChannels - 1; slot >= 0; --slot)
        {
            if (m_controllers[slot] == nullptr)
            {
                freeSlot = slot;
            }
            else if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controllers[slot])) == id)
            {
                known = true;
            }
        }
        if (!known && freeSlot >= 0)
        {
            // If opening fails the slot stays null, so it counts as empty here and gets id -1
            // below.
            m_controllers[freeSlot] = SDL_GameControllerOpen(index);
        }
    }
    // The ids are collected before the lock is taken, so the event pump is not held up by these
    // SDL calls.
    SDL_JoystickID ids[kPadChannels];
    for (int slot = 0; slot < kPadChannels; ++slot)
    {
        ids[slot] = m_controllers[slot] != nullptr
                        ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controllers[slot]))
                        : -1;
    }
    std::lock_guard<std::mutex> guard(m_input->lock);
    for (int slot = 0; slot < kPadChannels; ++slot)
    {
        // An emptied slot has id -1 and does not wake its channel; only a new id does.
        if (ids[slot] != m_input->slotIds[slot] && ids[slot] >= 0)
        {
            m_input->wake[slot] = true; // a newly plugged controller answers at once
        }
        m_input->slotIds[slot] = ids[slot];
    }
}

uint32_t SdlPadService::ControllerButtons(SDL_GameController* controller)
{
    uint32_t hold = 0;
    for (const ControllerBit& entry : kControllerMap)
    {
        if (SDL_GameControllerGetButton(controller, entry.button))
        {
            hold |= entry.remote;
        }
    }
    return hold;
}

// Maps the mouse from window coordinates to the picture's -1..1 range. Returns false and leaves
// pos untouched while the mouse is outside, is not pointing, or the window has no area.
bool SdlPadService::PointerPosition(PadVec2& pos)
{
    Uint32 windowId;
    int x;
    int y;
    {
        std::lock_guard<std::mutex> guard(m_input->lock);
        if (!m_input->mouseInside || !m_input->pointing)
        {
            return false;
        }
        // Copied out so that the lock is free before the window calls below.
        windowId = m_input->mouseWindow;
        x = m_input->mouseX;
        y = m_input->mouseY;
    }
    int width = m_windowWidth;
    int height = m_windowHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
    {
        SDL_GetWindowSize(window, &width, &height);
    }
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    // The picture keeps its shape and is centred, with bars on two sides.
    float pictureW = static_cast<float>(width);
    float pictureH = pictureW / m_pictureAspect;
    // Full width is tried first. For a 4:3 picture in a 1280x720 window that gives a height of
    // 960, too tall, so the height becomes 720 and the width 960. The bars are then 160 wide: x =
    // 160 maps to -1, x = 640 to 0 and x = 1120 to 1.
    if (pictureH > height)
    {
        pictureH = static_cast<float>(height);
        pictureW = pictureH * m_pictureAspect;
    }
    const float left = (width - pictureW) * 0.5f;
    const float top = (height - pictureH) * 0.5f;
    pos.x = 2.0f * (x - left) / pictureW - 1.0f;
    pos.y = 2.0f * (y - top) / pictureH - 1.0f;
    return true;
}

// Builds one status from the present state, however large the buffer is, so there is no backlog of
// older ones. Keyboard and mouse count for channel 0 only, where they are merged with that slot's
// controller.
int SdlPadService::Sample(int chan, KPADStatus* buf, int len)
{
    if (len <= 0)
    {
        return 0;
    }
    KPADStatus status{};
    status.dev_type = kDeviceCore;
    status.wpad_err = kPadErrNone;
    // The roll vector of a remote held level.
    status.horizon = PadVec2{1.0f, 0.0f};
    if (m_controllers[chan] != nullptr)
    {
        status.hold |= ControllerButtons(m_controllers[chan]);
    }
    if (chan == 0)
    {
        {
            std::lock_guard<std::mutex> guard(m_input->lock);
            // latched adds presses that ended before this read: if Enter went down and up in
            // between, keysHeld is 0 but latched still holds kRemoteA, so the tap shows in one
            // status.
            status.hold |= m_input->keysHeld | m_input->mouseHeld | m_input->latched;
            status.a_by_key = ((m_input->keysHeld | m_input->latchedKeys) & kRemoteA) != 0 ? 1 : 0;
            // Cleared under the same lock as the read above; a press that came between the two
            // would otherwise be lost.
            m_input->latched = 0;
            m_input->latchedKeys = 0;
        }
        // Has to stay outside the block above, because PointerPosition takes the same
        // non-recursive lock.
        status.dpd_valid_fg = PointerPosition(status.pos) ? 1 : 0;
    }
    buf[0] = status;
    return 1;
}

// Read and Probe ask this before they rely on a device, which makes it the place to pick up
// plugged and unplugged controllers. Channel 0 is present even without a controller, thanks to the
// keyboard and mouse.
bool SdlPadService::IsPresent(int chan)
{
    RescanControllers();
    return chan == 0 || m_controllers[chan] != nullptr;
}

void SdlPadService::DriveMotor(int chan, bool on)
{
    if (m_controllers[chan] != nullptr)
    {
        const Uint16 strength = on ? kRumbleStrength : 0;
        // SDL stops the rumble by itself once the duration runs out; strength 0 stops it at once.
        SDL_GameControllerRumble(m_controllers[chan], strength, strength, on ? kRumbleMaxMs : 0);
    }
}

bool SdlPadService::TakeWake(int chan)
{
    std::lock_guard<std::mutex> guard(m_input->lock);
    bool wake = m_input->wake[chan];
    m_input->wake[chan] = false;
    // latched is only looked at here and is cleared by Sample, so the press that wakes remote 1
    // also appears in the status of that same Read.
    if (chan == 0 && m_input->latched != 0)
    {
        wake = true;
    }
    return wake;
}

} // namespace host
