#include "main/frontend/FrontendStandIns.h"

#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/PadManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/glScene_Screen.h"
#include "main/game/logic/ScoringEffectsStandIn.h"
#include "main/io/GameFile.h"
#include "main/scene/Factory.h"
#include "main/scene/WorldLoading.h"

#include <memory>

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

// The sound bank, skins, cursors and background video are not wired yet.
void Frontend::PlaySound(FrontEndSounds which)
{
    if (which != kFrontEndSoundInvalid)
        festandin::PlayedSounds().push_back(which);
}
void Frontend::StopAllSoundEvents() { ++festandin::StopAllCount(); }
void Frontend::StopBGSoundLoop() {}
std::string Frontend::GetSkinID() const { return festandin::SkinId(); }
bool Frontend::IsSkinLoaded() const { return festandin::SkinWorldsLoaded(); }
void Frontend::SetBackgroundVideo(const char*) {}
void Frontend::SetDrawBackground(bool) {}
void Frontend::DrawBackground() {}
void Frontend::UpdateIdent() {}
void Frontend::UpdateCursors(float) {}
void Frontend::DrawCursors() {}
bool Frontend::GetCursorPos(float&, float&) const { return false; }
void Frontend::SetAllCursorsHidden(bool) {}
}

namespace festandin
{
namespace
{
std::vector<Frontend::FrontEndSounds> s_playedSounds;
int s_stopAllCount = 0;
std::string s_skinId;
std::unique_ptr<glScene::World> s_skinWorld;
std::unique_ptr<glScene::World> s_sharedWorld;

std::unique_ptr<glScene::World> LoadSkinWorld(const std::string& root)
{
    std::unique_ptr<glScene::World> world = std::make_unique<glScene::World>();
    std::string script;
    if (!ReadGameFile(root + "/world.lua", script))
        return world;
    {
        glScene::Factory factory(*world);
        factory.Load(script.c_str(), script.size(), (root + "/world.lua").c_str());
    }
    // The scene fonts' pages are drawn at half size, as the textures are.
    for (glScene::Component* c : world->m_components)
    {
        if (glScene::Font* font = dynamic_cast<glScene::Font*>(c))
            font->m_textureScale = 0.5f;
    }
    glScene::LoadWorldResources(*world, root);
    return world;
}
}

void DoWiiAsyncLoad(Frontend::Frontend& fe)
{
    vantoPad::PadManager::m_padUpdateEnable = true;
    LoadSkinWorlds();
    fe.LoadScreenAssets(true);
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
        {kMainGroup, "AttractMode", "scripts/attractmode.lua"},
        {kMainGroup, "TitleScreen", "scripts/title.lua"},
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

std::vector<Frontend::FrontEndSounds>& PlayedSounds() { return s_playedSounds; }
int& StopAllCount() { return s_stopAllCount; }
std::string& SkinId() { return s_skinId; }

void LoadSkinWorlds()
{
    s_sharedWorld = LoadSkinWorld("frontend/skins/shared");
    s_skinWorld = LoadSkinWorld("frontend/skins/0");
}

void InstallSkinWorlds(std::unique_ptr<glScene::World> shared, std::unique_ptr<glScene::World> skin)
{
    s_sharedWorld = std::move(shared);
    s_skinWorld = std::move(skin);
}

void UnloadSkinWorlds()
{
    s_skinWorld.reset();
    s_sharedWorld.reset();
}

bool SkinWorldsLoaded() { return s_sharedWorld != nullptr; }
glScene::World* SkinWorld() { return s_skinWorld.get(); }
glScene::World* SharedWorld() { return s_sharedWorld.get(); }

void SetTitleScreenMenuMode(bool) {}
void SetVideoScreenNext(const std::string&, const std::string&) {}
void AskQuitQuestion(unsigned int, void (*)(void*, int), void*) {}
void PauseEffects() {}
void ResumeEffects() {}
void EffectsPreRender() {}
void EffectsPostRender() {}
bool AnimeshHeld(const std::string&) { return false; }
void StopTitleScreenScenes()
{
    fxstandin::StopAnimesh("animesh/TitleScreen/loop/TitleScreenLoop.ams");
    fxstandin::StopAnimesh("animesh/TitleScreen/in/TitleScreenIn.ams");
}
void ArbitraryDiscStatusCheck() {}
}
