#pragma once

#include <string>
#include <vector>

#include "VoiceSynth.h"

// Sings a song chart: the notes of one part as the game itself loads them.
namespace voicesynth
{

enum class ChartLine
{
    kMelody,  // every melody note, spoken and rap notes included; page-end markers are silent
    kHarmony, // the harmony notes instead
    kPupil,   // the melody of the pages the first microphone holds: an academy lesson's pupil, silent while the
              // teacher sings
};

// Reads the chart through the game's chart loader, so the path is a game file on the current disc.
bool NotesFromChart(const std::string& chartFile, ChartLine line, std::vector<SungNote>& notes, std::string& error);

} // namespace voicesynth
