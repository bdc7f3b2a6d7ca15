// Lua data files: the same text read as each of the disc's data files by the reader start-up or the song
// set-up gives it (developer switches, game settings, page bonuses, the in-game skin, the credits), and as an encore
// effect, whose chain then plays a moment of voice with the settings read.
#include "fuzz/FuzzHost.h"

#include "host/audio/Audio.h"
#include "libs/VantoSound/FileSystemResource.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSample.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "main/audio/FileSystemHandler.h"
#include "main/audio/Recorder.h"
#include "main/config/Config.h"
#include "main/frontend/screens/game/PlaybackEffect.h"
#include "main/frontend/screens/menus/options/CreditsFile.h"
#include "main/game/GameSettings.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/BonusKeeper.h"
#include "main/game/skin/GameSkin.h"
#include "main/utils/Language.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const char* const kFiles[] = {
    "game/Config.lua",
    "game/settings/general.lua",
    "game/settings/bonuses.lua",
    "game/settings/specialBonuses.lua",
    "game/skins/Trillo/skin.lua",
    "game/settings/encoreEffect1.lua",
    "game/credits/VantoMode.lua",
};

// A tenth of a second of 440 Hz recorded as the song logic records a voice.
const Audio::Recorder& Voice()
{
    static Audio::Recorder s_recorder;
    static bool s_recorded = false;
    if (!s_recorded)
    {
        s_recorded = true;
        std::vector<float> tone(4800);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.0576f);
        s_recorder.StartRecord(48000);
        s_recorder.UpdateBuffer(tone.data(), tone.size());
        s_recorder.EndRecord();
    }
    return s_recorder;
}

// The sound system over the null output, started once.
void StartSound()
{
    static bool s_started = false;
    if (s_started)
        return;
    s_started = true;
    // The recording first, below anything a reader marks and gives back.
    Voice();
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    static std::vector<char> s_pool(5632000);
    static Audio::FileSystemHandler s_handler("sound/banks/");
    s_handler.Init();
    VantoSound::VantoSoundSystem::Instance().Init(s_handler.GetFileSystemResource(), s_pool.data(),
                                                  static_cast<unsigned>(s_pool.size()));
}

void PlayThroughEffect(const char* path)
{
    const Audio::Recorder& voice = Voice();
    Frontend::PlaybackEffect effect;
    effect.LoadEffect(path);
    if (!effect.m_effectsList.empty())
    {
        VantoSound::VantoDataStream stream(reinterpret_cast<const char*>(voice.m_dataBuffer),
                                           static_cast<unsigned>(voice.GetDataLength()));
        VantoSound::VantoSamplePlayer player;
        const short handle = stream.Cue(&player);
        effect.Attach(&player);
        effect.UpdateEffect();
        player.Play(handle);
        host::Audio().Pull(host::kAudioSampleRate / 20);
        player.DetachEffect();
        effect.Detach();
        stream.UnCue(&player, handle);
    }
    Frontend::PlaybackEffect::ReleaseDsp();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    StartSound();
    // The credits name texts of the string table.
    static const bool s_strings = (Language::Init(), true);
    (void)s_strings;
    static DataStore s_store;
    g_pDataStore = &s_store;
    for (const char* file : kFiles)
        fuzz::WriteDiscFile(file, data, size);
    LoadConfig();
    GameSettings settings;
    settings.LoadSettings(GameSettings::kDefaultPath);
    BonusKeeper bonuses;
    GameSkin skin;
    skin.LoadSkin("game/skins/Trillo/skin.lua");
    PlayThroughEffect("game/settings/encoreEffect1.lua");
    std::vector<Frontend::CreditGroupText> credits;
    Frontend::LoadLuaCredits("game/credits/VantoMode.lua", credits);
    return 0;
}
