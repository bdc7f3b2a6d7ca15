#pragma once

#include "libs/VantoSound/SoundTypes.h"

namespace VantoSound
{
class SoundPlayer;

constexpr int kPlaybackHandlesMax = 1024;

// The table of playback handles: a handle is the index of its player's entry, -1 none. Through it the sound
// system updates, pauses, resumes and stops every cued player at once.
class VantoSoundAllocator
{
public:
    // One table for the program, never destroyed: players still cued at exit must find it.
    static VantoSoundAllocator& Instance();

    // The lowest free entry.
    short Allocate(SoundPlayer* player);
    // False, changing nothing, unless the entry holds this very player.
    bool UnAllocate(short handle, SoundPlayer* player);
    void Update();
    void Stop(SoundStopType stopType);
    // Suspends every playing player; Resume restarts every suspended one.
    void Pause();
    void Resume();

private:
    VantoSoundAllocator() = default;

    SoundPlayer* m_pAllocateContainer[kPlaybackHandlesMax] = {};
    int m_numAllocations = 0;
};
}
