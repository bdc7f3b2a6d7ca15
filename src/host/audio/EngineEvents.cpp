/*
 * Plays named events from loaded sound banks on channels of the low-level system. Loading reads a
 * bank, checks that its samples fit the sound pool and builds a project with one sound per event;
 * callers then find a group, load its event data and take event instances to start. Groups, sounds
 * and instance pools are indexed like the bank's own lists, so an index found in the bank serves
 * for all of them. Projects own the groups, events and category they hand out, and they go before
 * the low-level system does.
 */
#include "host/audio/EngineEvents.h"

#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/audio/EngineSystem.h"

#include <algorithm>
#include <cstring>

namespace FMOD
{
// ---- Event ----

bool Event::Sounding() const
{
    // A generation other than the one noted at start means the channel no longer plays for this
    // event, so it must not be stopped or changed from here.
    if (!m_channel || m_channel->Generation() != m_generation)
        return false;
    bool playing = false;
    return m_channel->isPlaying(&playing) == FMOD_OK && playing;
}

FMOD_RESULT Event::start()
{
    if (Sounding())
        m_channel->stop();
    const host::BankEvent& definition = m_project->m_bank.events[m_definition];
    Channel* channel = nullptr;
    // The channel starts paused so that its volume is in place before anything is heard; the last
    // line lets it go.
    FMOD_RESULT result =
        m_project->m_system->m_system->playSound(-1, m_project->m_sounds[m_definition], true, &channel);
    m_channel = channel;
    if (result != FMOD_OK)
        return result;
    m_generation = channel->Generation();
    // Counts up from 1 across the whole project, which lets getEvent tell the instance started
    // longest ago.
    m_startOrder = ++m_project->m_starts;
    // A pause set while the event was idle does not carry over into the new start.
    m_paused = false;
    channel->setVolume(definition.volume * m_volume);
    return channel->setPaused(false);
}

FMOD_RESULT Event::stop(bool immediate)
{
    if (!Sounding())
        return FMOD_OK;
    if (immediate)
        return m_channel->stop();
    return m_channel->FadeOut(m_project->m_bank.events[m_definition].fadeOutMs);
}

FMOD_RESULT Event::setPaused(bool paused)
{
    m_paused = paused;
    return Sounding() ? m_channel->setPaused(paused) : FMOD_OK;
}

FMOD_RESULT Event::getPaused(bool* paused)
{
    if (!paused)
        return FMOD_ERR_BAD_ARGUMENT;
    *paused = m_paused;
    return FMOD_OK;
}

FMOD_RESULT Event::setVolume(float volume)
{
    // Written as a negated range test so that NaN is refused as well.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return FMOD_ERR_BAD_ARGUMENT;
    // Kept while idle and through later starts, where it scales the bank's volume: 0.8 in the bank
    // and 0.5 here play at 0.4.
    m_volume = volume;
    return Sounding() ? m_channel->setVolume(m_project->m_bank.events[m_definition].volume * volume) : FMOD_OK;
}

FMOD_RESULT Event::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_BAD_ARGUMENT;
    *volume = m_volume;
    return FMOD_OK;
}

FMOD_RESULT Event::getState(unsigned int* state)
{
    if (!state)
        return FMOD_ERR_BAD_ARGUMENT;
    *state = Sounding() ? (kEventStatePlaying | kEventStateChannelsActive) : 0;
    return FMOD_OK;
}

// ---- EventGroup ----

FMOD_RESULT EventGroup::getGroup(const char* name, bool, EventGroup** group)
{
    if (!name || !group)
        return FMOD_ERR_BAD_ARGUMENT;
    *group = nullptr;
    const auto& groups = m_project->m_bank.groups;
    // Only direct children match; a deeper group is reached one level at a time.
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].parent == static_cast<int>(m_index) && groups[i].name == name)
        {
            *group = m_project->m_groups[i].get();
            return FMOD_OK;
        }
    return FMOD_ERR_NAME_UNKNOWN;
}

