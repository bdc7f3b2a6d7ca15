// The cost of a frame's pitch detection, and how well the detector hears synthetic voices.

#include "FrameFedMic.h"
#include "PitchScan.h"

#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/game/logic/PitchDetection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

const unsigned int kRate = 48000;

std::vector<float> SingOne(double midi, const voicesynth::VoiceOptions& voice, double seconds,
                           std::vector<voicesynth::SungNote>& notes)
{
    voicesynth::SungNote note;
    note.start = 0.25;
    note.end = 0.25 + seconds;
    note.midi = midi;
    notes.assign(1, note);
    return voicesynth::Sing(notes, voice);
}

// Two singers' detectors, each fed one 60 Hz frame of voice, the way the song logic runs them. Argument: 0 the
// synthetic voice on C4, 1 a bass singing /a/ on A2 with its overtones louder than its fundamental, under noise.
void BM_FrameForTwoSingers(benchmark::State& state)
{
    InitPitchTables();
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    InitTimer();

    voicesynth::VoiceOptions options;
    double midi = 60.0;
    if (state.range(0) == 1)
    {
        options.human.on = true;
        options.human.voiceType = voicesynth::Register::kBass;
        options.human.vowel = voicesynth::Vowel::kA;
        options.addNoise = true;
        options.snrDb = 20.0;
        midi = 45.0;
    }
    std::vector<voicesynth::SungNote> notes;
    const std::vector<float> voice = SingOne(midi, options, 2.0, notes);
    static pitchscan::FrameFedMic* const mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
    mics[0]->Load(voice, kRate);
    mics[1]->Load(voice, kRate);
    PitchDetection first(mics[0], 0);
    PitchDetection second(mics[1], 1);
    for (auto _ : state)
    {
        for (pitchscan::FrameFedMic* mic : mics)
        {
            if (mic->Finished())
            {
                mic->Rewind(); // not loaded again: a copy of the recording is no part of a frame's cost
            }
            mic->Deliver(kRate / 60);
        }
        first.Update(261.63f);
        second.Update(261.63f);
        benchmark::DoNotOptimize(first.GetFundamentalFrequency());
        benchmark::DoNotOptimize(second.GetFundamentalFrequency());
    }
}
BENCHMARK(BM_FrameForTwoSingers)->ArgName("person")->Arg(0)->Arg(1);

enum Voice
{
    kClean = 0,
    kNoisy10dB = 1,
    kStrongSecondHarmonic = 2,
    kPureTone = 3,
};

voicesynth::VoiceOptions VoiceOf(int kind)
{
    voicesynth::VoiceOptions voice;
    switch (kind)
    {
    case kNoisy10dB:
        voice.addNoise = true;
        voice.snrDb = 10.0;
        break;
    case kStrongSecondHarmonic:
        voice.harmonics = {1.0, 2.0, 0.3, 0.15, 0.08};
        break;
    case kPureTone:
        voice.harmonics = {1.0};
        voice.vibratoDepthCents = 0.0;
        break;
    default:
        break;
    }
    return voice;
}

// One sung note of a second and a half: the share of voiced frames heard within 50 cents
// (octaves folded) and the mean offset in semitones. Arguments: MIDI note, voice, frame rate.
// Voices: 0 clean (five partials, 25-cent vibrato), 1 the same with white noise at 10 dB
// signal-to-noise, 2 with the second partial twice as strong as the first, 3 a pure steady tone.
void BM_Accuracy(benchmark::State& state)
{
    const double midi = static_cast<double>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    pitchscan::ScanOptions options;
    options.framesPerSecond = static_cast<unsigned int>(state.range(2));
    std::vector<voicesynth::SungNote> notes;
    const std::vector<float> voice = SingOne(midi, VoiceOf(kind), 1.5, notes);
    std::vector<pitchscan::FrameReading> readings;
    for (auto _ : state)
    {
        readings = pitchscan::Scan(voice, kRate, options, notes);
    }
    const pitchscan::Accuracy accuracy = pitchscan::Measure(readings, notes);
    state.counters["in_tune"] = accuracy.InTuneShare();
    state.counters["offset"] = accuracy.meanOffset;
}

void AccuracyTable(benchmark::internal::Benchmark* bench)
{
    for (int kind : {kClean, kNoisy10dB, kStrongSecondHarmonic})
    {
        for (int note = 40; note <= 84; ++note) // E2 to C6
        {
            bench->Args({note, kind, 60});
        }
    }
    for (int note = 40; note <= 84; ++note)
    {
        bench->Args({note, kClean, 50});
    }
    for (int fps : {60, 50})
    {
        for (int note : {48, 57, 60, 69, 72})
        {
            bench->Args({note, kPureTone, fps});
        }
    }
}
BENCHMARK(BM_Accuracy)
    ->Apply(AccuracyTable)
    ->ArgNames({"midi", "voice", "fps"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

// Measured as the release programs run: no assertions, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

BENCHMARK_MAIN();
