/*
 * Holds the HOME-menu screen's flags behind one mutex per object, and passes the pad and mic check
 * switches on to the pad-removed screen. Each getter or setter is atomic only by itself, so a
 * caller that saves a flag and restores it later needs its own lock around the pair.
 */
#include "main/io/FrontendStandIn.h"

namespace Frontend
{
Frontend* g_FE = nullptr;

WiiHomeMenuScreen::WiiHomeMenuScreen()
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    vthread_mutex_init(&m_mutex, &attr);
}

WiiHomeMenuScreen::~WiiHomeMenuScreen() { vthread_mutex_destroy(&m_mutex); }

// Nothing in the class changes m_hidden, so this stays true.
bool WiiHomeMenuScreen::IsHidden()
{
    VMutexLock lock(&m_mutex);
    return m_hidden;
}

bool WiiHomeMenuScreen::IsEnabled()
{
    VMutexLock lock(&m_mutex);
    return m_enabled;
}

bool WiiHomeMenuScreen::IsEnabledDisplayingHomeIcon()
{
    VMutexLock lock(&m_mutex);
    return m_homeIconEnabled;
}

void WiiHomeMenuScreen::SetEnable(bool enable)
{
    VMutexLock lock(&m_mutex);
    m_enabled = enable;
}

void WiiHomeMenuScreen::SetEnableDisplayingHomeIcon(bool enable)
{
    VMutexLock lock(&m_mutex);
    m_homeIconEnabled = enable;
}

bool WiiHomeMenuScreen::DisplayingHomeIcon()
{
    VMutexLock lock(&m_mutex);
    return m_displayingHomeIcon;
}

void WiiHomeMenuScreen::SetDisplayingHomeIcon(bool displaying)
{
    VMutexLock lock(&m_mutex);
    m_displayingHomeIcon = displaying;
}

void Frontend::EnablePadRemovedScreen(bool enable)
{
    // Without a pad-removed screen the request is dropped, not remembered.
    if (m_padRemoved)
        m_padRemoved->m_enabledPadCheck = enable;
}

void Frontend::EnableMicRemovedScreen(bool enable)
{
    if (m_padRemoved)
        m_padRemoved->m_enabledMicCheck = enable;
}
}
