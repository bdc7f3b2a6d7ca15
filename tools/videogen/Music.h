#pragma once

#include <string>
#include <vector>

namespace videogen
{
struct Note
{
    double start;
    double end;
    int midi;
    std::string text;
};

// The notes of a song chart (melody and harmonies, times in seconds); empty when the chart cannot be read.
std::vector<Note> ReadChart(const std::string& path);
// A short rising phrase for videos without a chart.
std::vector<Note> Jingle(double seconds);

// Mono 48 kHz samples. Each sound track of a video gets its own timbre (by its id), so the tracks can be told
// apart by ear; a beat keeps time under the melody.
std::vector<float> Synthesise(const std::vector<Note>& notes, double seconds, unsigned int trackId);
// A plain sine of the given frequency, for test videos whose tracks must be told apart by a machine.
std::vector<float> Tone(double frequency, double seconds);
}
