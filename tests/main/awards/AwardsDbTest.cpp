/*
 * Exercises the awards database alone and inside a whole save image: its fresh state, texts,
 * unlocks, resets and, above all, what happens to song progress when the catalogue changes between
 * saving and loading. A database is built on a catalogue, whose songs set the length of the two
 * song lists, awards 7 and 41. An entry there holds the song's number until the song is sung and 0
 * afterwards. Save tests serialize one manager, copy its raw image into another built on a
 * possibly different catalogue, and deserialize there before looking at the awards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "main/awards/AwardTable.h"
#include "main/awards/AwardsDb.h"
#include "main/savegame/SongRoster.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/main/TestAwards.h"

namespace
{
using awardtest::Catalogue;
using awardtest::World;

// Serializes into a buffer one byte larger than the data, since a buffer of exactly the data size
// is refused. The spare byte stays in the result, so it can be passed straight to DeSerialize.
std::vector<unsigned char> Bytes(const AwardsDb& db)
{
    std::vector<unsigned char> bytes(db.GetDataSize() + 1, 0);
    EXPECT_EQ(db.Serialize(bytes.data(), bytes.size()), db.GetDataSize());
    return bytes;
}

TEST(AwardsDbTest, FreshDatabaseHoldsEveryAwardUnwonWithASizeByTheCatalogue)
{
    Catalogue catalogue({"10", "15", "4"});
    AwardsDb db(&catalogue.pack);
    EXPECT_EQ(db.GetType(), kAwardsDb);
    ASSERT_EQ(db.GetAwardCount(), 48u);
    // Each song adds 8 bytes, 4 in each of the two song lists, so 3 songs make 183 + 24 = 207.
    // Without a catalogue only the 183 remain.
    EXPECT_EQ(db.GetDataSize(), 183u + 8u * 3u);
    for (unsigned int i = 0; i < 48; ++i)
    {
        EXPECT_EQ(db.GetAwardFromIndex(i)->GetID(), static_cast<int>(i));
        EXPECT_FALSE(db.GetAwardFromIndex(i)->IsComplete()) << i;
        EXPECT_FALSE(db.IsRevealed(static_cast<int>(i)));
    }
    EXPECT_EQ(db.GetNumUnlockedAwards(), 0u);
    EXPECT_EQ(AwardsDb().GetDataSize(), 183u);
    EXPECT_EQ(AwardTable::SavedSize(3), db.GetDataSize());
    // The last valid ID is 47; one past it gives null, so a caller has to check.
    EXPECT_EQ(db.GetAwardFromID(48), nullptr);
    EXPECT_EQ(db.GetAwardProgress(7), "0/3");
    // Award 43 counts the other 47 awards and not itself.
    EXPECT_EQ(db.GetAwardProgress(43), "0/47");
}

TEST(AwardsDbTest, SingleSongAwardsCarryTheMatchTheyAskFor)
{
    AwardsDb db;
    struct Case
    {
        int award;
        const char* song;
        GameInitData::GameMode mode;
        unsigned int players;
    };
    const Case cases[] = {
        {4, "15", GameInitData::kSingle, 1},
        {12, "22", GameInitData::kSingle_OnYourOwn, 1},
        {24, "1", GameInitData::kDuet, 2},
        {28, "5", GameInitData::kVersus, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(db.HasGameData(c.award));
        const GameInitData setup = db.GetGameData(c.award);
        EXPECT_EQ(setup.m_songId, c.song);
        EXPECT_EQ(setup.m_gameMode, c.mode);
        EXPECT_EQ(setup.m_numPlayers, c.players);
        EXPECT_EQ(setup.m_difficultyLevel[0], GameInitData::kMedium);
    }
    EXPECT_FALSE(db.HasGameData(6));
    // An award without a match still gives a setup, with an empty song ID, so HasGameData is what
    // tells the two apart.
    EXPECT_EQ(db.GetGameData(6).m_songId, "");
}

TEST(AwardsDbTest, SongListsHoldTheCatalogueSongNumbers)
{
    // A song without a number starts as done.
    Catalogue catalogue({"10", "x", "4"});
    AwardsDb db(&catalogue.pack);
    for (unsigned int award : {7u, 41u})
    {
        IntList* list = db.GetAwardFromIndex(award)->GetIntList();
        int values[3] = {};
        for (unsigned int i = 0; i < 3; ++i)
        {
            list->GetValue(i, values[i]);
        }
        EXPECT_EQ(values[0], 10);
        // The number is read from the ID, and "x" yields 0, the same value as a sung song. That is
        // why the progress below starts at 1 of 3.
        EXPECT_EQ(values[1], 0);
        EXPECT_EQ(values[2], 4);
        EXPECT_EQ(db.GetAwardProgress(static_cast<int>(award)), "1/3");
    }
}

TEST(AwardsDbTest, WritesAndReadsBackEveryAwardAndFlag)
{
    Catalogue catalogue({"10", "15"});
    AwardsDb written(&catalogue.pack);
    written.GetAwardFromIndex(4)->Unlock();
    // 17 are left of 150, which reads as 133 done after loading.
    written.GetAwardFromIndex(6)->GetInt()->m_value = 17;
    written.GetAwardFromIndex(8)->GetBoolList()->SetValue(1, true);
    // Marks the first song as sung on award 41 only; award 7 keeps its own list.
    written.GetAwardFromIndex(41)->GetIntList()->SetValue(0, 0);
    written.SetAwardRevealed(47, true);
    const std::vector<unsigned char> bytes = Bytes(written);
    // Award 0 opens the data, the revealed flags close it.
    EXPECT_EQ(bytes[written.GetDataSize() - 1], 1);

    AwardsDb read(&catalogue.pack);
    std::vector<unsigned char> input = bytes;
    ScopedEdition release(kEuropeEdition); // a refused buffer stops the debug program
    // Exactly the data size is one byte too few, so nothing is read; the next call has the spare
    // byte and succeeds.
    EXPECT_EQ(read.DeSerialize(input.data(), read.GetDataSize()), 0u);
    EXPECT_EQ(read.DeSerialize(input.data(), input.size()), read.GetDataSize());
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_TRUE(read.IsRevealed(47));
    EXPECT_EQ(read.GetAwardProgress(6), "133/150");

    // The filler shows that a refused write leaves the buffer alone instead of stopping halfway.
    std::vector<unsigned char> small(written.GetDataSize(), 0xAB);
    EXPECT_EQ(written.Serialize(small.data(), small.size()), 0u);
    EXPECT_EQ(small[0], 0xAB);
}

TEST(AwardsDbTest, RevealedAwardsSurviveTheSaveChain)
{
    // Kept outside the block because the raw data belongs to the manager, which is gone by the
    // time the image is read.
    std::vector<unsigned char> image;
    {
        SaveGameManager written;
        AwardsDb& db = *static_cast<AwardsDb*>(written.GetProperty(SaveGameManager::kAwardsDb));
        db.GetAwardFromIndex(20)->Unlock();
        db.SetAwardRevealed(20, true);
        written.SerializeData();
        image.assign(written.GetSaveGameRawData(), written.GetSaveGameRawData() + SaveGameManager::kSaveGameSize);
    }
    SaveGameManager read;
    std::memcpy(read.GetSaveGameRawData(), image.data(), image.size());
    read.DeSerializeData();
    EXPECT_TRUE(read.ValidateVersion());
    const AwardsDb& db = *static_cast<AwardsDb*>(read.GetProperty(SaveGameManager::kAwardsDb));
    EXPECT_TRUE(db.IsRevealed(20));
    EXPECT_FALSE(db.IsRevealed(21));
    EXPECT_TRUE(db.GetAwardFromIndex(20)->IsComplete());
}

// Reads an award's song list in catalogue order. It fits only awards holding a number list, whose
// start value is the number of songs.
std::vector<int> SongList(const AwardsDb& db, unsigned int award)
{
    std::vector<int> values;
    const Award& entry = *db.GetAwardFromIndex(award);
    for (int i = 0; i < entry.GetStartValue(); ++i)
    {
        // Starts at -1 so that an entry left unfilled shows up as such and is not taken for 0, a
        // sung song.
        int value = -1;
        entry.GetIntList()->GetValue(static_cast<unsigned int>(i), value);
        values.push_back(value);
    }
    return values;
}

// Runs every case twice, with the roster in the image and with it blanked. With the roster,
// progress follows the song: song 1, sung at place 0, is found again at place 1 once song 9 stands
// in front of it, giving {9, 0, 2, 3}. Without it only places are known, and the result is {9, 1,
// 2, 3}.
TEST(AwardsDbTest, ProfileWrittenWithAnotherSongCountLoadsWithItsProgress)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> savedSongs;
        std::vector<unsigned int> sung; // places in the saved catalogue
        std::vector<std::string> songs;
        std::vector<int> list;
        std::vector<int> listWithoutRoster; // read from a profile saved before rosters; empty: as `list`
    };
    // In the pack removed case songs 3 and 1 are sung; song 3 is gone from the new catalogue, so
    // only the 0 of song 1 shows. A list that was complete when saved stays complete although the
    // new catalogue has a song never sung.
    const Case cases[] = {
        {"written without songs", {}, {}, {"1", "2", "3"}, {1, 2, 3}, {}},
        {"a pack added", {"1", "2"}, {0}, {"1", "2", "3"}, {0, 2, 3}, {}},
        {"a pack removed", {"1", "2", "3"}, {2, 0}, {"1", "2"}, {0, 2}, {}},
        // Without the roster the sung song cannot be named once the places moved: nothing is won that was not sung.
        {"a song put in front", {"1", "2", "3"}, {0}, {"9", "1", "2", "3"}, {9, 0, 2, 3}, {9, 1, 2, 3}},
        {"a won list stays won", {"1", "2"}, {0, 1}, {"1", "2", "3"}, {0, 0, 0}, {}},
        {"the same songs", {"1", "2"}, {1}, {"1", "2"}, {1, 0}, {}},
    };
    for (const Case& c : cases)
        for (const bool withRoster : {true, false})
        {
            SCOPED_TRACE(testing::Message() << c.name << (withRoster ? "" : ", saved before rosters"));
            // The second expectation applies only to a profile without a roster, and only where
            // the case gives one.
            const std::vector<int>& list = withRoster || c.listWithoutRoster.empty() ? c.list : c.listWithoutRoster;
            Catalogue saved(c.savedSongs);
            SaveGameManager written(&saved.pack);
            AwardsDb& writtenAwards = *static_cast<AwardsDb*>(written.GetProperty(SaveGameManager::kAwardsDb));
            for (unsigned int place : c.sung)
            {
                // Only award 7 is touched, so award 41 can serve as the unsung list in the checks
                // below.
                writtenAwards.GetAwardFromIndex(7)->GetIntList()->SetValue(place, 0);
            }
            writtenAwards.GetAwardFromIndex(6)->GetInt()->m_value = 17;
            writtenAwards.SetAwardRevealed(47, true);
            // A property outside the awards: it must come back unchanged although the saved song
            // lists have another length than the loading side's.
            static_cast<SaveGamePropertyInt*>(written.GetProperty(SaveGameManager::kMicrophoneDelay))->m_value = -40;
            written.SerializeData();
            if (!withRoster)
            {
                // Blanks the image from the roster's start to its end, which leaves it as a
                // profile saved before rosters. This has to follow SerializeData, which fills the
                // image.
                unsigned char* image = written.GetSaveGameRawData();
                std::memset(image + saveimage::RosterStart(image), 0,
                            SaveGameManager::kSaveGameSize - saveimage::RosterStart(image));
            }

            Catalogue now(c.songs);
            SaveGameManager read(&now.pack);
            std::memcpy(read.GetSaveGameRawData(), written.GetSaveGameRawData(), SaveGameManager::kSaveGameSize);
            ::testing::internal::CaptureStdout();
            read.DeSerializeData();
            const std::string log = ::testing::internal::GetCapturedStdout();
            EXPECT_TRUE(read.ValidateVersion());
            // The message in the log depends on the number of songs alone; both sides of the check
            // below must agree, so it also fails when the message appears for equal counts.
            const bool sameCount = c.savedSongs.size() == c.songs.size();
            EXPECT_EQ(log.find("Awards: the profile was written for") == std::string::npos, sameCount) << log;

            const AwardsDb& awards = *static_cast<AwardsDb*>(read.GetProperty(SaveGameManager::kAwardsDb));
            EXPECT_EQ(SongList(awards, 7), list);
            std::vector<int> numbers;
            for (const std::string& id : c.songs)
            {
                numbers.push_back(std::stoi(id));
            }
            // Nothing was sung on award 41, so it must hold the numbers of the present catalogue,
            // not those of the saved one.
            EXPECT_EQ(SongList(awards, 41), numbers);
            // Complete exactly when the expected list is nothing but zeros, as in the case of the
            // won list.
            EXPECT_EQ(awards.GetAwardFromIndex(7)->IsComplete(), list == std::vector<int>(list.size(), 0));
            EXPECT_FALSE(awards.GetAwardFromIndex(41)->IsComplete());
            EXPECT_EQ(awards.GetAwardProgress(6), "133/150");
            EXPECT_TRUE(awards.IsRevealed(47));
            EXPECT_EQ(static_cast<SaveGamePropertyInt*>(read.GetProperty(SaveGameManager::kMicrophoneDelay))->m_value,
                      -40);

            // Saved again, the profile has the catalogue's count and reads back as it is.
            read.SerializeData();
            // A third manager on the same catalogue shows that the adapted profile is stable: a
            // second load must not convert the list again or lose progress.
            SaveGameManager again(&now.pack);
            std::memcpy(again.GetSaveGameRawData(), read.GetSaveGameRawData(), SaveGameManager::kSaveGameSize);
            again.DeSerializeData();
            EXPECT_TRUE(again.ValidateVersion());
            EXPECT_EQ(SongList(*static_cast<AwardsDb*>(again.GetProperty(SaveGameManager::kAwardsDb)), 7), list);
        }
}

// A catalogue of N songs, one of M < N (a content pack taken out) and back, songs sung on each: the songs the short
// catalogue lacks keep what was sung on them, and the songs sung there add to it.
TEST(AwardsDbTest, SongsTheCatalogueLacksKeepTheirProgressUntilTheyComeBack)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> full, lacking;
        // IDs rather than places, because the same song can stand at different places in the two
        // catalogues.
        std::vector<std::string> sungOnFull, sungOnLacking; // by id, on awards 7 and 41 alike
        std::vector<int> list;                              // both lists back on the full catalogue
    };
    // In the last case songs 3 and 1 are sung on the full catalogue and 8 on the other. Back on
    // the full one the list is {0, 2, 0}, while 8 has no place there and lives on only in the
    // roster.
    const Case cases[] = {
        {"the last songs taken out", {"1", "2", "3", "4"}, {"1", "2"}, {"4", "3"}, {"1"}, {0, 2, 0, 0}},
        {"a song from the middle taken out", {"1", "2", "3"}, {"1", "3"}, {"2"}, {"3"}, {1, 0, 0}},
        {"every song taken out", {"1", "2"}, {}, {"2"}, {}, {1, 0}},
        {"other songs in their place", {"1", "2", "3"}, {"7", "8"}, {"3", "1"}, {"8"}, {0, 2, 0}},
    };
    // Looks up the place of each ID in the catalogue given and zeroes that entry in both song
    // lists. The catalogue must be the one the manager was built on, or the places would not
    // match.
    auto sing = [](SaveGameManager& save, const Catalogue& catalogue, const std::vector<std::string>& ids) {
        AwardsDb& awards = *static_cast<AwardsDb*>(save.GetProperty(SaveGameManager::kAwardsDb));
        for (const std::string& id : ids)
        {
            for (size_t place = 0; place < catalogue.pack.m_songs.size(); ++place)
            {
                if (catalogue.pack.m_songs[place]->m_id == id)
                {
                    for (unsigned int award : AwardTable::kSongListAwards)
                        awards.GetAwardFromIndex(award)->GetIntList()->SetValue(static_cast<unsigned int>(place), 0);
                }
            }
        }
    };
    // The image saved by one manager loaded by a fresh one with the catalogue given.
    auto carry = [](SaveGameManager& from, SaveGameManager& to) {
        // The order matters: the source has to write its image before the copy, and the target has
        // to hold the copy before it reads it.
        from.SerializeData();
        std::memcpy(to.GetSaveGameRawData(), from.GetSaveGameRawData(), SaveGameManager::kSaveGameSize);
        ::testing::internal::CaptureStdout();
        to.DeSerializeData();
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(to.ValidateVersion());
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Catalogue full(c.full);
        Catalogue lacking(c.lacking);
        SaveGameManager first(&full.pack);
        sing(first, full, c.sungOnFull);
        // A counter that has nothing to do with songs, to show that three loads with changing list
        // lengths leave the other awards intact.
        static_cast<AwardsDb*>(first.GetProperty(SaveGameManager::kAwardsDb))->GetAwardFromIndex(6)->GetInt()->m_value =
            17;
        SaveGameManager shortened(&lacking.pack);
        carry(first, shortened);
        sing(shortened, lacking, c.sungOnLacking);
        // Saved twice on the short catalogue: what it lacks is written back each time.
        SaveGameManager again(&lacking.pack);
        // The songs missing here were also missing in the previous manager, so they survive only
        // if loading keeps them and saving writes them out again.
        carry(shortened, again);
        SaveGameManager back(&full.pack);
        carry(again, back);

        const AwardsDb& awards = *static_cast<AwardsDb*>(back.GetProperty(SaveGameManager::kAwardsDb));
        for (unsigned int award : AwardTable::kSongListAwards)
        {
            SCOPED_TRACE(award);
            EXPECT_EQ(SongList(awards, award), c.list);
        }
        EXPECT_EQ(awards.GetAwardProgress(6), "133/150");
        // Only songs the catalogue has carry progress in the roster's place of the lists.
        std::vector<int> sungNumbers;
        // The roster lists the songs with progress, including those the present catalogue lacks;
        // an unsung song such as 2 in the last case has no entry.
        for (const SongProgress& song : awards.SongRoster())
        {
            // The songs here were sung on both lists alike, which the roster records as 3.
            EXPECT_EQ(song.sung, 3);
            sungNumbers.push_back(song.number);
        }
        // Built from two sources: the songs at zero in the final list, and those sung on the short
        // catalogue that the full one does not have. For the last case that is 1 and 3, then 8.
        std::vector<int> expected;
        for (size_t i = 0; i < c.list.size(); ++i)
        {
            if (c.list[i] == 0)
                expected.push_back(std::stoi(c.full[i]));
        }
        for (const std::string& id : c.sungOnLacking)
        {
            if (std::find(c.full.begin(), c.full.end(), id) == c.full.end())
                expected.push_back(std::stoi(id));
        }
        // The roster's numbers are compared in the order it gives them, so ascending order is part
        // of what is checked.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sungNumbers, expected);
    }
}

// Without any load, the lists must already hold the song numbers. Left at zeros, both awards would
// count as won on a new profile, and award 43 would start above 0.
TEST(AwardsDbTest, FreshProfileWithTheCatalogueLeavesTheSongListsToEarn)
{
    Catalogue catalogue({"1", "2"});
    SaveGameManager manager(&catalogue.pack);
    const AwardsDb& awards = *static_cast<AwardsDb*>(manager.GetProperty(SaveGameManager::kAwardsDb));
    EXPECT_FALSE(awards.GetAwardFromIndex(7)->IsComplete());
    EXPECT_FALSE(awards.GetAwardFromIndex(41)->IsComplete());
    EXPECT_EQ(awards.GetAwardProgress(43), "0/47");
}

TEST(AwardsDbTest, AwardTextsNameTheirSongsAndArtistsOrSayTheGameLacksTheSong)
{
    // The catalogue has songs 1 and 15 and the four artists the awards name.
    Catalogue catalogue({"1", "15"});
    const AwardsDb db(&catalogue.pack);
    const std::string lacking = Language::GetString(Language::GetStringId("AWARDS_SongNotInGame"));
    struct Case
    {
        unsigned int award;
        std::vector<std::string> named; // empty: the song is not in the game
    };
    // Each string only has to occur somewhere in the text, so wording may change as long as the
    // counts, songs and artists are filled in. Awards 5, 16 and 25 depend on songs that are not
    // among 1 and 15.
    const Case cases[] = {
        {24, {"Song 1"}}, {4, {"5", "Song 15"}}, {8, {"Artist 18"}}, {11, {"4", "Artist 18"}}, {5, {}}, {16, {}},
        {25, {}},         {6, {"150", "3"}},
    };
    for (const Case& c : cases)
    {
        const std::string desc = db.GetAwardFromIndex(c.award)->GetDesc();
        if (c.named.empty())
        {
            EXPECT_EQ(desc, lacking) << c.award;
            // An award the game cannot be won shows no count towards it ("0/2" for award 16).
            EXPECT_EQ(db.GetAwardProgress(static_cast<int>(c.award)), "") << c.award;
        }
        for (const std::string& name : c.named)
            EXPECT_NE(desc.find(name), std::string::npos) << c.award << ": " << desc;
    }
    EXPECT_EQ(db.GetAwardProgress(6), "0/150");
}

// Reads one entry of an unlock list. The property must be a BoolList, since the cast is unchecked.
bool Unlocked(SaveGameManager& save, SaveGameManager::PropertyId id, unsigned int index)
{
    bool value = false;
    static_cast<BoolList*>(save.GetProperty(id))->GetValue(index, value);
    return value;
}

// An avatar comes with the last award revealed in a category, whatever the order, while certain
// awards open a theme on their own. The answer describes only the latest call, which is why the
// order in a case matters.
TEST(AwardsDbTest, RevealingAWholeCategoryUnlocksItsAvatarAndSomeAwardsUnlockThemes)
{
    struct Case
    {
        std::vector<int> order;
        AwardsDb::UnlockableType last;
    };
    // Awards 0 to 3 form one category. Ending on 0 gives the avatar together with the theme of
    // award 0; ending on 1 gives only the avatar, the theme having been reported earlier. A lone 5
    // gives nothing.
    const Case cases[] = {
        {{1, 2, 3, 0}, AwardsDb::kAvatarAndTheme},
        {{0, 2, 3, 1}, AwardsDb::kAvatar},
        {{0}, AwardsDb::kTheme},
        {{5}, AwardsDb::kNoUnlock},
        {{36}, AwardsDb::kTheme},
    };
    for (const Case& c : cases)
    {
        // A new world for each case keeps unlocks from carrying over. It must exist before
        // CheckForUnlockables runs: the database is not given it, yet the unlocks land in its
        // save.
        World world;
        AwardsDb db;
        AwardsDb::UnlockableType answer = AwardsDb::kNoUnlock;
        for (int award : c.order)
        {
            // The award has to be marked as revealed before the check, which counts it towards its
            // category.
            db.SetAwardRevealed(award, true);
            answer = db.CheckForUnlockables(award, AwardsDb::GetAwardCategoryID(award));
        }
        EXPECT_EQ(answer, c.last) << c.order.back();
    }
    World world;
    AwardsDb db;
    for (int award : {44, 45, 46, 47})
    {
        db.SetAwardRevealed(award, true);
        db.CheckForUnlockables(award, AwardsDb::GetAwardCategoryID(award));
    }
    EXPECT_TRUE(Unlocked(world.save, SaveGameManager::kUnlockedAvatars, 23));
    // A single award of category 8 opens theme 4 but leaves avatar 20 locked.
    db.SetAwardRevealed(32, true);
    db.CheckForUnlockables(32, 8);
    EXPECT_TRUE(Unlocked(world.save, SaveGameManager::kUnlockedThemes, 4));
    EXPECT_FALSE(Unlocked(world.save, SaveGameManager::kUnlockedAvatars, 20));
}

// Award 43 is won from inside CountUnlockedAwards. The debug and Europe programs are satisfied
// with 46 other awards, while the NTSC one asks for 47.
TEST(AwardsDbTest, CollectAllAwardFollowsTheOtherAwards)
{
    struct Case
    {
        const Edition* edition;
        int othersComplete;
        // Passed to CountUnlockedAwards. In these cases 1 and 4 put the won award in the banner's
        // queue, while 3 wins it silently.
        int kind;
        bool won;
        bool announced;
    };
    const Case cases[] = {
        {&kDebugEdition, 46, 1, true, true},   {&kEuropeEdition, 46, 3, true, false},
        {&kNtscEdition, 46, 1, false, false},  {&kNtscEdition, 47, 4, true, true},
        {&kDebugEdition, 45, 1, false, false},
    };
    for (const Case& c : cases)
    {
        ScopedEdition edition(*c.edition);
        World world;
        // One song keeps awards 7 and 41 unwon at the start; with empty lists they would be
        // complete already and upset the number of finished awards.
        Catalogue catalogue({"10"});
        AwardsDb db(&catalogue.pack);
        int done = 0;
        for (unsigned int i = 0; i < 48 && done < c.othersComplete; ++i)
        {
            // Award 43 is left out since it is the one under test. For 46 others the loop unlocks
            // 0 to 46 without 43, and award 47 stays open.
            if (i != 43)
            {
                db.GetAwardFromIndex(i)->Unlock();
                ++done;
            }
        }
        db.CountUnlockedAwards(c.kind);
        SCOPED_TRACE(std::string(c.edition->programName) + " " + std::to_string(c.othersComplete));
        EXPECT_EQ(db.GetAwardFromIndex(43)->IsComplete(), c.won);
        // The banner is never updated here, so an announced award is still waiting in the queue.
        EXPECT_EQ(AwardMessageSystem::ms_Awardstance->GetQueueDepth(), c.announced ? 1 : 0);
        // Once won, the progress reads as full even when only 46 others are complete.
        EXPECT_EQ(db.GetAwardProgress(43), c.won ? "47/47" : std::to_string(c.othersComplete) + "/47");
    }
}

// Whether a reset clears awards and revealed flags hangs on laterCodeState. Both kinds of program
// end with an unlocked count of 0.
TEST(AwardsDbTest, ProfileResetKeepsProgressExceptInTheLaterRelease)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        Catalogue catalogue({"10"});
        AwardsDb db(&catalogue.pack);
        db.GetAwardFromIndex(7)->Unlock();
        db.GetAwardFromIndex(9)->Unlock();
        db.SetAwardRevealed(9, true);
        db.ResetToDefault();
        const bool reset = edition->laterCodeState;
        EXPECT_EQ(db.IsRevealed(9), !reset);
        EXPECT_EQ(db.GetAwardFromIndex(9)->IsComplete(), !reset);
        // After a real reset the list holds the catalogue's song number again, giving 0 of 1.
        // Plain zeros would read as 1 of 1, a won award.
        EXPECT_EQ(db.GetAwardProgress(7), reset ? "0/1" : "1/1");
        EXPECT_EQ(db.GetNumUnlockedAwards(), 0u);
    }
}

} // namespace
