// Curve files: the .bzd beside a chart, read with the chart as a player loads it.
#include "fuzz/FuzzHost.h"

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"

namespace
{
const char kChart[] = "songs/SilverCurves/solo.xml";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    static DataStore s_store;
    g_pDataStore = &s_store;
    fuzz::WriteDiscFile(SongData::SongLoader::CurveFileName(kChart), data, size);
    SongData::Song song;
    SongData::SongLoader::Load(kChart, &song);
    return 0;
}
