#pragma once

#include <string>
#include <vector>

namespace host
{
// Decodes a RIFF/WAVE file (16-bit PCM or 32-bit float, any channel count
// and rate) into the microphones' own format: 48 kHz mono signed 16-bit.
// Channels are averaged; other rates are resampled linearly.
// Returns false and fills `error` for anything it cannot read safely.
bool DecodeWavToMicFormat(const std::vector<unsigned char>& file, std::vector<short>& out, std::string& error);

bool LoadWavAsMicSamples(const std::string& path, std::vector<short>& out, std::string& error);
}