FMOD_RESULT EventGroup::getEvent(const char* name, unsigned int, Event** event)
{
    if (!name || !event)
        return FMOD_ERR_BAD_ARGUMENT;
    *event = nullptr;
    const auto& events = m_project->m_bank.events;
    auto found = std::find_if(events.begin(), events.end(),
                              [&](const host::BankEvent& e) { return e.group == m_index && e.name == name; });
    if (found == events.end())
        return FMOD_ERR_NAME_UNKNOWN;
    if (!m_loaded)
        return FMOD_ERR_DATA_NOT_LOADED;
    size_t definition = static_cast<size_t>(found - events.begin());
    auto& pool = m_project->m_instances[definition];
    // An instance handed out but not yet started still counts as idle, so a second call before
    // start can return the same one.
    for (auto& instance : pool)
        if (!instance->Sounding())
        {
            *event = instance.get();
            return FMOD_OK;
        }
    if (pool.size() < found->maxInstances)
    {
        pool.emplace_back(new Event(m_project, static_cast<unsigned>(definition)));
        *event = pool.back().get();
        return FMOD_OK;
    }
    // With the limit reached, start orders 4, 7 and 5 give up the instance with 4. Whoever took it
    // earlier still points to the same object.
    auto oldest = std::min_element(pool.begin(), pool.end(),
                                   [](const auto& a, const auto& b) { return a->m_startOrder < b->m_startOrder; });
    (*oldest)->stop(true);
    *event = oldest->get();
    return FMOD_OK;
}

FMOD_RESULT EventGroup::loadEventData(int, unsigned int)
{
    // Only flags are set down the tree, as the sounds were made with the project. The recursion
    // ends only if no group is its own ancestor.
    m_loaded = true;
    const auto& groups = m_project->m_bank.groups;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].parent == static_cast<int>(m_index))
            m_project->m_groups[i]->loadEventData(0, 0);
    return FMOD_OK;
}

// ---- EventProject ----

EventProject::EventProject(EventSystem* system, host::BankData&& bank) : m_system(system), m_bank(std::move(bank))
{
    m_category.m_name = m_bank.category;
    for (unsigned i = 0; i < m_bank.groups.size(); ++i)
        m_groups.emplace_back(new EventGroup(this, i));
    System* low = m_system->m_system;
    for (const host::BankEvent& event : m_bank.events)
    {
        const host::BankSample& sample = m_bank.samples[event.sample];
        Sound* sound = nullptr;
        low->CreatePcmSound(sample.pcm.data(), static_cast<unsigned>(sample.pcm.size() / sample.channels),
                            sample.channels, sample.rate, event.loop, &sound);
        // Pushed even when null, because m_sounds must stay in step with the bank's events.
        m_sounds.push_back(sound);
    }
    m_instances.resize(m_bank.events.size());
    // Each sample counts once, even when several events share it.
    for (const host::BankSample& sample : m_bank.samples)
        m_memoryBytes += sample.pcm.size() * sizeof(int16_t);
    low->Memory().Add(m_memoryBytes);
}

EventProject::~EventProject()
{
    // The body runs before the members are destroyed, so the sounds are released while the bank's
    // sample data still exists.
    for (Sound* sound : m_sounds)
        if (sound)
            sound->release();
    m_system->m_system->Memory().Remove(m_memoryBytes);
}

FMOD_RESULT EventProject::getGroupByIndex(int index, bool, EventGroup** group)
{
    if (!group)
        return FMOD_ERR_BAD_ARGUMENT;
    *group = nullptr;
    // Indices count the top-level groups only.
    int seen = 0;
    // The count moves on only at a parent of -1: with parents -1, 0, -1, index 1 gives the third
    // group. A negative or too large index ends in the error.
    for (size_t i = 0; i < m_bank.groups.size(); ++i)
        if (m_bank.groups[i].parent == -1 && seen++ == index)
        {
            *group = m_groups[i].get();
            return FMOD_OK;
        }
    return FMOD_ERR_BAD_ARGUMENT;
}

