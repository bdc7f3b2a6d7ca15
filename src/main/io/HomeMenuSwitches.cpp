/*
 * Nests requests to hold the HOME menu off and the HOME icon on, each with its own counter, saved
 * flag and mutex. The first request saves the screen's flag and overrides it; the last release
 * puts it back.
 */
#include "main/io/HomeMenuSwitches.h"

#include "main/frontend/Frontend.h"

namespace
{
int g_wiiHomeMenuEnabledNestedCalls = 0;
bool g_wiiHomeMenuEnabled = false;
vthread_mutex g_wiiHomeMenuThreadMutex;
int g_wiiHomeIconEnabledNestedCalls = 0;
bool g_wiiHomeIconEnabled = false;
vthread_mutex g_wiiHomeIconThreadMutex;

Frontend::WiiHomeMenuScreen* HomeMenuScreen() { return Frontend::g_FE ? Frontend::g_FE->m_wiiHomeMenu : nullptr; }
}

// A mutex that already has a handle is skipped, so a repeated call does not initialise it again.
void InitHomeMenuSwitchMutexes()
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    if (!g_wiiHomeMenuThreadMutex.handle)
        vthread_mutex_init(&g_wiiHomeMenuThreadMutex, &attr);
    if (!g_wiiHomeIconThreadMutex.handle)
        vthread_mutex_init(&g_wiiHomeIconThreadMutex, &attr);
}

void NestedEnableHomeMenu(bool enable)
{
    VMutexLock lock(&g_wiiHomeMenuThreadMutex);
    Frontend::WiiHomeMenuScreen* screen = HomeMenuScreen();
    // Here disabling counts up: false, false, true, true gives 1, 2, 1, 0, and only the first and
    // last calls touch the screen.
    if (!enable)
    {
        if (++g_wiiHomeMenuEnabledNestedCalls == 1 && screen)
        {
            g_wiiHomeMenuEnabled = screen->IsEnabled();
            screen->SetEnable(false);
        }
    }
    else if (--g_wiiHomeMenuEnabledNestedCalls == 0 && screen)
    {
        screen->SetEnable(g_wiiHomeMenuEnabled);
    }
}

void NestedEnableHomeIcon(bool enable)
{
    VMutexLock lock(&g_wiiHomeIconThreadMutex);
    Frontend::WiiHomeMenuScreen* screen = HomeMenuScreen();
    // The opposite sense to the menu switch: enabling counts up.
    if (enable)
    {
        if (++g_wiiHomeIconEnabledNestedCalls == 1 && screen)
        {
            g_wiiHomeIconEnabled = screen->IsEnabledDisplayingHomeIcon();
            screen->SetEnableDisplayingHomeIcon(true);
        }
    }
    else if (--g_wiiHomeIconEnabledNestedCalls == 0 && screen)
    {
        screen->SetEnableDisplayingHomeIcon(g_wiiHomeIconEnabled);
    }
}
