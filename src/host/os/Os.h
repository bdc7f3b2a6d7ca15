#pragma once

#include "host/os/DeskInput.h"

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace host
{
// The ways a program can leave.
enum class SystemExit
{
    kRestart,
    kReturnToMenu,
    kReturnToDataManager,
    kShutdown,
};

// Exit statuses of the program for each way out (a restart re-executes instead of exiting).
constexpr int kExitStatusShutdown = 0;
constexpr int kExitStatusMenu = 3;
constexpr int kExitStatusDataManager = 4;
constexpr int kExitStatusFatal = 5;
constexpr int kExitStatusNoDisc = 6;

// Reset and power buttons, the ways out of the program, and the window's event pump.
// Keyboard: F5 is the reset button, F10 the power button; closing the window, SIGTERM or SIGINT (Ctrl-C)
// also press power.
class OsService
{
public:
    enum class Form
    {
        kReal, // SDL events, signals, real exits
        kTest, // no SDL; exits go to the exit hook
    };

    OsService(Form form, int exitAfterFrames);
    ~OsService();

    void SetResetCallback(void (*callback)()) { m_resetCallback = callback; }
    // A power press that came before the callback existed (window closed or a signal during start-up) is handed
    // to the callback as soon as it is set.
    void SetPowerCallback(void (*callback)());
    void PressReset();
    void PressPower();

    // Main thread only (elsewhere it does nothing): hands window events to listeners, turns the reset and power
    // keys, window close and the signals into button presses.
    void PumpEvents();
    // Main thread only: a frame was shown; counts frames for TRILLO_EXIT_AFTER.
    void CountFrame();
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Events the pump hands on as if the window had them, each once `now` (clock microseconds) reaches its time.
    void SetDeskInput(std::vector<DeskEvent> events, std::function<uint64_t()> now);

    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    // The command line a restart runs again.
    void SetRestartCommand(std::vector<std::string> argv) { m_restartArgv = std::move(argv); }
    // Replaces the real exits (tests).
    void SetExitHook(std::function<void(SystemExit)> hook) { m_exitHook = std::move(hook); }

    [[noreturn]] void Exit(SystemExit how);

private:
    [[noreturn]] void Restart();
    void Dispatch(const SDL_Event& event);

    Form m_form;
    int m_exitAfterFrames;
    int m_framesPumped = 0;
    std::thread::id m_mainThread;
    void (*m_resetCallback)() = nullptr;
    void (*m_powerCallback)() = nullptr;
    bool m_powerPending = false;
    std::vector<std::function<void(const SDL_Event&)>> m_listeners;
    std::vector<DeskEvent> m_deskInput;
    size_t m_deskInputNext = 0;
    std::function<uint64_t()> m_now;
    std::vector<std::string> m_restartArgv;
    std::function<void(SystemExit)> m_exitHook;
};

// Turns SIGTERM and SIGINT into a power press for the OS service's event pump, and lets through one held back until
// now. The program calls it first of all, so a signal during the slow start-up (libraries loading, graphics set-up)
// is kept instead of killing it.
void CatchTerminateSignal();

OsService& Os();
void StartOs(std::unique_ptr<OsService> os);
void StopOs();
bool OsStarted();
}
