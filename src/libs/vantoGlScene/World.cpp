/*
 * Drives a scene from its components, its commands and a running list that only borrows pointers
 * to commands. Each update steps the running commands, then the components, and works out the
 * world matrices last, so the next render reflects both. Rendering and matrices start at the group
 * named ROOT_NAME, which the constructor puts in. On teardown, running commands are finished
 * before the owned commands are deleted.
 */
#include "libs/vantoGlScene/World.h"

#include "base/vantoAssert.h"
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/TimeCurve.h"

#include <algorithm>

namespace glScene
{
const std::string World::ROOT_NAME = "root";
const std::string World::HERMIT_CURVE_NAME = "speed_up_curve";
const std::string World::SIN_CURVE_NAME = "slow_down_curve";
const std::string World::BOING_CURVE_NAME = "boing_curve";

World::World()
{
    // GetRoot looks this group up by name on every call, so it has to be in the list before the
    // first Update or Render.
    m_components.push_back(new NodeGroup(ROOT_NAME));
    m_components.push_back(new HermitCurve(HERMIT_CURVE_NAME));
    m_components.push_back(new SinCurve(SIN_CURVE_NAME));
    m_components.push_back(new BoingCurve(BOING_CURVE_NAME));
}

World::~World()
{
    // The order matters: finishing calls into commands that the next step deletes, and unloading
    // goes through component pointers that the last step deletes.
    FinishCommands(m_runningCommands);
    DeleteCommandList(m_commands);
    UnloadResources(m_components);
    DeleteComponentList(m_components);
}

void World::Update(float dt)
{
    UpdateRunningCommands(m_runningCommands, dt);
    UpdateComponents(m_components, dt);
    UpdateMatricies();
}

void World::Render()
{
    if (NodeGroup* root = GetRoot())
        root->Render();
}

void World::SetGlobalFade(float value) { UpdateGlobalFade(m_components, value); }

NodeGroup* World::GetRoot() const
{
    Component* cmp = CmpListFindByName(m_components, ROOT_NAME);
    VANTO_ASSERT(cmp);
    NodeGroup* ng = dynamic_cast<NodeGroup*>(cmp);
    VANTO_ASSERT(ng);
    return ng;
}

bool World::CommandExists(const std::string& name) const { return CmdListFindByName(m_commands, name) != nullptr; }

bool World::IsCommandRunning(const std::string& name) const
{
    // The name picks one command and the running list is searched for that same pointer, so a
    // command just queued counts as running before an update has started it.
    const Command* c = CmdListFindByName(m_commands, name);
    return c != nullptr && std::find(m_runningCommands.begin(), m_runningCommands.end(), c) != m_runningCommands.end();
}

void World::UpdateMatricies()
{
    if (NodeGroup* root = GetRoot())
        root->UpdateWorldMatrix(IdentityMatrix());
}

void UpdateRunningCommands(CommandList& list, float dt)
{
    for (auto it = list.begin(); it != list.end();)
    {
        Command* c = *it;
        if (!c->IsRunning())
            c->Start();
        // Completion is tested before the update: a command that completes in its Update but still
        // reports running is finished on the next call, while one complete right after Start is
        // finished in this pass.
        if (c->IsCompleted())
            c->Finish();
        if (c->IsRunning())
            c->Update(dt);
        // The erased entry's iterator is no longer valid, so the walk goes on from the one erase
        // returns.
        it = c->IsRunning() ? std::next(it) : list.erase(it);
    }
}

void FinishCommands(CommandList& list)
{
    while (!list.empty())
    {
        // A command listed twice has been finished through its first entry already.
        if (list.front()->IsRunning())
            list.front()->Finish();
        list.pop_front();
    }
}

void DeleteCommandList(CommandList& list)
{
    while (!list.empty())
    {
        delete list.front();
        list.pop_front();
    }
}

void CollectResources(ResourceList& resources, const ComponentList& components)
{
    // Entries are appended without clearing the result, and components that are not resources are
    // passed over.
    for (Component* cmp : components)
    {
        VANTO_ASSERT(cmp);
        if (Resource* r = dynamic_cast<Resource*>(cmp))
            resources.push_back(r);
    }
}

void UnloadResources(const ComponentList& components)
{
    ResourceList resources;
    CollectResources(resources, components);
    for (Resource* r : resources)
        r->Unload();
}

void DeleteComponentList(ComponentList& list)
{
    while (!list.empty())
    {
        delete list.front();
        list.pop_front();
    }
}

namespace
{
template <class T, class List>
T* WorldListFind(const WorldList& worlds, List World::*list, T* (*find)(const List&, const std::string&),
                 const std::string& name)
{
    // The member pointer chooses which list of each world is searched. With worlds {A, null, B}
    // and the name in both A and B, A's entry is returned and B's is never looked at.
    for (const World* w : worlds)
    {
        if (w == nullptr)
            continue;
        if (T* found = find(w->*list, name))
            return found;
    }
    return nullptr;
}
} // namespace

Component* WorldListFindComponent(const WorldList& worlds, const std::string& name)
{
    return WorldListFind(worlds, &World::m_components, CmpListFindByName, name);
}

Command* WorldListFindCommand(const WorldList& worlds, const std::string& name)
{
    return WorldListFind(worlds, &World::m_commands, CmdListFindByName, name);
}
} // namespace glScene
