/*
 * Turns plain function calls on a handle into method calls on the FMOD classes. Handles are the
 * object pointers themselves, and each step hands out the handle for the next: an event system
 * loads a project, a project gives groups, a group gives events. The inline wrappers share one
 * macro that looks at the handle alone; the other arguments go on unchecked, and the method's own
 * result comes back.
 */
#pragma once

// The engine's plain calls, as the sound library and the live monitor make them. Each answers an error for a
// null object instead of touching it: release programs go on calling after a bank failed to load.

#include "host/audio/EngineDsp.h"
#include "host/audio/EngineEvents.h"
#include "host/audio/EngineSystem.h"

// Aliases, not wrapper types: an FMOD_SOUND* is an FMOD::Sound*, so a pointer got from one style
// of call can be used in the other without a cast.
typedef FMOD::System FMOD_SYSTEM;
typedef FMOD::Sound FMOD_SOUND;
typedef FMOD::Channel FMOD_CHANNEL;
typedef FMOD::EventSystem FMOD_EVENTSYSTEM;
typedef FMOD::EventProject FMOD_EVENTPROJECT;
typedef FMOD::EventGroup FMOD_EVENTGROUP;
typedef FMOD::EventCategory FMOD_EVENTCATEGORY;
typedef FMOD::Event FMOD_EVENT;

// The engine allocates against this pool; no allocation callbacks are taken.
FMOD_RESULT FMOD_Memory_Initialize(void* pool, int bytes, void* alloc, void* realloc, void* free);
// Answers FMOD_ERR_NO_OUTPUT until audio has been started, and then leaves both figures unwritten.
FMOD_RESULT FMOD_Memory_GetStats(int* current, int* most);

// There is no object to test yet, so this call bypasses the macro below and passes system on to
// EventSystem::Create as it is.
FMOD_RESULT FMOD_EventSystem_Create(FMOD_EVENTSYSTEM** system);

// The test comes before the member access because calling a method through a null pointer is
// undefined. It recognises null and nothing else, so a handle must not be used once its object is
// released. object is written twice in the expansion, so pass a plain variable and no expression
// with side effects. The macro is undefined at the end of the header to keep it from its
// includers.
#define FMOD_CALL_ON(object, call) ((object) ? (object)->call : FMOD_ERR_STALE_HANDLE)

inline FMOD_RESULT FMOD_EventSystem_Init(FMOD_EVENTSYSTEM* s, int channels, unsigned flags, void* extra)
{
    return FMOD_CALL_ON(s, init(channels, flags, extra));
}
inline FMOD_RESULT FMOD_EventSystem_GetSystemObject(FMOD_EVENTSYSTEM* s, FMOD_SYSTEM** system)
{
    return FMOD_CALL_ON(s, getSystemObject(system));
}
inline FMOD_RESULT FMOD_EventSystem_SetMediaPath(FMOD_EVENTSYSTEM* s, const char* path)
{
    return FMOD_CALL_ON(s, setMediaPath(path));
}
inline FMOD_RESULT FMOD_EventSystem_GetVersion(FMOD_EVENTSYSTEM* s, unsigned* version)
{
    return FMOD_CALL_ON(s, getVersion(version));
}
// With a null system nothing is written to p, so the caller's project pointer keeps its old value.
// Set it to null beforehand if it is tested later; the same goes for the other calls that hand out
// a pointer.
inline FMOD_RESULT FMOD_EventSystem_Load(FMOD_EVENTSYSTEM* s, const char* name, void* info, FMOD_EVENTPROJECT** p)
{
    return FMOD_CALL_ON(s, load(name, info, p));
}
inline FMOD_RESULT FMOD_EventSystem_GetCategory(FMOD_EVENTSYSTEM* s, const char* name, FMOD_EVENTCATEGORY** c)
{
    return FMOD_CALL_ON(s, getCategory(name, c));
}
inline FMOD_RESULT FMOD_EventSystem_Update(FMOD_EVENTSYSTEM* s) { return FMOD_CALL_ON(s, update()); }
inline FMOD_RESULT FMOD_EventSystem_Unload(FMOD_EVENTSYSTEM* s) { return FMOD_CALL_ON(s, unload()); }
inline FMOD_RESULT FMOD_EventSystem_Release(FMOD_EVENTSYSTEM* s) { return FMOD_CALL_ON(s, release()); }

