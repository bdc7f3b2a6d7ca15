#pragma once

#include "libs/vantoGlScene/Command.h"
#include "libs/vantoGlScene/Component.h"

#include <list>
#include <string>

namespace glScene
{
class NodeGroup;
class Resource;

// One scene: owns every component and command made for it and runs the commands placed in its running list.
class World
{
public:
    static const std::string ROOT_NAME;
    static const std::string HERMIT_CURVE_NAME;
    static const std::string SIN_CURVE_NAME;
    static const std::string BOING_CURVE_NAME;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs the running commands, then every component's update, then the world matrices.
    void Update(float dt);
    void Render();
    void SetGlobalFade(float value);
    // The first component named "root"; null (after a debug stop) when it is missing or not a group.
    NodeGroup* GetRoot() const;
    bool CommandExists(const std::string& name) const;
    // Whether the first command of that name is in the running list.
    bool IsCommandRunning(const std::string& name) const;
    void UpdateMatricies();

    ComponentList m_components;
    CommandList m_commands;
    CommandList m_runningCommands; // may list a command more than once
};

typedef std::list<World*> WorldList;
typedef std::list<Resource*> ResourceList;

// Starts what is not running, finishes what is complete, updates what still runs, and drops what has stopped.
void UpdateRunningCommands(CommandList& list, float dt);
void FinishCommands(CommandList& list);
void DeleteCommandList(CommandList& list);
void CollectResources(ResourceList& resources, const ComponentList& components);
void UnloadResources(const ComponentList& components);
void DeleteComponentList(ComponentList& list);
// Searched world by world in list order, null entries skipped.
Component* WorldListFindComponent(const WorldList& worlds, const std::string& name);
Command* WorldListFindCommand(const WorldList& worlds, const std::string& name);
} // namespace glScene
