/*
 * Builds a screen's scene world from scripts, drives it while the screen lives, and starts and
 * stops the named commands in it. OnEnter makes the world and fills it through a Factory;
 * RunGlSceneEnterScripts later queues its opening commands, and OnDeactive queues the closing one.
 * The free functions below do the work on a given world: RunScript only appends a command to
 * m_runningCommands, while StopScript finishes a running one and takes it off that list.
 */
#include "main/frontend/screens/ScreenWorldHelper.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantogl/vantogl.h"
#include "main/frontend/Frontend.h"
#include "main/scene/Factory.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>

namespace Frontend
{
ScreenWorldHelper::ScreenWorldHelper(Frontend& f) : m_fe(f) {}

// Covers a helper destroyed while it still holds a world; after OnExit the pointer is null and
// this does nothing.
ScreenWorldHelper::~ScreenWorldHelper() { delete m_world; }

void ScreenWorldHelper::OnEnter()
{
    // Entering always starts from a fresh world.
    delete m_world;
    m_world = nullptr;
    AssertNoWorld();
    m_world = new glScene::World();
    m_worldAge = vantoGlDisplayGetVSyncCount();
    glScene::Factory factory(*m_world);
    // Must come before the scripts are populated, because Populate looks each script up in
    // m_resolveWorlds. The language strings follow last, since they are applied to the components
    // present by then.
    m_fe.m_skins.AddWorlds(factory.m_resolveWorlds);
    PopulateAndStartBackground(factory, m_scriptName);
    Language::SetupComponentsString(m_world->m_components);
}

void ScreenWorldHelper::OnExit()
{
    delete m_world;
    m_world = nullptr;
}

// Only queues the closing script, so the world has to outlive this call for the script to play;
// OnExit is what deletes it.
void ScreenWorldHelper::OnDeactive()
{
    if (m_world)
        RunScript(*m_world, "OnExit");
}

void ScreenWorldHelper::Update(float dt)
{
    if (m_world)
        m_world->Update(dt);
}

void ScreenWorldHelper::Render()
{
    if (m_world)
        m_world->Render();
}

// Needs a world, as do the script methods below: unlike Update and Render they use m_world
// unchecked, so callers test it first where the screen may not have been entered.
void ScreenWorldHelper::SetGlobalFade(float fade_value) { m_world->SetGlobalFade(fade_value); }

void ScreenWorldHelper::RunGlSceneEnterScripts()
{
    glScene::Factory factory(*m_world);
    StartOnEnterScripts(factory);
}

void ScreenWorldHelper::RunGlSceneScript(const std::string& name) { RunScript(*m_world, name); }

void ScreenWorldHelper::StopGlSceneScript(const std::string& name) { StopScript(*m_world, name); }

bool ScreenWorldHelper::IsRunningScript(const std::string& name) { return IsRunning(*m_world, name); }

void ScreenWorldHelper::StopAllSceneScripts()
{
    for (glScene::Command* command : m_world->m_runningCommands)
    {
        // A command that was queued but has not begun is started first, so that it too goes
        // through Start and Finish. The entries stay in the list.
        if (!command->IsRunning())
            command->Start();
        command->Finish();
    }
}

void ScreenWorldHelper::AssertNoWorld() const
{
    if (m_world == nullptr)
        return;
    vantoPrintf("\n\nERROR:\n");
    vantoPrintf("Previous world created on frame %d\n", m_worldAge);
    vantoPrintf("Asking for a new world on frame %d\n", vantoGlDisplayGetVSyncCount());
    vantoPrintf("\n\n Check the screen that you are going into.\n");
    vantoPrintf("It is failing to call Screen::OnExit\n");
    VANTO_ASSERT(!m_world);
}

void PopulateAndStartBackground(glScene::Factory& factory, const std::string& name)
{
    Populate(factory, "scripts/shared.lua");
    Populate(factory, "scripts/wii.lua");
    // A screen with no script name gets just the two shared scripts, as Populate ignores an empty
    // name.
    Populate(factory, name);
}

void StartOnEnterScripts(glScene::Factory& factory)
{
    RunScript(factory.m_world, "background");
    RunScript(factory.m_world, "OnEnter");
}

void Populate(glScene::Factory& f, const std::string& name)
{
    if (name.empty())
        return;
    // A world that lacks the script (a damaged world.lua) is disc data like any other: the screen is built
    // without it, and every program says so.
    glScene::Component* component = glScene::WorldListFindComponent(f.m_resolveWorlds, name);
    if (component == nullptr)
    {
        std::printf("scene %s: no such script in the world\n", name.c_str());
        return;
    }
    glScene::UserDataResource* data = dynamic_cast<glScene::UserDataResource*>(component);
    if (data == nullptr)
    {
        std::printf("scene %s: the world's component of that name is not a script\n", name.c_str());
        return;
    }
    glScene::FactoryLoadUserData(f, *data);
}

void RunScript(glScene::World& w, const std::string& name)
{
    RunScript(w, glScene::CmdListFindByName(w.m_commands, name));
}

void RunScript(glScene::World& w, glScene::Command* cmd)
{
    if (cmd)
        w.m_runningCommands.push_back(cmd);
}

bool IsRunning(glScene::World& w, const std::string& name)
{
    return IsRunning(w, glScene::CmdListFindByName(w.m_commands, name));
}

bool IsRunning(glScene::World&, glScene::Command* cmd) { return cmd != nullptr && cmd->IsRunning(); }

void StopScript(glScene::World& w, const std::string& name)
{
    StopScript(w, glScene::CmdListFindByName(w.m_runningCommands, name));
}

void StopScript(glScene::World& w, glScene::Command* cmd)
{
    // A command that is queued but not yet running is left in the list untouched.
    if (cmd == nullptr || !cmd->IsRunning())
        return;
    cmd->Finish();
    auto it = std::find(w.m_runningCommands.begin(), w.m_runningCommands.end(), cmd);
    if (it != w.m_runningCommands.end())
        w.m_runningCommands.erase(it);
}

// Steps to a neighbour of `in`, wrapping at both ends; the list must hold at least two components.
// With A, B, C: forwards from C gives A, and backwards from A gives C. An `in` that is not listed,
// null included, counts as A, so forwards gives B and backwards gives C.
glScene::Component* GetNextComponent(std::list<glScene::Component*>& list, glScene::Component* in, bool forwards)
{
    VANTO_ASSERT(list.size() > 1);
    auto it = list.begin();
    for (; it != list.end() && *it != in; ++it)
        vantoPrintf("%s\n", (*it)->m_name.c_str());
    if (it == list.end())
        it = list.begin();
    if (forwards)
    {
        ++it;
        return it == list.end() ? list.front() : *it;
    }
    return it == list.begin() ? list.back() : *std::prev(it);
}
}
