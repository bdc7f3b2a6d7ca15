/*
 * Sends made-up SDL events through the os service's event pump into the pad service and checks
 * what arrives at the pads. Keyboard and mouse act as remote 1, the first controller shares that
 * remote and the second becomes remote 2. Each test pushes events and calls Frame, which pumps
 * them and then updates the pads, so events pushed before one Frame are seen together. Mouse
 * positions are turned into fractions of the 4:3 picture and not of the window, which is why the
 * window is made wider than the picture.
 */
#include "host/pad/SdlPadService.h"

#include "host/os/Os.h"
#include "libs/vantoPad/PadManager.h"

#include <gtest/gtest.h>

#include <SDL.h>

using vantoPad::Pad;
using vantoPad::PadManager;

namespace
{
// Keyboard and mouse events pushed into SDL reach remote 1 through the os service's event pump.
class SdlPadServiceTest : public ::testing::Test
{
protected:
    // The order matters: the real os service has to be there to pump events, the window before its
    // id is used, and the pad service before PadManager starts reading from it.
    void SetUp() override
    {
        host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kReal, -1));
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // A 4:3 picture in a window twice as wide: bars of 320 on each side.
        m_window = SDL_CreateWindow("pads", 0, 0, 1280, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        host::StartPads(std::make_unique<host::SdlPadService>(4.0f / 3.0f, 960, 720));
        PadManager::Init();
        PadManager::m_padUpdateEnable = true;
        PadManager::GetPad(0)->EnablePointer(true);
        // Connects remote 1 before the test body starts; KeyboardIsAlwaysThereControllersAreNot
        // counts on that and runs no update of its own.
        Frame();
    }

    // Undoes SetUp backwards: the manager goes before the service it reads from, and the window
    // before the video subsystem.
    void TearDown() override
    {
        PadManager::m_padUpdateEnable = false;
        PadManager::Shutdown();
        host::StopPads();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Puts the test form of the os service back, so that later tests do not run on the real
        // one.
        host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kTest, -1));
    }

    // Events are pumped first, so that the update already sees them; the other way round each
    // check would lag one frame behind.
    void Frame()
    {
        host::Os().PumpEvents();
        PadManager::Update(1.0f / 60.0f);
    }

    // Only the scancode is filled in, so keys are told apart by their place on the keyboard and
    // not by the character they type. SDL_PushEvent copies the event, so a local one will do, and
    // it leaves SDL's own keyboard state untouched.
    void Key(SDL_Scancode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = key;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }

    // Takes window coordinates. Without our window the event carries id 0, which belongs to no
    // window.
    void MouseTo(int x, int y, bool inOurWindow = true)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = inOurWindow ? SDL_GetWindowID(m_window) : 0;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    void MouseButton(Uint8 button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(m_window);
        event.button.button = button;
        SDL_PushEvent(&event);
    }

    void WindowEvent(SDL_WindowEventID what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(m_window);
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    Pad& Remote1() { return *PadManager::GetPad(0); }

    SDL_Window* m_window = nullptr;
};
}

TEST_F(SdlPadServiceTest, KeysAreRemoteButtons)
{
    // Several keys may share a button, such as Return and Space for kGo.
    const struct
    {
        SDL_Scancode key;
        int button;
    } table[] = {
        {SDL_SCANCODE_UP, Pad::kUp},          {SDL_SCANCODE_DOWN, Pad::kDown},    {SDL_SCANCODE_LEFT, Pad::kLeft},
        {SDL_SCANCODE_RIGHT, Pad::kRight},    {SDL_SCANCODE_RETURN, Pad::kGo},    {SDL_SCANCODE_SPACE, Pad::kGo},
        {SDL_SCANCODE_BACKSPACE, Pad::kBack}, {SDL_SCANCODE_ESCAPE, Pad::kBack},  {SDL_SCANCODE_1, Pad::kOne},
        {SDL_SCANCODE_2, Pad::kTwo},          {SDL_SCANCODE_EQUALS, Pad::kStart}, {SDL_SCANCODE_MINUS, Pad::kSelect},
        {SDL_SCANCODE_HOME, Pad::kHome},      {SDL_SCANCODE_H, Pad::kHome},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(SDL_GetScancodeName(row.key));
        Key(row.key, true);
        Frame();
        EXPECT_TRUE(Remote1().IsPressed(row.button));
        // No event comes in between: the key stays down, but its press is over.
        Frame();
        EXPECT_TRUE(Remote1().IsHeld(row.button));
        EXPECT_FALSE(Remote1().IsPressed(row.button));
        Key(row.key, false);
        Frame();
        EXPECT_TRUE(Remote1().IsReleased(row.button));
        EXPECT_FALSE(Remote1().IsAnyButtonPressed());
    }
}

