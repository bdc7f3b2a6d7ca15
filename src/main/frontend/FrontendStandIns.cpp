#include "main/frontend/FrontendStandIns.h"

#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/glScene_Screen.h"

namespace Frontend
{
WiiHomeMenuScreen::WiiHomeMenuScreen()
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    vthread_mutex_init(&m_mutex, &attr);
}

WiiHomeMenuScreen::~WiiHomeMenuScreen() { vthread_mutex_destroy(&m_mutex); }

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
}

namespace festandin
{
void RegisterSceneOnlyScreens(Frontend::Frontend& fe, ScreenGroup group)
{
    struct SceneOnlyScreen
    {
        ScreenGroup group;
        const char* name;
        const char* script;
    };
    static const SceneOnlyScreen kScreens[] = {
        {kMainGroup, "AttractMode", "scripts/attractmode.lua"},
        {kMainGroup, "TitleScreen", "scripts/title.lua"},
        {kMainGroup, "OptionsMenu", "scripts/options.lua"},
        {kOptionsGroup, "ScreenScale", "scripts/ScreenScale.lua"},
        {kOptionsGroup, "ThemeSelect", "scripts/ThemeSelect.lua"},
        {kOptionsGroup, "MicVolume", "scripts/MicVolume.lua"},
        {kOptionsGroup, "Credits", "scripts/credits.lua"},
        {kGameGroup, "Encore", "scripts/encore.lua"},
        {kGameGroup, "ScoreSummary", "scripts/ScoreSummary.lua"},
        {kGameGroup, "WinnerScreen", "scripts/winning.lua"},
    };
    for (const SceneOnlyScreen& screen : kScreens)
    {
        if (screen.group == group)
            fe.Register(new Frontend::glScene_Screen(screen.name, screen.script));
    }
}

void SetTitleScreenMenuMode(bool) {}
void SetVideoScreenNext(const std::string&, const std::string&) {}
void StopTitleScreenScenes()
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
    {
        fx->StopAnimesh("animesh/TitleScreen/loop/TitleScreenLoop.ams");
        fx->StopAnimesh("animesh/TitleScreen/in/TitleScreenIn.ams");
    }
}

void FillinCredits() {}
}
