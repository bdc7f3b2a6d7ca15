/*
 * Loads and unloads the FMOD event bank and tracks which of the two states it is in. Load needs
 * the sound system's engine objects to exist already, then takes project, category, group and
 * event data from the engine in that order, since the later steps use what the earlier ones found.
 * Unload gives the project back and clears the cached pointers, after which Load may be called
 * again.
 */
#include "libs/VantoSound/SoundEventResource.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/SoundPrint.h"
#include "libs/VantoSound/VantoSoundErrors.h"
#include "libs/VantoSound/VantoSoundSystem.h"

#include <cstring>
#include <string>

const char* const kDefaultSoundTheme = "Trillo";

namespace VantoSound
{
const char* const kFmodEventFileSuffix = ".fev";

// The name argument is ignored: m_pName is the default theme for each instance, so the file loaded
// is "Trillo.fev".
SoundEventResource::SoundEventResource(const char*, int handle) : m_pName(kDefaultSoundTheme), m_resourceHandle(handle)
{
}

bool SoundEventResource::Load()
{
    VANTO_ASSERT_MSG(m_pName, "m_pName");
    VANTO_ASSERT_MSG(m_state == ResourceStateUnloaded, "m_state == ResourceStateUnloaded");
    VantoSoundSystem& sound = VantoSoundSystem::Instance();
    FMOD::EventSystem* eventSystem = sound.GetEventSystem();
    FMOD::System* system = sound.GetSystem();
    VANTO_ASSERT_MSG(eventSystem, "pEventSystem");
    VANTO_ASSERT_MSG(system, "pSystem");

    std::string fileName = std::string(m_pName) + kFmodEventFileSuffix;
    DebugPrint("VantoSound: ");
    DebugPrint("Loading Sound Bank %s\n", fileName.c_str());
    FMOD_RESULT result = FMOD_EventSystem_Load(eventSystem, fileName.c_str(), nullptr, &m_pProject);
    // A version mismatch gets its own line, which release programs may print too, before the
    // general check below handles the same result.
    if (result == FMOD_ERR_BANK_VERSION)
    {
        unsigned int version = 0;
        FMOD_EventSystem_GetVersion(eventSystem, &version);
        ReleasePrint("Sound bank %s not compatible with FMOD %x\n", fileName.c_str(), version);
    }
    VANTO_SOUND_CHECK(result);
    if (result != FMOD_OK)
        return false;

    // The category is named after the last part of the bank's path: "banks/Trillo" would give
    // "Trillo". A backslash is looked for only when there is no forward slash, and a name with
    // neither is used whole.
    const char* category = m_pName;
    if (const char* slash = std::strrchr(m_pName, '/'))
        category = slash + 1;
    else if (const char* backslash = std::strrchr(m_pName, '\\'))
        category = backslash + 1;
    VANTO_SOUND_CHECK(FMOD_EventSystem_GetCategory(eventSystem, category, &m_pCategory));
    VANTO_SOUND_CHECK(FMOD_EventProject_GetGroupByIndex(m_pProject, 0, 1, &m_pGroup));
    VANTO_SOUND_CHECK(FMOD_EventGroup_LoadEventData(m_pGroup, 0, 0));
    // Set last, so a bank file that failed to load leaves the resource unloaded and Load can be
    // tried again.
    m_state = ResourceStateLoaded;
    return true;
}

bool SoundEventResource::Unload()
{
    VANTO_ASSERT_MSG(m_state == ResourceStateLoaded, "m_state == ResourceStateLoaded");
    FMOD_EventProject_Release(m_pProject);
    FMOD_EventSystem_Unload(VantoSoundSystem::Instance().GetEventSystem());
    // These point at objects the engine owns, so they must not outlive the unload.
    m_pProject = nullptr;
    m_pCategory = nullptr;
    m_pGroup = nullptr;
    m_state = ResourceStateUnloaded;
    return true;
}
}