TEST_F(SdlPadServiceTest, TapBetweenTwoReadsStillCounts)
{
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    // Both events are pumped before this single read, so the service has to keep the press for it
    // and hand out the release at the next one.
    Frame();
    EXPECT_TRUE(Remote1().IsPressed(Pad::kGo));
    Frame();
    EXPECT_TRUE(Remote1().IsReleased(Pad::kGo));
}

TEST_F(SdlPadServiceTest, MousePointsOverThePictureOnceItMoves)
{
    // Where the mouse rests as the window opens under it is not a move.
    MouseTo(600, 100);
    // The first position only gives later ones something to differ from.
    Frame();
    EXPECT_FALSE(Remote1().IsPointingAtTV());

    MouseTo(640, 120); // middle column, a quarter down
    Frame();
    EXPECT_TRUE(Remote1().IsPointingAtTV());
    // The picture is 480 * 4 / 3 = 640 wide and starts at 320, so (640 - 320) / 640 = 0.5 and 120
    // / 480 = 0.25.
    EXPECT_FLOAT_EQ(Remote1().GetPointerX(), 0.5f);
    EXPECT_FLOAT_EQ(Remote1().GetPointerY(), 0.25f);

    MouseTo(320, 0); // the picture's top-left corner
    Frame();
    // Measured over the whole window, x would be 320 / 1280 = 0.25; the left bar has to be taken
    // off first.
    EXPECT_FLOAT_EQ(Remote1().GetPointerX(), 0.0f);
    EXPECT_FLOAT_EQ(Remote1().GetPointerY(), 0.0f);

    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    Frame();
    EXPECT_FALSE(Remote1().IsPointingAtTV());
    // Coming back in, it points again once it moves inside.
    WindowEvent(SDL_WINDOWEVENT_ENTER);
    MouseTo(0, 0);
    Frame();
    // (0, 0) lies in the left bar, outside the picture.
    EXPECT_FALSE(Remote1().IsPointingAtTV());
    MouseTo(640, 240);
    Frame();
    EXPECT_TRUE(Remote1().IsPointingAtTV());
}

TEST_F(SdlPadServiceTest, ArrowsAndControllersPutTheMouseAsideUntilItMoves)
{
    // Arrow keys put the mouse aside; the other keys listed leave it pointing.
    const struct
    {
        SDL_Scancode key;
        bool putsAside;
    } table[] = {
        {SDL_SCANCODE_LEFT, true},    {SDL_SCANCODE_DOWN, true},    {SDL_SCANCODE_RETURN, false},
        {SDL_SCANCODE_ESCAPE, false}, {SDL_SCANCODE_EQUALS, false}, {SDL_SCANCODE_F1, false},
    };
    // Goes up with each event so that every one is a real move. Six rows of two end at 612, still
    // inside the picture, which spans 320 to 960.
    int x = 600;
    for (const auto& row : table)
    {
        SCOPED_TRACE(SDL_GetScancodeName(row.key));
        MouseTo(x++, 200);
        MouseTo(x++, 200);
        Frame();
        ASSERT_TRUE(Remote1().IsPointingAtTV());
        Key(row.key, true);
        Key(row.key, false);
        Frame();
        EXPECT_EQ(Remote1().IsPointingAtTV(), !row.putsAside);
        // A second update without events shows that the pointer does not come back by itself.
        Frame();
        EXPECT_EQ(Remote1().IsPointingAtTV(), !row.putsAside) << "until the mouse moves";
    }

    // No controller is attached here: the event alone puts the mouse aside and marks a controller
    // as used last.
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_PushEvent(&button);
    Frame();
    EXPECT_FALSE(Remote1().IsPointingAtTV());
    EXPECT_TRUE(host::Pads().ControllerUsedLast());
    MouseTo(x, 300);
    Frame();
    EXPECT_TRUE(Remote1().IsPointingAtTV());
    EXPECT_FALSE(host::Pads().ControllerUsedLast());
}