FMOD_RESULT EventProject::release()
{
    auto& projects = m_system->m_projects;
    // Taken off the list first, since unload relies on the list shrinking. After the delete,
    // pointers to this project's groups, events and category are invalid.
    projects.erase(std::remove(projects.begin(), projects.end(), this), projects.end());
    delete this;
    return FMOD_OK;
}

// ---- EventSystem ----

FMOD_RESULT EventSystem::Create(EventSystem** system)
{
    if (!system)
        return FMOD_ERR_BAD_ARGUMENT;
    *system = nullptr;
    System* low = nullptr;
    FMOD_RESULT result = System::Create(&low);
    if (result != FMOD_OK)
        return result;
    *system = new EventSystem(low);
    return FMOD_OK;
}

EventSystem::~EventSystem()
{
    // Projects go first, as their destructors still release sounds and give back memory through
    // m_system.
    unload();
    m_system->release();
}

FMOD_RESULT EventSystem::init(int maxChannels, unsigned int, void*) { return m_system->init(maxChannels); }

FMOD_RESULT EventSystem::getSystemObject(System** system)
{
    if (!system)
        return FMOD_ERR_BAD_ARGUMENT;
    *system = m_system;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::setMediaPath(const char* path)
{
    if (!path)
        return FMOD_ERR_BAD_ARGUMENT;
    // Joined to the bank's name as it stands, so a folder needs its trailing separator.
    m_mediaPath = path;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getVersion(unsigned int* version)
{
    if (!version)
        return FMOD_ERR_BAD_ARGUMENT;
    *version = kEngineVersion;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::load(const char* name, void*, EventProject** project)
{
    if (!name || !project)
        return FMOD_ERR_BAD_ARGUMENT;
    *project = nullptr;
    std::string path = m_mediaPath + name;
    std::vector<uint8_t> data;
    FMOD_RESULT result = m_system->ReadFile(path.c_str(), data);
    if (result != FMOD_OK)
    {
        vantoPrintf("Sound bank %s cannot be opened (%s)\n", path.c_str(), FMOD_ErrorString(result));
        return result;
    }
    host::BankData bank;
    std::string why;
    result = host::ReadBank(data.data(), data.size(), bank, why);
    if (result != FMOD_OK)
    {
        vantoPrintf("Sound bank %s refused: it %s\n", path.c_str(), why.c_str());
        return result;
    }
    size_t bytes = 0;
    for (const host::BankSample& sample : bank.samples)
        bytes += sample.pcm.size() * sizeof(int16_t);
    // Checked before the project is built, because its constructor adds the bytes without asking.
    if (!m_system->Memory().Fits(bytes))
    {
        vantoPrintf("Sound bank %s refused: its samples take %zu bytes, more than the sound pool has left\n",
                    path.c_str(), bytes);
        return FMOD_ERR_POOL_FULL;
    }
    *project = new EventProject(this, std::move(bank));
    m_projects.push_back(*project);
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getCategory(const char* name, EventCategory** category)
{
    if (!name || !category)
        return FMOD_ERR_BAD_ARGUMENT;
    *category = nullptr;
    // When banks share a category name, the one loaded first answers.
    for (EventProject* project : m_projects)
        if (project->m_category.m_name == name)
        {
            *category = &project->m_category;
            return FMOD_OK;
        }
    return FMOD_ERR_NAME_UNKNOWN;
}

FMOD_RESULT EventSystem::update() { return m_system->update(); }

FMOD_RESULT EventSystem::unload()
{
    // Each release takes its project off m_projects, which is what ends the loop; iterating over
    // the list instead would break as it changes.
    while (!m_projects.empty())
        m_projects.back()->release();
    return FMOD_OK;
}

FMOD_RESULT EventSystem::release()
{
    delete this;
    return FMOD_OK;
}
}
