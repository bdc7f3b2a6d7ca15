/*
 * Plays WAVE data from memory as an engine stream. Cue creates the stream over the image and then
 * cues the player, which can get the sound through GetEvent; UnCue releases it. A file sample
 * first reads its file into a buffer of its own and then goes the same way. Cue and UnCue must
 * alternate, since Cue expects no sound left over.
 */
#include "libs/VantoSound/VantoSoundSample.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/FileCallbacks.h"
#include "libs/VantoSound/SoundPlayer.h"
#include "libs/VantoSound/SoundPrint.h"
#include "libs/VantoSound/VantoSoundErrors.h"
#include "libs/VantoSound/VantoSoundSystem.h"

#include <cstdio>

namespace VantoSound
{
namespace
{
// Open from memory, stream, software mixing.
constexpr unsigned kMemoryStreamMode = FMOD::kModeFromMemory | FMOD::kModeStream | FMOD::kModeSoftware;
constexpr int kCreateInfoSize = 112;
}

VantoSoundSample::VantoSoundSample()
{
    FMOD::System* system = VantoSoundSystem::Instance().GetSystem();
    int channels = 0, playing = 0, current = 0, most = 0, total = 0;
    if (system)
    {
        VANTO_SOUND_CHECK(system->getSoftwareChannels(&channels));
        VANTO_SOUND_CHECK(system->getChannelsPlaying(&playing));
        VANTO_SOUND_CHECK(system->getSoundMemory(&current, &most, &total));
    }
    ReleasePrint("Software channels are : %d\n", channels);
    ReleasePrint("Software channels playing : %d\n", playing);
    ReleasePrint("Fmod Mem: %d, %d, %d\n", current, most, total);
}

void VantoSoundSample::UnCue(SoundPlayer* player, short handle)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    if (m_pSound)
    {
        VANTO_SOUND_CHECK(m_pSound->release());
        m_pSound = nullptr;
    }
    if (handle >= 0 && player)
        player->UnCue(handle);
}

short VantoDataStream::Cue(SoundPlayer* player)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    VANTO_ASSERT_MSG(m_pSound == nullptr, "m_pSound == NULL");
    // The engine reads the size of this structure from cbsize. A memory image has no end of its
    // own, so its length must be given.
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = kCreateInfoSize;
    info.length = m_length;
    FMOD::System* system = VantoSoundSystem::Instance().GetSystem();
    FMOD_RESULT result =
        system ? system->createStream(m_data, kMemoryStreamMode, &info, &m_pSound) : FMOD_ERR_STALE_HANDLE;
    ReleasePrint("FMOD error! (%d) %s\n", result, FMOD_ErrorString(result));
    VANTO_ASSERT_MSG(result == FMOD_OK, "result == FMOD_OK");
    return player->Cue(this);
}

VantoFileSample::VantoFileSample(const char* fileName) : VantoDataStream(nullptr, 0)
{
    // A longer name is cut to 79 characters plus the ending zero; null becomes an empty name.
    std::snprintf(m_pFilename, sizeof(m_pFilename), "%s", fileName ? fileName : "");
}

VantoFileSample::~VantoFileSample() { delete[] m_data; }

short VantoFileSample::Cue(SoundPlayer* player)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    unsigned int size = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    FileCallbacks::FileOpen(m_pFilename, 0, &size, &handle, &userData);
    char* buffer = new char[size];
    unsigned int got = 0;
    FileCallbacks::FileRead(handle, buffer, size, &got, userData);
    FileCallbacks::FileClose(handle, userData);
    // The stream plays from the buffer in place, so UnCue must have released it before the old
    // buffer goes.
    delete[] m_data;
    m_data = buffer;
    // The bytes read count, not the size reported: 1000 reported and 900 read give a length of
    // 900.
    m_length = got;
    return VantoDataStream::Cue(player);
}
}
