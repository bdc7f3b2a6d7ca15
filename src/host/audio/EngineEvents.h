#pragma once

#include "host/audio/EngineTypes.h"
#include "host/audio/SoundBank.h"

#include <memory>
#include <string>
#include <vector>

namespace FMOD
{
class EventCategory
{
public:
    const std::string& Name() const { return m_name; }

private:
    friend class EventProject;
    friend class EventSystem;
    std::string m_name;
};

// One playable instance of a bank event.
class Event
{
public:
    FMOD_RESULT start();
    // immediate: silent at once; otherwise the sound fades out over the bank's fade time first.
    FMOD_RESULT stop(bool immediate);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    // kEventStatePlaying | kEventStateChannelsActive while it sounds (paused or not), 0 once it has ended.
    FMOD_RESULT getState(unsigned int* state);

private:
    friend class EventGroup;
    friend class EventProject;
    Event(EventProject* project, unsigned definition) : m_project(project), m_definition(definition) {}
    bool Sounding() const;

    EventProject* m_project;
    unsigned m_definition;
    Channel* m_channel = nullptr;
    uint32_t m_generation = 0;
    uint64_t m_startOrder = 0;
    float m_volume = 1.0f;
    bool m_paused = false;
};

class EventGroup
{
public:
    FMOD_RESULT getGroup(const char* name, bool cacheEvents, EventGroup** group);
    // An instance of the named event of this group, ready to start: an idle one, else a new one up to the
    // event's instance limit, else the one started longest ago, stopped at once.
    FMOD_RESULT getEvent(const char* name, unsigned int mode, Event** event);
    // Makes this group's events and those of its sub-groups playable.
    FMOD_RESULT loadEventData(int resource, unsigned int mode);

private:
    friend class EventProject;
    EventGroup(EventProject* project, unsigned index) : m_project(project), m_index(index) {}

    EventProject* m_project;
    unsigned m_index;
    bool m_loaded = false;
};

// One loaded bank.
class EventProject
{
public:
    FMOD_RESULT getGroupByIndex(int index, bool cacheEvents, EventGroup** group);
    FMOD_RESULT release();

    const host::BankData& Bank() const { return m_bank; }

private:
    friend class EventSystem;
    friend class EventGroup;
    friend class Event;
    EventProject(EventSystem* system, host::BankData&& bank);
    ~EventProject();

    EventSystem* m_system;
    host::BankData m_bank;
    EventCategory m_category;
    std::vector<std::unique_ptr<EventGroup>> m_groups;
    std::vector<Sound*> m_sounds; // one per event, over its sample
    std::vector<std::vector<std::unique_ptr<Event>>> m_instances;
    uint64_t m_starts = 0;
    size_t m_memoryBytes = 0;
};

// The event layer over the low-level system: banks read through the user file system, named events.
class EventSystem
{
public:
    static FMOD_RESULT Create(EventSystem** system);

    FMOD_RESULT init(int maxChannels, unsigned int flags, void* extraDriverData);
    FMOD_RESULT getSystemObject(System** system);
    FMOD_RESULT setMediaPath(const char* path);
    FMOD_RESULT getVersion(unsigned int* version);
    // Reads the media path followed by name; a bank that is missing, cut short, of another version or damaged is
    // refused with a log line that names the file and what is wrong.
    FMOD_RESULT load(const char* name, void* info, EventProject** project);
    FMOD_RESULT getCategory(const char* name, EventCategory** category);
    FMOD_RESULT update();
    // Releases every loaded bank.
    FMOD_RESULT unload();
    FMOD_RESULT release();

private:
    friend class EventProject;
    friend class Event;
    EventSystem(System* system) : m_system(system) {}
    ~EventSystem();

    System* m_system;
    std::string m_mediaPath;
    std::vector<EventProject*> m_projects;
};
}
