/*
 * Sets the size of the engine's sound memory pool, reads its figures, makes an event system and
 * puts result codes into words. The two memory calls work on the host's shared audio object and so
 * depend on audio having been started. The other two calls need no such state.
 */
#include "host/audio/EngineCalls.h"

#include "host/audio/Audio.h"

FMOD_RESULT FMOD_Memory_Initialize(void* pool, int bytes, void*, void*, void*)
{
    // The address only has to be non-null: it is not kept, and just the size goes on. The last
    // three arguments are ignored.
    if (!pool || bytes <= 0)
        return FMOD_ERR_BAD_ARGUMENT;
    // Tested before host::Audio() is reached. A size given too early is refused, not remembered,
    // so the caller has to give it again once audio runs.
    if (!host::AudioStarted())
        return FMOD_ERR_NO_OUTPUT;
    // The engine's memory is counted against the pool; its blocks come from the main heap, where the sanitizers
    // see them.
    host::Audio().Memory().SetPool(static_cast<size_t>(bytes));
    return FMOD_OK;
}

FMOD_RESULT FMOD_Memory_GetStats(int* current, int* most)
{
    if (!host::AudioStarted())
        return FMOD_ERR_NO_OUTPUT;
    // Either pointer may be null, so a caller can ask for one figure alone.
    if (current)
        *current = static_cast<int>(host::Audio().Memory().Current());
    if (most)
        *most = static_cast<int>(host::Audio().Memory().Most());
    return FMOD_OK;
}

FMOD_RESULT FMOD_EventSystem_Create(FMOD_EVENTSYSTEM** system) { return FMOD::EventSystem::Create(system); }

const char* FMOD_ErrorString(FMOD_RESULT result)
{
    switch (result)
    {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_BAD_ARGUMENT:
        return "An argument was out of range or missing.";
    case FMOD_ERR_STALE_HANDLE:
        return "The object is gone or was never made.";
    case FMOD_ERR_NO_FREE_CHANNEL:
        return "Every channel is playing.";
    case FMOD_ERR_WRONG_STATE:
        return "The object cannot do that in its present state.";
    case FMOD_ERR_NAME_UNKNOWN:
        return "No event or group of that name.";
    case FMOD_ERR_DATA_NOT_LOADED:
        return "The event's sound data has not been loaded.";
    case FMOD_ERR_UNSUPPORTED:
        return "The engine does not offer that.";
    case FMOD_ERR_BAD_WAVE:
        return "The sound image is not 16-bit PCM WAVE.";
    case FMOD_ERR_FILE_NOT_OPENED:
        return "The file could not be opened.";
    case FMOD_ERR_BANK_DAMAGED:
        return "The sound bank is damaged.";
    case FMOD_ERR_NO_OUTPUT:
        return "There is no audio output to mix into.";
    case FMOD_ERR_POOL_FULL:
        return "The sound memory pool has no room for that.";
    case FMOD_ERR_END_OF_FILE:
        return "The file ended before the data it promised.";
    case FMOD_ERR_BANK_VERSION:
        return "The sound bank is of a version this engine does not read.";
    }
    // Reached by a code without a case above, so the answer is never null. The texts are literals
    // and must not be freed.
    return "Unknown result.";
}
