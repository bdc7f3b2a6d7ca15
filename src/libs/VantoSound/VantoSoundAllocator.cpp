/*
 * Hands out playback handles and passes the sound system's update, pause, resume and stop on to
 * the players that hold them. The table keeps bare pointers, so a player must give its entry back
 * before it is destroyed. Each call gets the entry's index as the player's handle.
 */
#include "libs/VantoSound/VantoSoundAllocator.h"

#include "base/vantoAssert.h"
#include "libs/VantoSound/SoundPlayer.h"

namespace VantoSound
{
VantoSoundAllocator& VantoSoundAllocator::Instance()
{
    static VantoSoundAllocator* const s_table = new VantoSoundAllocator;
    return *s_table;
}

short VantoSoundAllocator::Allocate(SoundPlayer* player)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    VANTO_ASSERT_MSG(m_numAllocations < kPlaybackHandlesMax, "m_numAllocations < kPlaybackHandlesMax");
    // The search starts at 0 each time, so freed handles are soon reused: with 0, 1 and 2 taken
    // and 1 freed, the next player gets 1.
    for (int i = 0; i < kPlaybackHandlesMax; ++i)
        if (!m_pAllocateContainer[i])
        {
            m_pAllocateContainer[i] = player;
            ++m_numAllocations;
            return static_cast<short>(i);
        }
    VANTO_ASSERT_MSG(false, "candidateHandleSet");
    return -1;
}

bool VantoSoundAllocator::UnAllocate(short handle, SoundPlayer* player)
{
    VANTO_ASSERT_MSG(handle < kPlaybackHandlesMax, "handle < kPlaybackHandlesMax");
    // The range test guards the index; the owner test keeps an old handle from freeing an entry
    // that now belongs to another player.
    if (handle < 0 || handle >= kPlaybackHandlesMax || m_pAllocateContainer[handle] != player)
        return false;
    VANTO_ASSERT_MSG(m_numAllocations > 0, "m_numAllocations > 0");
    m_pAllocateContainer[handle] = nullptr;
    --m_numAllocations;
    return true;
}

void VantoSoundAllocator::Update()
{
    for (short i = 0; i < kPlaybackHandlesMax; ++i)
        if (m_pAllocateContainer[i])
            m_pAllocateContainer[i]->Update(i);
}

void VantoSoundAllocator::Stop(SoundStopType stopType)
{
    VANTO_ASSERT_MSG((stopType > SoundStopInvalid) && (stopType < SoundStopMax),
                     "( stopType > SoundStopInvalid ) && ( stopType < SoundStopMax )");
    for (short i = 0; i < kPlaybackHandlesMax; ++i)
        if (m_pAllocateContainer[i] && m_pAllocateContainer[i]->GetState(i) == SoundStatePlaying)
            m_pAllocateContainer[i]->Stop(i, stopType);
}

void VantoSoundAllocator::Pause()
{
    for (short i = 0; i < kPlaybackHandlesMax; ++i)
        if (m_pAllocateContainer[i] && m_pAllocateContainer[i]->GetState(i) == SoundStatePlaying)
            m_pAllocateContainer[i]->Suspend(i);
}

void VantoSoundAllocator::Resume()
{
    // Only suspended players restart; one in another state, such as paused, is left alone.
    for (short i = 0; i < kPlaybackHandlesMax; ++i)
        if (m_pAllocateContainer[i] && m_pAllocateContainer[i]->GetState(i) == SoundStateSuspended)
            m_pAllocateContainer[i]->Restart(i);
}
}