// cache is an int for plain callers, and any non-zero value counts as true: 2 and -1 do the same
// as 1.
inline FMOD_RESULT FMOD_EventProject_GetGroupByIndex(FMOD_EVENTPROJECT* p, int index, int cache, FMOD_EVENTGROUP** g)
{
    return FMOD_CALL_ON(p, getGroupByIndex(index, cache != 0, g));
}
inline FMOD_RESULT FMOD_EventProject_Release(FMOD_EVENTPROJECT* p) { return FMOD_CALL_ON(p, release()); }
inline FMOD_RESULT FMOD_EventGroup_LoadEventData(FMOD_EVENTGROUP* g, int resource, unsigned mode)
{
    return FMOD_CALL_ON(g, loadEventData(resource, mode));
}
inline FMOD_RESULT FMOD_EventGroup_GetGroup(FMOD_EVENTGROUP* g, const char* name, int cache, FMOD_EVENTGROUP** out)
{
    return FMOD_CALL_ON(g, getGroup(name, cache != 0, out));
}
inline FMOD_RESULT FMOD_EventGroup_GetEvent(FMOD_EVENTGROUP* g, const char* name, unsigned mode, FMOD_EVENT** e)
{
    return FMOD_CALL_ON(g, getEvent(name, mode, e));
}

inline FMOD_RESULT FMOD_Event_Start(FMOD_EVENT* e) { return FMOD_CALL_ON(e, start()); }
inline FMOD_RESULT FMOD_Event_Stop(FMOD_EVENT* e, int immediate) { return FMOD_CALL_ON(e, stop(immediate != 0)); }
inline FMOD_RESULT FMOD_Event_SetPaused(FMOD_EVENT* e, int paused) { return FMOD_CALL_ON(e, setPaused(paused != 0)); }
inline FMOD_RESULT FMOD_Event_SetVolume(FMOD_EVENT* e, float volume) { return FMOD_CALL_ON(e, setVolume(volume)); }
inline FMOD_RESULT FMOD_Event_GetState(FMOD_EVENT* e, unsigned* state) { return FMOD_CALL_ON(e, getState(state)); }

inline FMOD_RESULT FMOD_System_SetFileSystem(FMOD_SYSTEM* s, FMOD_FILE_OPENCALLBACK open, FMOD_FILE_CLOSECALLBACK close,
                                             FMOD_FILE_READCALLBACK read, FMOD_FILE_SEEKCALLBACK seek, int blockAlign)
{
    return FMOD_CALL_ON(s, setFileSystem(open, close, read, seek, blockAlign));
}
inline FMOD_RESULT FMOD_System_CreateSound(FMOD_SYSTEM* s, const char* nameOrData, unsigned mode,
                                           FMOD_CREATESOUNDEXINFO* info, FMOD_SOUND** sound)
{
    return FMOD_CALL_ON(s, createSound(nameOrData, mode, info, sound));
}
// Only s is tested here; a null sound is passed on to playSound.
inline FMOD_RESULT FMOD_System_PlaySound(FMOD_SYSTEM* s, int channelIndex, FMOD_SOUND* sound, int paused,
                                         FMOD_CHANNEL** channel)
{
    return FMOD_CALL_ON(s, playSound(channelIndex, sound, paused != 0, channel));
}
// All four outputs are required, even when the range is not expected to wrap: Sound::lock refuses
// the call if one is null.
inline FMOD_RESULT FMOD_Sound_Lock(FMOD_SOUND* s, unsigned offset, unsigned length, void** p1, void** p2, unsigned* l1,
                                   unsigned* l2)
{
    return FMOD_CALL_ON(s, lock(offset, length, p1, p2, l1, l2));
}
inline FMOD_RESULT FMOD_Sound_Unlock(FMOD_SOUND* s, void* p1, void* p2, unsigned l1, unsigned l2)
{
    return FMOD_CALL_ON(s, unlock(p1, p2, l1, l2));
}
// unit must be kTimeUnitMs or kTimeUnitPcmBytes; another value is answered with
// FMOD_ERR_BAD_ARGUMENT.
inline FMOD_RESULT FMOD_Sound_GetLength(FMOD_SOUND* s, unsigned* length, unsigned unit)
{
    return FMOD_CALL_ON(s, getLength(length, unit));
}
// The sound is gone afterwards, so drop the handle and the pointers that FMOD_Sound_Lock gave for
// it.
inline FMOD_RESULT FMOD_Sound_Release(FMOD_SOUND* s) { return FMOD_CALL_ON(s, release()); }
inline FMOD_RESULT FMOD_Channel_SetVolume(FMOD_CHANNEL* c, float volume) { return FMOD_CALL_ON(c, setVolume(volume)); }
// A non-null channel can answer FMOD_ERR_STALE_HANDLE as well, when it is no longer in use or has
// no sound.
inline FMOD_RESULT FMOD_Channel_GetPosition(FMOD_CHANNEL* c, unsigned* position, unsigned unit)
{
    return FMOD_CALL_ON(c, getPosition(position, unit));
}

#undef FMOD_CALL_ON
