// The sound engine: mixing 32 channels, all or a few of them playing, with resampling, two voices through every effect, and the memory the sample disc's bank takes.
#include "CpuTime.h"
#include "base/Edition.h"
#include "host/audio/Audio.h"
#include "host/audio/EngineCalls.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
// Mixes a second of output per iteration and reports core_share, the processor time over the seconds mixed.
void MixSecondsAndReportCoreShare(benchmark::State& state)
{
    double cpu = 0.0;
    int seconds = 0;
    for (auto _ : state)
    {
        double start = CpuSeconds();
        host::Audio().Pull(host::kAudioSampleRate);
        cpu += CpuSeconds() - start;
        ++seconds;
    }
    state.counters["core_share"] = seconds ? cpu / seconds : 0.0;
}

// Each iteration mixes one second of the engine's 32 channels, `playing` of them looping at 22.05, 24, 32 and
// 44.1 kHz (a song and a few effects play on four); core_share is the processor time spent over the seconds mixed.
void BM_Mix32ChannelsOneSecond(benchmark::State& state)
{
    const int playing = static_cast<int>(state.range(0));
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    FMOD::System* system = nullptr;
    FMOD::System::Create(&system);
    system->init(32);
    const unsigned rates[] = {22050, 24000, 32000, 44100};
    std::vector<std::vector<int16_t>> pcm;
    for (int i = 0; i < playing; ++i)
    {
        unsigned rate = rates[i % 4];
        pcm.emplace_back(rate);
        for (unsigned n = 0; n < rate; ++n)
            pcm.back()[n] = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * (200.0 + 50.0 * i) * n / rate));
        FMOD::Sound* sound = nullptr;
        system->CreatePcmSound(pcm.back().data(), rate, 1, rate, true, &sound);
        system->playSound(-1, sound, false, nullptr);
    }
    MixSecondsAndReportCoreShare(state);
    system->release();
    host::StopAudio();
}
BENCHMARK(BM_Mix32ChannelsOneSecond)->ArgName("playing")->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond);

// Two singers' monitor paths (a looping 32 kHz voice each) through every effect unit in series, as the encore
// screens could chain them at most; core_share is the processor time over the seconds mixed.
void BM_EffectChainOnTwoMonitorPaths(benchmark::State& state)
{
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    FMOD::System* system = nullptr;
    FMOD::System::Create(&system);
    system->init(32);
    const int chain[] = {FMOD::kDspTypeHighpass,   FMOD::kDspTypeLowpass,   FMOD::kDspTypeParamEQ,
                         FMOD::kDspTypeCompressor, FMOD::kDspTypeNormalize, FMOD::kDspTypePitchShift,
                         FMOD::kDspTypeChorus,     FMOD::kDspTypeFlange,    FMOD::kDspTypeEcho,
                         FMOD::kDspTypeSFXReverb};
    std::vector<std::vector<int16_t>> pcm;
    for (int singer = 0; singer < 2; ++singer)
    {
        pcm.emplace_back(32000);
        for (unsigned n = 0; n < 32000; ++n)
            pcm.back()[n] = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * (220.0 + 110.0 * singer) * n / 32000));
        FMOD::Sound* sound = nullptr;
        system->CreatePcmSound(pcm.back().data(), 32000, 1, 32000, true, &sound);
        FMOD::Channel* channel = nullptr;
        system->playSound(-1, sound, false, &channel);
        FMOD::DSP *from = nullptr, *master = nullptr;
        channel->getDSPHead(&from);
        from->getOutput(0, &master, nullptr);
        from->disconnectFrom(master);
        for (int type : chain)
        {
            FMOD::DSP* unit = nullptr;
            system->createDSPByType(type, &unit);
            unit->setActive(true);
            unit->addInput(from, nullptr);
            from = unit;
        }
        master->addInput(from, nullptr);
    }
    MixSecondsAndReportCoreShare(state);
    system->release();
    host::StopAudio();
}
BENCHMARK(BM_EffectChainOnTwoMonitorPaths)->Unit(benchmark::kMillisecond);

// Loads the sample disc's bank; bank_bytes is what the engine holds for it.
void BM_SampleBankMemory(benchmark::State& state)
{
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    int current = 0, most = 0;
    for (auto _ : state)
    {
        FMOD::EventSystem* events = nullptr;
        FMOD_EventSystem_Create(&events);
        FMOD_EventSystem_Init(events, 32, 0, nullptr);
        FMOD_EventSystem_SetMediaPath(events, TRILLO_DISC_DIR "/sound/banks/");
        FMOD::EventProject* project = nullptr;
        if (FMOD_EventSystem_Load(events, "Trillo.fev", nullptr, &project) != FMOD_OK)
            state.SkipWithError("the sample disc has no sound bank");
        FMOD_Memory_GetStats(&current, &most);
        FMOD_EventSystem_Release(events);
    }
    state.counters["bank_bytes"] = current;
    host::StopAudio();
}
BENCHMARK(BM_SampleBankMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK_MAIN();
