// The manager's catalogue of animated-mesh scenes and their play state.
#include "main/TrilFX/TrilFXManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/Platform/vantoAssert.h"
#include "libs/Platform/vantoPrintf.h"
#include "main/TrilFX/AnimeshSceneStandIn.h"
#include "main/config/CMDLineHelper.h"
#include "main/io/LuaWrapper.h"

namespace
{
const vantoMath::vector3 kDefaultCentre(0.0f, 960.0f, 0.0f);
}

int TrilFXManager::getAnimeshIndex(const char* name)
{
    // The copy holds at most 127 characters, so a scene whose stored name is longer is never found
    // by name. With duplicate names the lowest slot wins.
    char key[128];
    std::snprintf(key, sizeof key, "%s", name);
    for (int i = 0; i < kAnimeshSlots; ++i)
    {
        if (m_AnimeshCatalogue[i] && std::strcmp(m_AnimeshCatalogue[i]->m_SceneName, key) == 0)
            return i;
    }
    return -1;
}

int TrilFXManager::getAnimeshIndex(TrilFXAnimeshScene* scene)
{
    // Empty slots hold null, so without this check a null scene would match the first of them.
    if (!scene)
        return -1;
    for (int i = 0; i < kAnimeshSlots; ++i)
    {
        if (m_AnimeshCatalogue[i] == scene)
            return i;
    }
    return -1;
}

TrilFXAnimeshScene* TrilFXManager::GetAnimesh(const char* name)
{
    const int slot = getAnimeshIndex(name);
    return slot < 0 ? nullptr : m_AnimeshCatalogue[slot];
}

bool TrilFXManager::PlayAnimesh(const char* name, vantoMath::vector3 centre, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(name);
    if (slot < 0)
    {
        vantoPrintf("!** TrilFXManager::PlayAnimesh() cannot find animesh scene <%s>\n", name);
        return false;
    }
    return PlayAnimesh(m_AnimeshCatalogue[slot], centre, mode);
}

bool TrilFXManager::PlayAnimesh(TrilFXAnimeshScene* scene, vantoMath::vector3 centre, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(scene);
    // A null scene gets -1 as well, so it is turned away here before the calls through the pointer
    // below.
    if (slot < 0)
    {
        vantoPrintf("!** TrilFXManager::PlayAnimesh() cannot find animesh pointer <%x>\n",
                    static_cast<unsigned int>(reinterpret_cast<uintptr_t>(scene)));
        return false;
    }
    scene->SetCenter(centre);
    scene->Reset(mode);
    // A zero-length update brings the layers into their starting state before the first render. It
    // clears the active flag if UpdateLayers reports the end, so the flag is set afterwards and
    // the scene starts active either way.
    updateAnimesh(0.0f, slot);
    m_ActiveAnimesh[slot] = true;
    return true;
}

bool TrilFXManager::PlayAnimesh(const char* name, eAnimeshPlayModes mode)
{
    return PlayAnimesh(name, kDefaultCentre, mode);
}

bool TrilFXManager::PlayAnimesh(TrilFXAnimeshScene* scene, eAnimeshPlayModes mode)
{
    return PlayAnimesh(scene, kDefaultCentre, mode);
}

// Marks the slot for updatePauseAnimesh, then plays as usual. An unknown name touches no flag and
// gets its message and false from PlayAnimesh.
bool TrilFXManager::PlayPauseAnimesh(const char* name, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(name);
    if (slot >= 0)
        m_PauseAnimesh[slot] = true;
    return PlayAnimesh(name, kDefaultCentre, mode);
}

bool TrilFXManager::StopAnimesh(const char* name)
{
    const int slot = getAnimeshIndex(name);
    if (slot < 0)
        return false;
    // Only the flag drops: the scene stays in its slot, and PlayAnimesh resets it before it runs
    // again.
    m_ActiveAnimesh[slot] = false;
    return true;
}

bool TrilFXManager::StopAnimesh(TrilFXAnimeshScene* scene)
{
    const int slot = getAnimeshIndex(scene);
    if (slot < 0)
        return false;
    m_ActiveAnimesh[slot] = false;
    return true;
}

bool TrilFXManager::IsAnimeshPlaying(TrilFXAnimeshScene* scene)
{
    if (!scene)
    {
        vantoPrintf("!* TrilFXManager::IsAnimeshPlaying() - been given a NULL pointer");
        return false;
    }
    const int slot = getAnimeshIndex(scene);
    return slot >= 0 && m_ActiveAnimesh[slot];
}

