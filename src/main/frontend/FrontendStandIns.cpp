/*
 * Registers plain scene screens, each a page name paired with its Lua script, for one set-up group
 * per call, and gives two other front-end calls empty bodies.
 */
#include "main/frontend/FrontendStandIns.h"

#include "main/frontend/Frontend.h"
#include "main/frontend/screens/glScene_Screen.h"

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
        {kMainGroup, "OptionsMenu", "scripts/options.lua"},
        {kOptionsGroup, "ScreenScale", "scripts/ScreenScale.lua"},
        {kOptionsGroup, "ThemeSelect", "scripts/ThemeSelect.lua"},
        {kOptionsGroup, "MicVolume", "scripts/MicVolume.lua"},
        {kOptionsGroup, "Credits", "scripts/credits.lua"},
        {kGameGroup, "Encore", "scripts/encore.lua"},
    };
    // A group may own several rows or none: kOptionsGroup registers four screens, while
    // kSinglePlayerGroup and kPersonaliseGroup match nothing and register nothing.
    for (const SceneOnlyScreen& screen : kScreens)
    {
        if (screen.group == group)
            fe.Register(new Frontend::glScene_Screen(screen.name, screen.script));
    }
}

void SetVideoScreenNext(const std::string&, const std::string&) {}
void FillinCredits() {}
}
