/*
 * Gathers window events, termination signals and scripted desk input on the main thread and turns
 * them into reset and power presses and listener calls. PumpEvents is the way in for all three;
 * SDL and scripted events go through Dispatch, while a signal becomes a power press directly. Exit
 * ends the process with a status that tells how, or replaces it with a fresh run of the program.
 */
#include "host/os/Os.h"

#include "host/ServiceSlot.h"

#include <signal.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace host
{
namespace
{
ServiceSlot<OsService> s_os;
std::atomic<bool> s_terminateRequested{false};

// Only sets a flag, since a signal handler may do very little; PumpEvents acts on it later.
void OnTerminateSignal(int) { s_terminateRequested = true; }

const sigset_t& TerminateSignals()
{
    static const sigset_t signals = [] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGINT);
        return set;
    }();
    return signals;
}
}

// The thread that constructs the service counts as the main thread from then on.
OsService::OsService(Form form, int exitAfterFrames)
    : m_form(form), m_exitAfterFrames(exitAfterFrames), m_mainThread(std::this_thread::get_id())
{
    if (m_form == Form::kReal)
    {
        // Comes before SDL's start, because SDL installs its own handlers for these signals where
        // it finds the default ones.
        CatchTerminateSignal();
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
}

OsService::~OsService()
{
    if (m_form == Form::kReal)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void OsService::PressReset()
{
    if (m_resetCallback)
        m_resetCallback();
}

// A power press that came before there was a callback is delivered here, once. The flag is cleared
// first, so a callback that registers again does not get the same press twice.
void OsService::SetPowerCallback(void (*callback)())
{
    m_powerCallback = callback;
    if (m_powerCallback && m_powerPending)
    {
        m_powerPending = false;
        m_powerCallback();
    }
}

void OsService::PressPower()
{
    if (m_powerCallback)
        m_powerCallback();
    else
        m_powerPending = true;
}

void OsService::AddEventListener(std::function<void(const SDL_Event&)> listener)
{
    m_listeners.push_back(std::move(listener));
}

void OsService::SetDeskInput(std::vector<DeskEvent> events, std::function<uint64_t()> now)
{
    m_deskInput = std::move(events);
    m_deskInputNext = 0;
    m_now = std::move(now);
}

void OsService::Dispatch(const SDL_Event& event)
{
    // Ignoring key repeats makes a held key count as one press. Listeners still get these events
    // too.
    if (event.type == SDL_QUIT)
        PressPower();
    else if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F5)
        PressReset();
    else if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F10)
        PressPower();
    for (auto& listener : m_listeners)
        listener(event);
}

void OsService::PumpEvents()
{
    if (!IsMainThread())
        return;
    if (m_form == Form::kReal)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Dispatch(event);
        // Reading and clearing in one step loses no signal that arrives in between; several since
        // the last pump make one press.
        if (s_terminateRequested.exchange(false))
            PressPower();
    }
    if (m_deskInputNext < m_deskInput.size())
    {
        // The clock is asked only while scripted events remain, so m_now may be empty without
        // them.
        const uint64_t now = m_now();
        while (m_deskInputNext < m_deskInput.size() && m_deskInput[m_deskInputNext].atUs <= now)
            Dispatch(m_deskInput[m_deskInputNext++].event);
    }
}

void OsService::CountFrame()
{
    // Comparing for equality presses power once, not again on each later frame.
    if (IsMainThread() && m_exitAfterFrames >= 0 && ++m_framesPumped == m_exitAfterFrames)
        PressPower();
}

void OsService::Exit(SystemExit how)
{
    if (m_exitHook)
        m_exitHook(how);
    // _Exit and exec both skip the usual flushing of stdio buffers.
    std::fflush(nullptr);
    switch (how)
    {
    case SystemExit::kRestart:
        // Does not return, so control never reaches the next case.
        Restart();
    case SystemExit::kReturnToMenu:
        std::_Exit(kExitStatusMenu);
    case SystemExit::kReturnToDataManager:
        std::_Exit(kExitStatusDataManager);
    case SystemExit::kShutdown:
        break;
    }
    std::_Exit(kExitStatusShutdown);
}

void OsService::Restart()
{
    if (m_restartArgv.empty())
        std::_Exit(kExitStatusShutdown);
    std::vector<char*> argv;
    // The pointers lead into m_restartArgv's own strings, and exec needs the null that ends the
    // list.
    for (std::string& arg : m_restartArgv)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    SDL_Quit();
    // Held back until the new image catches them: its libraries take a while to load.
    sigprocmask(SIG_BLOCK, &TerminateSignals(), nullptr);
    // A program path with a slash is run as it is; a bare name is looked up like the shell does.
    execvp(argv[0], argv.data());
    // Reached only when execvp fails, as success replaces the process.
    std::perror("restart");
    std::_Exit(kExitStatusShutdown);
}

// The handlers go in before the unblocking: a signal held back until then would otherwise meet the
// default action and kill the process.
void CatchTerminateSignal()
{
    struct sigaction action = {};
    action.sa_handler = OnTerminateSignal;
    action.sa_flags = SA_RESTART; // a read the signal interrupts goes on instead of failing
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr); // Ctrl-C in the terminal
    // The program's launcher, and a restart, hold both back across the exec: one that came meanwhile arrives now.
    sigprocmask(SIG_UNBLOCK, &TerminateSignals(), nullptr);
}

OsService& Os() { return s_os.Get(); }
void StartOs(std::unique_ptr<OsService> os) { s_os.Start(std::move(os)); }
void StopOs() { s_os.Stop(); }
// OSInit asks this first, so a second call to it changes nothing.
bool OsStarted() { return s_os.Started(); }
}
