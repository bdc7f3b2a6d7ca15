/*
 * Checks which songs are reported as lost when a damaged save file is compared with an earlier
 * whole one. One earlier image is built from a fresh profile with a song roster added. Each case
 * copies it, alters the copy at offsets worked out from the earlier image, and compares the
 * report's readable flag and two song lists with the expected ones.
 */
#include "main/savegame/LostProgress.h"

#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveImageLayout.h"
#include "main/savegame/SongRoster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using SaveBytes = std::vector<uint8_t>;

std::size_t MarkerAt(const SaveBytes& image)
{
    std::size_t marker = 0;
    // A failed expectation does not stop the helper, so a missing marker yields offset 0 along
    // with the test failure.
    EXPECT_TRUE(saveimage::FindEndMarker(image.data(), marker));
    return marker;
}

// The earlier image: a fresh profile with a song roster of song 7 sung on the first song-list award.
SaveBytes EarlierSave(SaveGameManager& manager)
{
    manager.SerializeData();
    unsigned char* raw = manager.GetSaveGameRawData();
    // The image is a copy, so adding the roster leaves the manager's own buffer as it was.
    SaveBytes image(raw, raw + SaveGameManager::kSaveGameSize);
    // The roster starts four bytes after the marker's offset. Song 9 is listed with 0, which lets
    // a later case raise it.
    EXPECT_TRUE(saveimage::WriteSongRoster(image.data(), MarkerAt(image) + 4, {{7, 1}, {9, 0}}));
    return image;
}

std::size_t SongBlock(const SaveBytes& image, unsigned int song)
{
    std::size_t awards = 0;
    EXPECT_TRUE(saveimage::AwardBytes(image.data(), awards));
    // The start of the scores depends on how many award bytes the image holds, so that count is
    // read first.
    return saveimage::HighScoresOffset(awards) + saveimage::kHighScoreSongBytes * song;
}
}

// What the damaged newest file held beyond the earlier image: the songs whose places changed or which gained
// song-list progress; a lone flipped bit is the damage, not a song; a file without its end marker names nothing.
TEST(LostProgressTest, NamesTheSongsTheDamagedFileHeldBeyondTheEarlierImage)
{
    SaveGameManager manager;
    manager.Init();
    const SaveBytes earlier = EarlierSave(manager);
    const auto newScore = [&earlier](SaveBytes& file, unsigned int song) {
        // Score and name change together, as a newly placed score would. The case with a single
        // flipped bit must not count as one.
        file[SongBlock(earlier, song)] ^= 0x0F;    // the first place's score
        file[SongBlock(earlier, song) + 20] = 'A'; // and its name
    };
    const auto roster = [&earlier](SaveBytes& file, std::vector<SongProgress> songs) {
        const std::size_t marker = MarkerAt(earlier);
        // The old roster is cleared up to the end of the file, so that nothing of it remains
        // behind a new one.
        std::fill(file.begin() + static_cast<long>(marker) + 4, file.end(), 0);
        EXPECT_TRUE(saveimage::WriteSongRoster(file.data(), marker + 4, songs));
    };
    const struct
    {
        const char* what;
        std::function<void(SaveBytes&)> damage;
        bool readable;
        std::vector<int> tableSongs, rosterSongs;
    } cases[] = {
        {"a score placed for table song 3", [&](SaveBytes& f) { newScore(f, 3); }, true, {3}, {}},
        {"one bit flipped in song 3's places",
         [&](SaveBytes& f) { f[SongBlock(earlier, 3) + 200] ^= 0x04; },
         true,
         {},
         {}},
        {"one bit flipped in the zeros after the end marker", [](SaveBytes& f) { f[200000] ^= 0x01; }, true, {}, {}},
        {"song 9 sung on a song-list award",
         [&](SaveBytes& f) {
             // Only song 9 moves, from 0 to 2. Song 7 is unchanged and must not be reported.
             roster(f, {{7, 1}, {9, 2}});
         },
         true,
         {},
         {9}},
        {"song 12 sung for the first time",
         [&](SaveBytes& f) {
             roster(f, {{7, 1}, {9, 0}, {12, 1}});
         },
         true,
         {},
         {12}},
        {"a song's progress as it was",
         [&](SaveBytes& f) {
             // The same pairs in another order: songs are matched by number, not by their position
             // in the roster.
             roster(f, {{9, 0}, {7, 1}});
         },
         true,
         {},
         {}},
        {"grown, with a score placed for song 0",
         [&](SaveBytes& f) {
             newScore(f, 0);
             // Filler after the regular end makes the file longer than a save image, and the
             // change to song 0 must still be found.
             f.resize(f.size() + 4 + 4096, 0x5A);
         },
         true,
         {0},
         {}},
        {"the end marker damaged", [&](SaveBytes& f) { f[MarkerAt(earlier)] ^= 0x80; }, false, {}, {}},
        {"cut before the end marker", [](SaveBytes& f) { f.resize(60000); }, false, {}, {}},
        {"emptied", [](SaveBytes& f) { f.clear(); }, false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so damage does not build up from one case to the
        // next.
        SaveBytes damaged = earlier;
        c.damage(damaged);
        const LostProgress lost = saveimage::ProgressLost(damaged, earlier.data());
        EXPECT_EQ(lost.readable, c.readable);
        EXPECT_EQ(lost.tableSongs, c.tableSongs);
        EXPECT_EQ(lost.rosterSongs, c.rosterSongs);
    }
}
