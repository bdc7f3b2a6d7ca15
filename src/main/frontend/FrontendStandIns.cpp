#include "main/frontend/FrontendStandIns.h"

#include "libs/vantoPad/PadManager.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/glScene_Screen.h"

namespace festandin
{
void DoWiiAsyncLoad(Frontend::Frontend& fe)
{
    vantoPad::PadManager::m_padUpdateEnable = true;
    Frontend::LoadContentPacks();
    fe.m_skins.m_catalogue = Frontend::g_contentPack;
    fe.m_background.m_catalogue = Frontend::g_contentPack;
    fe.LoadScreenAssets(true);
    fe.m_skins.LoadSharedSkin();
    fe.m_wiiHomeMenu->SetEnable(true);
}

void ApplySaveDataSettings(Frontend::Frontend& fe)
{
    fe.m_skins.SetSkin(Frontend::g_contentPack->m_selectedFrontendSkinID);
    fe.m_skins.LoadSkin();
    fe.LoadScreenAssets(false);
}

void RegisterSceneOnlyScreens(Frontend::Frontend& fe, ScreenGroup group)
{
    struct SceneOnlyScreen
    {
        ScreenGroup group;
        const char* name;
        const char* script;
    };
    static const SceneOnlyScreen kScreens[] = {
        {kMainGroup, "OptionsMenu", "scripts/options.lua"},
        {kSinglePlayerGroup, "GameSelect", "scripts/gamesel.lua"},
        {kSinglePlayerGroup, "ModeSelect", "scripts/modesel.lua"},
        {kSinglePlayerGroup, "SongSelect", "scripts/SongSelect.lua"},
        {kSinglePlayerGroup, "SongSummary", "scripts/selsummary.lua"},
        {kSinglePlayerGroup, "PartSelect", "scripts/partsel.lua"},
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

void SetVideoScreenNext(const std::string&, const std::string&) {}
void AskQuitQuestion(unsigned int, void (*)(void*, int), void*) {}
}
