// Cost of reading the sample disc's song content: both catalogue files and every chart (with its curve file) that
// the catalogue names, as the boot loading thread and the song's loading thread read them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "editions/Edition.h"
#include "host/settings/Settings.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"

// A release program: the loaders run without log output, as the shipped game's do.
const Edition& CurrentEdition() { return kEuropeEdition; }

namespace
{

void StartDiscSettings()
{
    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = TRILLO_DISC_DIR;
    host::StartSettings(std::move(settings));
}

std::vector<std::string> ChartFiles()
{
    Data::ContentPack pack;
    Data::LoadAllContentPacks(pack);
    std::vector<std::string> files;
    for (const Data::Song* song : pack.m_songs)
        for (const Data::SongData* data : song->m_data)
            if (data)
                files.push_back(data->GetFilename());
    return files;
}

void BM_Catalogue(benchmark::State& state)
{
    StartDiscSettings();
    for (auto _ : state)
    {
        Data::ContentPack pack;
        if (!Data::LoadAllContentPacks(pack))
            state.SkipWithError("catalogue refused");
        benchmark::DoNotOptimize(pack.m_songs.data());
    }
    host::StopSettings();
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond);

void BM_EveryChart(benchmark::State& state)
{
    StartDiscSettings();
    const std::vector<std::string> files = ChartFiles();
    for (auto _ : state)
    {
        for (const std::string& file : files)
        {
            SongData::Song song;
            if (!SongData::SongLoader::Load(file, &song))
                state.SkipWithError(file.c_str());
            song.UpdateRanges();
            benchmark::DoNotOptimize(song.m_pages.data());
        }
    }
    state.counters["charts"] = static_cast<double>(files.size());
    host::StopSettings();
}
BENCHMARK(BM_EveryChart)->Unit(benchmark::kMillisecond);

void BM_WholeDisc(benchmark::State& state)
{
    StartDiscSettings();
    for (auto _ : state)
    {
        Data::ContentPack pack;
        Data::LoadAllContentPacks(pack);
        for (const Data::Song* song : pack.m_songs)
            for (const Data::SongData* data : song->m_data)
                if (data)
                {
                    SongData::Song chart;
                    SongData::SongLoader::Load(data->GetFilename(), &chart);
                    benchmark::DoNotOptimize(chart.m_pages.data());
                }
    }
    host::StopSettings();
}
BENCHMARK(BM_WholeDisc)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
