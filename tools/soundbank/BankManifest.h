#pragma once

#include "host/audio/SoundBank.h"

#include <string>

// Reads a bank manifest (see disc/sound/Trillo.txt) into a bank: samples are synthesised or read from WAVE files
// beside the manifest. False with a message naming the line and what is wrong.
bool ReadBankManifest(const std::string& path, host::BankData& bank, std::string& error);

// One synthesised sample as the manifest lists it, for tests that listen for it.
struct ManifestSound
{
    std::string event;
    std::string kind;
    double pitchHz = 0.0;
    double seconds = 0.0;
    double levelDb = 0.0; // RMS over the sound, dB below full scale
    bool loop = false;
};
bool ListManifestSounds(const std::string& path, std::vector<ManifestSound>& sounds, std::string& error);
