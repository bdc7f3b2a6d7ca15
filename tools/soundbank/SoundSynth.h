#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample bank's sounds: each carries one steady pitch under its own colour, so a tone probe can tell them apart.
struct SynthSound
{
    unsigned rate = 0;
    std::vector<int16_t> pcm; // mono
};

// The level of a kind's sounds, as RMS over the sound in dB below full scale, where the manifest gives none.
double DefaultLevelDb(const std::string& kind);
// kind: click, chime, whoosh, cheer or loop. A loop holds whole periods of its pitch, so it repeats without a seam.
// False for an unknown kind or a pitch, length or level (-60 to -6 dB) out of range.
bool SynthesiseSound(const std::string& kind, double pitchHz, double seconds, double levelDb, SynthSound& out);
