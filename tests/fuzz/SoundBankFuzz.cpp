// Sound banks: the front-end bank read through the sound library's file callbacks as start-up loads it, then every
// event the bank names cued, played and mixed for a moment.
#include "fuzz/FuzzHost.h"

#include "host/audio/Audio.h"
#include "libs/VantoSound/FileSystemResource.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/VantoSoundCue.h"
#include "libs/VantoSound/VantoSoundEvent.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "main/audio/FileSystemHandler.h"

#include <memory>
#include <vector>

namespace
{
const char kBank[] = "sound/banks/Trillo.fev";
// A few of the sample bank's events (a click, a cheer, a loop) and one it does not hold.
const char* const kEvents[] = {"FE_Navigate", "SS_YesFanfare", "MainMenu_Loop", "NoSuchEvent"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    fuzz::WriteDiscFile(kBank, data, size);
    static std::vector<char> pool(5632000);
    Audio::FileSystemHandler handler("sound/banks/");
    handler.Init();
    VantoSound::VantoSoundSystem& system = VantoSound::VantoSoundSystem::Instance();
    system.Init(handler.GetFileSystemResource(), pool.data(), static_cast<unsigned>(pool.size()));
    {
        VantoSound::SoundEventResource bank("Trillo", -1);
        if (bank.Load())
        {
            for (const char* name : kEvents)
            {
                VantoSound::VantoSoundEvent event;
                event.CreateSoundEvent(&bank, name, nullptr);
                VantoSound::VantoSoundCue cue;
                short handle = event.Cue(&cue);
                if (handle < 0)
                    continue;
                cue.Play(handle);
                host::Audio().Pull(host::kAudioSampleRate / 20);
                system.Update();
                cue.Stop(handle, VantoSound::SoundStopImmediate);
                cue.UnCue(handle);
            }
        }
    }
    if (system.GetSoundSystemState() == VantoSound::SoundSystemStateInitialised)
        system.DeInit();
    handler.DeInit();
    fuzz::RestoreDiscFile(kBank);
    return 0;
}