void TrilFXManager::forceUpdateAnimesh() { updateAnimesh(0.0f); }

// Needs a filled slot: the catalogue entry is used unchecked, so callers test it first or have the
// slot from a search.
void TrilFXManager::updateAnimesh(float dt, int slot)
{
    // A scene stops in the update after the one in which its last layer finished.
    if (m_AnimeshCatalogue[slot]->UpdateLayers(dt))
        m_ActiveAnimesh[slot] = false;
}

void TrilFXManager::updateAnimesh(float dt)
{
    for (int slot = kAnimeshSlots - 1; slot >= 0; --slot)
    {
        if (m_ActiveAnimesh[slot] && m_AnimeshCatalogue[slot])
            updateAnimesh(dt, slot);
    }
}

// Advances just the active scenes whose pause flag is up. updateAnimesh advances those too, so
// calling both with the same dt in one frame would move them twice.
void TrilFXManager::updatePauseAnimesh(float dt)
{
    for (int slot = kAnimeshSlots - 1; slot >= 0; --slot)
    {
        if (m_ActiveAnimesh[slot] && m_PauseAnimesh[slot] && m_AnimeshCatalogue[slot])
            updateAnimesh(dt, slot);
    }
}

void TrilFXManager::renderAnimesh(bool post)
{
    // Lower slots draw later, over higher ones.
    for (int slot = kAnimeshSlots - 1; slot >= 0; --slot)
    {
        if (m_ActiveAnimesh[slot] && m_AnimeshCatalogue[slot])
            m_AnimeshCatalogue[slot]->RenderLayers(post);
    }
}

TrilFXAnimeshScene* TrilFXManager::loadAnimeshFromFile(const char* path, const char* name)
{
    std::string file(path);
    // animesh/a.ams becomes animesh/a.tas. The cut starts at the first .ams and drops what follows
    // it; a path without one just gets .tas added.
    const size_t ams = file.find(".ams");
    if (ams != std::string::npos)
        file.erase(ams);
    file += ".tas";
    return LoadAnimeshSceneFile(file.c_str(), name);
}

void TrilFXManager::loadAnimeshCatalogue(LuaWrapper* lua)
{
    if (!lua->GlobalExists("animeshcatalogue"))
        return;
    // A true result is treated as failure, and the stack is popped on this path as on the normal
    // exit.
    if (lua->PushGlobalTable("animeshcatalogue"))
    {
        lua->Pop();
        return;
    }
    const unsigned n = lua->TableSize();
    // With the fast-load switch on, the table is still walked, but no scene is loaded and the
    // cursor stays put.
    const bool loadScenes = !CMDLineHelper::isCMDSet(CMDLineHelper::kFastLoad);
    int shownProgress = -1;
    for (unsigned i = 0; i < n; ++i)
    {
        // Tenths of the table done: with 25 entries, i = 5 gives 5 / 2.5 = 2 and prints 20%.
        // Neighbouring entries often share a tenth, so only a change is printed; the last entry
        // gives 90%.
        const int progress = static_cast<int>(static_cast<float>(i) / (static_cast<float>(n) / 10.0f));
        if (progress != shownProgress)
        {
            vantoPrintf("Animesh catalogue %d%%\n", progress * 10);
            shownProgress = progress;
        }
        if (!lua->PushTableIndex(static_cast<int>(i)))
            continue;
        const char* path = lua->FieldExists("animesh_scene") ? lua->GetStringField("animesh_scene") : nullptr;
        if (path)
        {
            if (m_AnimeshCatalogueCursor >= kAnimeshSlots)
            {
                VANTO_ASSERT_MSG(false, "false && \"TrilFXManager::loadAnimeshCatalogue() not enough slots\\n\"");
            }
            else if (loadScenes)
            {
                char name[128];
                // The path is passed as the scene's name too, .ams included, which is the form the
                // note dust asks for.
                std::snprintf(name, sizeof name, "%s", path);
                delete m_AnimeshCatalogue[m_AnimeshCatalogueCursor];
                // A scene that fails to load still uses up its slot.
                m_AnimeshCatalogue[m_AnimeshCatalogueCursor++] = loadAnimeshFromFile(name, name);
            }
        }
        lua->Pop();
    }
    lua->Pop();
}
