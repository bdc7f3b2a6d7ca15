// Lua data files: the same text read as each of the disc's data files by the reader start-up or the song
// set-up gives it (developer switches, game settings, page bonuses, the in-game skin), and as an encore effect, whose
// chain then plays a moment of voice with the settings read.
#include "fuzz/FuzzHost.h"

#include "host/audio/Audio.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSample.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "main/audio/FileSystemHandler.h"
#include "main/config/Config.h"
#include "main/frontend/screens/game/PlaybackEffect.h"
#include "main/game/GameSettings.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/BonusKeeper.h"
#include "main/game/skin/GameSkin.h"

#include <cmath>
#include <memory>
#include <string>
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
};

void Put(std::vector<unsigned char>& image, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        image.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A tenth of a second of 440 Hz as the recorder writes a voice: a 12 kHz, 16-bit mono WAVE image.
std::vector<unsigned char> VoiceImage()
{
    const uint32_t samples = 1200;
    std::vector<unsigned char> image = {'R', 'I', 'F', 'F'};
    Put(image, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        image.push_back(static_cast<unsigned char>(c));
    Put(image, 16, 4);
    Put(image, 1, 2);
    Put(image, 1, 2);
    Put(image, 12000, 4);
    Put(image, 24000, 4);
    Put(image, 2, 2);
    Put(image, 16, 2);
    for (char c : std::string("data"))
        image.push_back(static_cast<unsigned char>(c));
    Put(image, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        Put(image, static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(i * 0.2304))), 2);
    return image;
}

// The sound system over the null output, started once.
void StartSound()
{
    static bool s_started = false;
    if (s_started)
        return;
    s_started = true;
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    static std::vector<char> s_pool(5632000);
    static Audio::FileSystemHandler s_handler("sound/banks/");
    s_handler.Init();
    VantoSound::VantoSoundSystem::Instance().Init(s_handler.GetFileSystemResource(), s_pool.data(),
                                                  static_cast<unsigned>(s_pool.size()));
}

void PlayThroughEffect(const char* path)
{
    static const std::vector<unsigned char> s_voice = VoiceImage();
    Frontend::PlaybackEffect effect;
    effect.LoadEffect(path);
    if (!effect.m_effectsList.empty())
    {
        VantoSound::VantoDataStream stream(reinterpret_cast<const char*>(s_voice.data()),
                                           static_cast<unsigned>(s_voice.size()));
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
    return 0;
}
