#pragma once

#include "host/audio/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host
{
// A sound bank as the engine holds it: one category, event groups (the first top-level group is the project's
// group 0), 16-bit samples and the events that play them.
struct BankGroup
{
    std::string name;
    int parent = -1; // an earlier group, or -1 at the top
};

struct BankSample
{
    std::string name;
    unsigned rate = 0;
    unsigned channels = 1;
    std::vector<int16_t> pcm; // interleaved frames
};

struct BankEvent
{
    std::string name;
    unsigned group = 0;
    unsigned sample = 0;
    bool loop = false;
    float volume = 1.0f;
    unsigned maxInstances = 1;
    unsigned fadeOutMs = 0; // a stop with fade lowers the event to silence over this time
};

struct BankData
{
    std::string category;
    std::vector<BankGroup> groups;
    std::vector<BankSample> samples;
    std::vector<BankEvent> events;
};

// The file, little-endian and read front to back: "TBNK", version, the counts of groups, samples and events,
// the category, the group, sample and event records (names as a 16-bit length and the bytes), then each
// sample's PCM in sample order.
std::vector<uint8_t> WriteBank(const BankData& bank, unsigned version = FMOD::kBankVersion);

// FMOD_OK; FMOD_ERR_END_OF_FILE when the file is cut short; FMOD_ERR_BANK_VERSION for another version;
// FMOD_ERR_BANK_DAMAGED for anything else that is wrong. why then says what, in a few words.
FMOD_RESULT ReadBank(const uint8_t* data, size_t bytes, BankData& bank, std::string& why);
}
