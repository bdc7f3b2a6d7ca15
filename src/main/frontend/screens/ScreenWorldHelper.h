#pragma once

#include "libs/vantoGlScene/Command.h"
#include "libs/vantoGlScene/Component.h"

#include <list>
#include <string>

namespace glScene
{
class Factory;
class World;
}

namespace Frontend
{
class Frontend;

// The scene world of one scene screen: built fresh from the scene scripts each time the screen is entered and
// deleted when it is left.
class ScreenWorldHelper
{
public:
    explicit ScreenWorldHelper(Frontend& f);
    ~ScreenWorldHelper();
    ScreenWorldHelper(const ScreenWorldHelper&) = delete;
    ScreenWorldHelper& operator=(const ScreenWorldHelper&) = delete;

    void OnEnter();
    void OnExit();
    void OnActive() {}
    void OnDeactive();
    void Update(float dt);
    void Render();
    void SetGlobalFade(float fade_value);
    void RunGlSceneEnterScripts();
    void RunGlSceneScript(const std::string& name);
    void StopGlSceneScript(const std::string& name);
    bool IsRunningScript(const std::string& name);
    void StopAllSceneScripts();
    void AssertNoWorld() const;

    glScene::World* m_world = nullptr;
    Frontend& m_fe;
    // The screen's own scene script, e.g. "scripts/pause.lua".
    std::string m_scriptName;
    unsigned int m_worldAge = 0;
};

// Runs the shared scripts and then `name` into the factory's world.
void PopulateAndStartBackground(glScene::Factory& factory, const std::string& name);
void StartOnEnterScripts(glScene::Factory& factory);
// Runs the scene script kept as user data under `name` in the factory's world list; an empty name does nothing.
void Populate(glScene::Factory& f, const std::string& name);
void RunScript(glScene::World& w, const std::string& name);
void RunScript(glScene::World& w, glScene::Command* cmd);
bool IsRunning(glScene::World& w, const std::string& name);
bool IsRunning(glScene::World& w, glScene::Command* cmd);
void StopScript(glScene::World& w, const std::string& name);
void StopScript(glScene::World& w, glScene::Command* cmd);
glScene::Component* GetNextComponent(std::list<glScene::Component*>& list, glScene::Component* in, bool forwards);
}
