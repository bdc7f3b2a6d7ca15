/*
 * Keeps a table of screens and runs one of them at a time. GoToScreen only records the wanted
 * screen; the next Update hides the old one, starts the new one's transition and updates it in the
 * same call. Drawing goes to the active screen alone, while device loss, device restore and asset
 * loading go to each registered screen in order of registration. The table holds plain pointers,
 * and nothing here deletes a screen.
 */
#include "main/frontend/ScreenManager.h"

#include "main/frontend/FrontendData.h"
#include "main/frontend/Screen.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"

namespace Frontend
{
ScreenManager::ScreenManager() { ClearScreens(); }

void ScreenManager::ClearScreens()
{
    for (Screen*& screen : m_screens)
        screen = nullptr;
    m_numScreens = 0;
}

void ScreenManager::AddScreen(Screen* screen)
{
    VANTO_ASSERT(m_numScreens < MAX_NUM_SCREENS);
    // Tested again beside the assert, so a full table drops the screen instead of writing past the
    // array.
    if (m_numScreens < MAX_NUM_SCREENS)
        m_screens[m_numScreens++] = screen;
}

Screen* ScreenManager::FindScreen(const std::string& name) const
{
    for (int i = 0; i < m_numScreens; ++i)
    {
        // The first match wins: a second screen registered under the same name could never be
        // found by it.
        if (m_screens[i]->m_name == name)
            return m_screens[i];
    }
    return nullptr;
}

Screen* ScreenManager::GetScreen(const std::string& name) const
{
    Screen* screen = FindScreen(name);
    if (screen == nullptr)
    {
        vantoPrintf("Screen \"%s\" not found!\n", name.c_str());
        VANTO_ASSERT(false);
    }
    return screen;
}

void ScreenManager::GoToScreen(const std::string& name)
{
    Screen* screen = GetScreen(name);
    VANTO_ASSERT(screen);
    if (screen != nullptr)
        GoToScreen(screen);
}

void ScreenManager::Update(float elapsed)
{
    if (m_activeScreen != m_gotoScreen)
    {
        if (m_activeScreen)
            m_activeScreen->SetScreenState(Screen::Screen_Hidden);
        m_activeScreen = m_gotoScreen;
        vantoPrintf("Screen \"%s\"\n", m_activeScreen->m_name.c_str());
        FrontendData& data = FEData();
        // The old name has to move to m_LastScreen before m_CurrentScreen is overwritten below.
        data.m_LastScreen = data.m_CurrentScreen;
        m_activeScreen->SetScreenState(data.m_nextScreenInLeft ? Screen::Screen_TransitionOnLeft
                                                               : Screen::Screen_TransitionOnRight);
        data.m_CurrentScreen = m_activeScreen->m_name;
    }
    if (m_activeScreen)
        m_activeScreen->Update(elapsed);
}

void ScreenManager::PreDraw()
{
    if (m_activeScreen == nullptr)
        return;
    m_activeScreen->PreDraw();
    m_activeScreen->DrawCamera();
}

void ScreenManager::Draw()
{
    if (m_activeScreen)
        m_activeScreen->Draw();
}

void ScreenManager::PostEffectDraw()
{
    if (m_activeScreen)
        m_activeScreen->PostEffectDraw();
}

void ScreenManager::OnLostDevice()
{
    for (int i = 0; i < m_numScreens; ++i)
        m_screens[i]->OnLostDevice();
}

void ScreenManager::OnRestoreDevice()
{
    for (int i = 0; i < m_numScreens; ++i)
        m_screens[i]->OnRestoreDevice();
}

void ScreenManager::LoadAssets()
{
    for (int i = 0; i < m_numScreens; ++i)
        m_screens[i]->LoadAssets();
}

void ScreenManager::FadeBackBufferToColour(unsigned int alpha, unsigned int colour)
{
    const u32 oldColour = vantoGlGetColor();
    const int oldBlend = vantoGetBlendmode();
    vantoGlSetTexture(0);
    // The low byte is opacity: colour 255 and alpha 128 give 0x00000080, black at about half
    // strength.
    vantoGlColor(colour & alpha);
    vantoSetBlendmode(1);
    // Untextured: a sprite would stretch whatever texture was bound last over the screen.
    vantoGlDrawQuadTL(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f);
    vantoGlColor(oldColour);
    vantoSetBlendmode(oldBlend);
}
}
