#pragma once

#include "host/pad/PadService.h"

#include <SDL.h>

#include <memory>

namespace host
{

// Real form. Remote 1 is the keyboard and mouse together with the first game
// controller; the second to fourth controllers are remotes 2 to 4.
//
// The mouse points at the picture only once it moves: a mouse resting where the
// window opened, or where it was when the player took up the arrow keys or a
// controller, is a remote held away from the screen.
//
// Keyboard and mouse events come from the os service's event pump (main
// thread); controllers are read from SDL's state, which that pump keeps current.
class SdlPadService : public PadService
{
public:
    // pictureAspect: width over height of the picture inside the window; the
    // pointer is measured over the picture, not the whole window. Without a
    // window (headless) it is measured over one of the given size.
    SdlPadService(float pictureAspect, int windowWidth, int windowHeight);

    // Whether a game controller, rather than the keyboard or the mouse, was
    // the last thing the player used.
    bool ControllerUsedLast() override;

    void Start() override;
    void Stop() override;

protected:
    int Sample(int chan, KPADStatus* buf, int len) override;
    bool IsPresent(int chan) override;
    void DriveMotor(int chan, bool on) override;
    bool TakeWake(int chan) override;

private:
    struct Input;
    void RescanControllers();
    bool PointerPosition(PadVec2& pos);
    static uint32_t ControllerButtons(SDL_GameController* controller);

    const float m_pictureAspect;
    const int m_windowWidth;
    const int m_windowHeight;
    bool m_started = false;
    SDL_GameController* m_controllers[kPadChannels] = {};

    // Shared with the listener the os service keeps, which may outlive us.
    std::shared_ptr<Input> m_input;
};

} // namespace host
