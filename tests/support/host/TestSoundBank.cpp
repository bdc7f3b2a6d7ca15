/*
 * Builds a sound bank in memory from generated sine tones, so that tests can recognise each sound
 * by its frequency. Events refer to groups and samples by index, so the order in which these are
 * added matters.
 */
#include "support/host/TestSoundBank.h"

#include <cmath>

namespace
{
std::vector<int16_t> Tone(double hz, unsigned rate, double seconds)
{
    // One value per sample period: 0.2 s at 32000 Hz gives 6400 values.
    std::vector<int16_t> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * hz * i / rate)));
    return out;
}
}

host::BankData SmallSoundBank()
{
    host::BankData bank;
    bank.category = "Trillo";
    // The number is the parent's index: -1 for none, 0 for "Menu".
    bank.groups = {{"Menu", -1}, {"Extra", 0}};
    bank.samples.push_back({"blip", 32000, 1, Tone(500.0, 32000, 0.2)});
    bank.samples.push_back({"hum", 24000, 1, Tone(800.0, 24000, 0.5)});
    // Stereo, unlike the sample disc's sounds: the same tone on both sides.
    std::vector<int16_t> wide;
    // Left and right alternate, so the vector holds two values per frame.
    for (int16_t value : Tone(650.0, 44100, 0.3))
        wide.insert(wide.end(), {value, value});
    bank.samples.push_back({"wide", 44100, 2, wide});
    // The first two numbers are the group and the sample: "Deep" below is in group 1 and plays
    // sample 2.
    bank.events.push_back({"Blip", 0, 0, false, 1.0f, 2, 100});
    bank.events.push_back({"Hum", 0, 1, true, 0.5f, 1, 400});
    bank.events.push_back({"Deep", 1, 2, false, 1.0f, 1, 0});
    return bank;
}
