// Song charts: a part's chart XML read as a player loads it for a song (pages, notes, ranges, bonus pages, score
// per note).
#include "fuzz/FuzzHost.h"

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/microphone/NewMic.h"

namespace
{
const char kChart[] = "songs/TwoHearts/part1.xml";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    static DataStore s_store;
    static const bool s_started = [] {
        g_pDataStore = &s_store;
        Audio::InitNewMicFactory();
        return true;
    }();
    (void)s_started;
    fuzz::WriteDiscFile(kChart, data, size);
    Player player(0);
    if (player.LoadSongData(kChart, false))
    {
        player.GetScoreKeeper()->InitBonusScore(player.GetSongData());
        for (const SongData::Page& page : player.GetSongData()->m_pages)
            (void)page.GetPageLyrics();
    }
    return 0;
}
