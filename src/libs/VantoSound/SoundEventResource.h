#pragma once

#include "libs/VantoSound/SoundResource.h"

namespace FMOD
{
class EventProject;
class EventCategory;
class EventGroup;
}

// The bank every bank resource loads, whatever name it is given.
extern const char* const kDefaultSoundTheme;

namespace VantoSound
{
extern const char* const kFmodEventFileSuffix;

// One event bank of the engine; the engine owns its project, category and groups.
class SoundEventResource : public SoundResource
{
public:
    SoundEventResource(const char* name, int handle);

    // Reads the bank under the sound system's media path and makes the events of its first group playable.
    bool Load() override;
    // Unloads every bank of the engine.
    bool Unload() override;
    void* GetResourceData() override { return this; }
    ResourceState GetState() override { return m_state; }
    int GetResourceHandle() override { return m_resourceHandle; }
    void SetCallbackTarget(VantoSoundCallback*) override {}

    FMOD::EventGroup* GetGroup() const { return m_pGroup; }

private:
    FMOD::EventProject* m_pProject = nullptr;
    FMOD::EventCategory* m_pCategory = nullptr;
    FMOD::EventGroup* m_pGroup = nullptr;
    const char* m_pName;
    ResourceState m_state = ResourceStateUnloaded;
    int m_resourceHandle;
};
}
