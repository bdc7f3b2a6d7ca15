// Cost of reading the sample disc's song content: both catalogue files and every chart (with its curve file) that
// the catalogue names, as the boot loading thread and the song's loading thread read them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/Edition.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/io/FolderDisc.h"

// A release program: the loaders run without log output, as the shipped game's do.
const Edition& CurrentEdition() { return kEuropeEdition; }

namespace
{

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
    // Files come through the game's disc chain, as on the console.
    FolderDisc disc(TRILLO_DISC_DIR);
    for (auto _ : state)
    {
        Data::ContentPack pack;
        if (!Data::LoadAllContentPacks(pack))
            state.SkipWithError("catalogue refused");
        benchmark::DoNotOptimize(pack.m_songs.data());
    }
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond);

void BM_EveryChart(benchmark::State& state)
{
    // Files come through the game's disc chain, as on the console.
    FolderDisc disc(TRILLO_DISC_DIR);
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
}
BENCHMARK(BM_EveryChart)->Unit(benchmark::kMillisecond);

void BM_WholeDisc(benchmark::State& state)
{
    // Files come through the game's disc chain, as on the console.
    FolderDisc disc(TRILLO_DISC_DIR);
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
}
BENCHMARK(BM_WholeDisc)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