TEST_F(SdlPadServiceTest, WithoutAWindowTheMouseIsMeasuredOverTheWindowTheProgramWouldOpen)
{
    // 960 x 720 holds the 4:3 picture whole.
    MouseTo(10, 10, false);
    // 480 / 960 = 0.5 and 180 / 720 = 0.25. Measured over the fixture's window the same point
    // would give 0.25 and 0.375, so the check tells the two sizes apart.
    MouseTo(480, 180, false);
    Frame();
    ASSERT_TRUE(Remote1().IsPointingAtTV());
    EXPECT_FLOAT_EQ(Remote1().GetPointerX(), 0.5f);
    EXPECT_FLOAT_EQ(Remote1().GetPointerY(), 0.25f);
}

TEST_F(SdlPadServiceTest, MouseButtonsAndWheel)
{
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    EXPECT_TRUE(Remote1().IsPressed(Pad::kGo));
    MouseButton(SDL_BUTTON_LEFT, false);
    MouseButton(SDL_BUTTON_RIGHT, true);
    // The left button's release and the right button's press arrive in the same update, and
    // neither may hide the other.
    Frame();
    EXPECT_TRUE(Remote1().IsReleased(Pad::kGo));
    EXPECT_TRUE(Remote1().IsPressed(Pad::kBack));
    MouseButton(SDL_BUTTON_RIGHT, false);
    Frame();

    // A notch of the wheel is one tap of the cross pad.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    SDL_PushEvent(&wheel);
    Frame();
    EXPECT_TRUE(Remote1().IsPressed(Pad::kDown));
    // The wheel sends no event for letting go, so the service has to end the tap itself.
    Frame();
    EXPECT_TRUE(Remote1().IsReleased(Pad::kDown));
}

TEST_F(SdlPadServiceTest, LosingFocusLetsGoOfKeys)
{
    Key(SDL_SCANCODE_RIGHT, true);
    Frame();
    EXPECT_TRUE(Remote1().IsHeld(Pad::kRight));
    // No key-up is pushed: the loss of focus alone must release the key, which would otherwise
    // stay held.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(Remote1().IsReleased(Pad::kRight));
}

TEST_F(SdlPadServiceTest, KeyboardIsAlwaysThereControllersAreNot)
{
    EXPECT_TRUE(Remote1().IsConnected());
    for (int chan = 1; chan < PadManager::GetMaxControllers(); ++chan)
        EXPECT_FALSE(PadManager::GetPad(chan)->IsConnected()) << chan;
}

TEST_F(SdlPadServiceTest, ControllersJoinAsRemotes)
{
    // SDL drops controller input while no window has the focus, as our hidden one never does.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The first controller plays along with the keyboard on remote 1, the second is remote 2.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    // Six axes, fifteen buttons and no hats, as for the first one.
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    // Attaching returns a device index, which can shift as devices come and go; the instance id
    // stays with the device.
    const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
    const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
    Frame();
    Frame();
    EXPECT_TRUE(PadManager::GetPad(1)->IsConnected());
    EXPECT_FALSE(PadManager::GetPad(2)->IsConnected());

    // SDL finds only opened joysticks this way. The test opens none itself, so a result also shows
    // that the service did.
    SDL_Joystick* firstStick = SDL_JoystickFromInstanceID(firstId);
    SDL_Joystick* secondStick = SDL_JoystickFromInstanceID(secondId);
    ASSERT_NE(firstStick, nullptr);
    ASSERT_NE(secondStick, nullptr);
    // Different buttons on the two controllers show that their input stays apart: Home must reach
    // remote 1 only.
    SDL_JoystickSetVirtualButton(firstStick, SDL_CONTROLLER_BUTTON_GUIDE, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(secondStick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Frame();
    EXPECT_TRUE(Remote1().IsPressed(Pad::kHome));
    EXPECT_TRUE(PadManager::GetPad(1)->IsPressed(Pad::kGo));
    EXPECT_FALSE(PadManager::GetPad(1)->IsHeld(Pad::kHome));

    // The higher index goes first, so that the index of the first controller is still right below.
    SDL_JoystickDetachVirtual(second);
    Frame();
    EXPECT_FALSE(PadManager::GetPad(1)->IsConnected());
    SDL_JoystickDetachVirtual(first);
    // Lets the service see the removal before the subsystem shuts down.
    Frame();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
