/*
 * Drives SaveGameManager through its whole cycle: set properties, serialize them into a fixed-size
 * image, load that image into another manager, and compare. Helpers fetch typed properties, copy
 * images in and out, and move settings and awards away from their defaults. Some tests compare
 * bytes at known offsets, others compare live fields by name, which also works between song
 * catalogues whose lists differ in length. The rest cover damaged values, reverting to defaults,
 * and applying the settings to the frontend. SerializeData has to run before an image is taken,
 * and LoadImage before a loaded property is read.
 */
#include "main/savegame/SaveGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "main/awards/AcademyInfo.h"
#include "main/awards/Award.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardTable.h"
#include "main/awards/AwardsDb.h"
#include "main/savegame/BigEndian.h"
#include "main/savegame/FrontendSettingsHooks.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SongRoster.h"
#include "main/savegame/StringList.h"
#include "main/utils/ProfanityChecker.h"
#include "support/host/TestEdition.h"
#include "support/main/TestAwards.h"

namespace
{
using Id = SaveGameManager::PropertyId;

// The save manager builds its awards without a catalogue.
const std::size_t kAwardBytes = AwardTable::SavedSize(0);
// The marker directly follows the last property. Without the awards that is 4 bytes of version, 38
// of settings (up to 42), 74000 of high scores (74042), 96 of academy data (74138), 8 names of 140
// bytes (75258), two lists of 8 integers (75322), 24 avatar flags (75346) and 6 theme flags
// (75352). The awards sit right after the version, so each later offset in these tests adds
// kAwardBytes.
const std::size_t kMarkerOffset = 75352 + kAwardBytes;

// A type mismatch is recorded as a failure but does not stop the cast, so callers must pass the id
// of an integer property.
SaveGamePropertyInt& IntProperty(SaveGameManager& manager, Id id)
{
    SaveGameProperty* property = manager.GetProperty(id);
    EXPECT_EQ(property->GetType(), kInteger);
    return *static_cast<SaveGamePropertyInt*>(property);
}

SaveGamePropertyBool& BoolProperty(SaveGameManager& manager, Id id)
{
    SaveGameProperty* property = manager.GetProperty(id);
    EXPECT_EQ(property->GetType(), kBoolean);
    return *static_cast<SaveGamePropertyBool*>(property);
}

// List and type describe the same property twice: the tag is checked at run time, while the cast
// trusts the class the caller names. The two must be changed together.
template <typename List>
List& ListProperty(SaveGameManager& manager, Id id, SaveGamePropertyType type)
{
    SaveGameProperty* property = manager.GetProperty(id);
    EXPECT_EQ(property->GetType(), type);
    return *static_cast<List*>(property);
}

int IntAt(SaveGameManager& manager, Id id, unsigned int index)
{
    int value = -1;
    ListProperty<IntList>(manager, id, kIntList).GetValue(index, value);
    return value;
}

bool BoolAt(SaveGameManager& manager, Id id, unsigned int index)
{
    bool value = false;
    ListProperty<BoolList>(manager, id, kBoolList).GetValue(index, value);
    return value;
}

// Returns a copy, so the bytes stay as they are when the manager serializes or reverts again.
std::vector<unsigned char> Image(SaveGameManager& manager)
{
    return std::vector<unsigned char>(manager.GetSaveGameRawData(),
                                      manager.GetSaveGameRawData() + SaveGameManager::kSaveGameSize);
}

// The image must hold at least kSaveGameSize bytes, because that many are copied whatever its
// length. Loading does not report whether the image fits; callers ask ValidateVersion afterwards.
void LoadImage(SaveGameManager& manager, const std::vector<unsigned char>& image)
{
    std::memcpy(manager.GetSaveGameRawData(), image.data(), SaveGameManager::kSaveGameSize);
    manager.DeSerializeData();
}

// Every property but the awards away from its default.
void ChangeEverySetting(SaveGameManager& manager)
{
    // These values stay inside the ranges that loading accepts, such as 0 to 10 for a volume, 1 to
    // 5 for the screen size and 0 to 5 for the skin. One outside would be repaired on load and the
    // round trip would no longer compare equal.
    IntProperty(manager, SaveGameManager::kMicrophone1Volume).m_value = 7;
    IntProperty(manager, SaveGameManager::kMicrophone2Volume).m_value = 0;
    IntProperty(manager, SaveGameManager::kMicrophoneDelay).m_value = -40;
    BoolProperty(manager, SaveGameManager::kWideScreen).m_value = true;
    IntProperty(manager, SaveGameManager::kOffsetX).m_value = -12;
    IntProperty(manager, SaveGameManager::kOffsetY).m_value = 33;
    IntProperty(manager, SaveGameManager::kScreenSizeEnum).m_value = 2;
    IntProperty(manager, SaveGameManager::kLanguage).m_value = 4;
    IntProperty(manager, SaveGameManager::kIconID).m_value = 77;
    IntProperty(manager, SaveGameManager::kSkinID).m_value = 3;
    BoolProperty(manager, SaveGameManager::kCameraEnabled).m_value = false;

    HighScoreTable& table =
        ListProperty<HighScoreTable>(manager, SaveGameManager::kPlayersHighScoreTable, kHighScoreTable);
    table.SetScore(HIGH_SCORE_MODE_DUET, 12, 1, 987654);
    table.SetName(HIGH_SCORE_MODE_SOLO, 3, 0, "Ann");

    // One byte longer than the 96 bytes the academy data takes up in the image.
    std::vector<unsigned char> academy(97, 0);
    academy[0] = 1;
    // Grades are four-byte big-endian integers starting at offset 24, so 24 + 3 is the low byte of
    // the first one. 4 is the highest grade that loads unchanged.
    academy[24 + 3] = 4; // first topic grade: perfect
    manager.GetProperty(SaveGameManager::kAcademyInfoStore)->DeSerialize(academy.data(), academy.size());

    ListProperty<PlayerNamesList>(manager, SaveGameManager::kPlayerNames, kPlayerNamesList).SetName(5, "Zo\xC3\xAB");
    IntList& nameIds = ListProperty<IntList>(manager, SaveGameManager::kDefaultNameIds, kIntList);
    // Two ids are swapped rather than one overwritten: loading repairs a list that names the same
    // profile twice, which would undo the change.
    nameIds.SetValue(0, 1);
    nameIds.SetValue(1, 0);
    // 23 is the highest avatar id that loads unchanged; 24 is already replaced.
    ListProperty<IntList>(manager, SaveGameManager::kAvatarIds, kIntList).SetValue(7, 23);
    ListProperty<BoolList>(manager, SaveGameManager::kUnlockedAvatars, kBoolList).SetValue(20, true);
    // Theme 0 starts out unlocked, so here the change is to lock it.
    ListProperty<BoolList>(manager, SaveGameManager::kUnlockedThemes, kBoolList).SetValue(0, false);
}

// Every property away from its default, so a round trip proves each one travels.
void ChangeEveryProperty(SaveGameManager& manager)
{
    std::vector<unsigned char> awards(kAwardBytes + 1, 0);
    for (std::size_t i = 0; i < kAwardBytes; ++i)
    {
        // Alternating 0 and 1 keeps each byte valid as a flag. A larger value in a flag byte would
        // load as true and be saved as 1, and the images would differ.
        awards[i] = static_cast<unsigned char>(i % 2);
    }
    manager.GetProperty(SaveGameManager::kAwardsDb)->DeSerialize(awards.data(), awards.size());
    ChangeEverySetting(manager);
}

TEST(SaveGameManager, FreshImageFollowsTheSaveLayout)
{
    SaveGameManager manager;
    EXPECT_TRUE(manager.m_modified);
    EXPECT_TRUE(manager.m_virgin);
    EXPECT_FALSE(manager.m_saving);
    manager.SerializeData();
    const std::vector<unsigned char> image = Image(manager);

    EXPECT_EQ(ReadBigEndian32(&image[0]), 121u);
    // Thirteen bytes: both microphone volumes at 3, a delay of 0 and the widescreen flag off.
    const unsigned char settings[] = {0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&image[4 + kAwardBytes], settings, sizeof(settings)), 0);
    // Screen size comes after the two four-byte screen offsets, so it starts 8 bytes behind 17.
    EXPECT_EQ(ReadBigEndian32(&image[17 + kAwardBytes + 8]), 5u);     // screen size
    EXPECT_EQ(image[41 + kAwardBytes], 1);                            // camera enabled
    EXPECT_EQ(ReadBigEndian32(&image[42 + kAwardBytes]), 800000u);    // first high score
    // The list holds the ids 0 to 7 in order; 7 is the eighth integer and starts 28 bytes in.
    EXPECT_EQ(ReadBigEndian32(&image[75258 + kAwardBytes + 28]), 7u); // default name id 7
    EXPECT_EQ(image[75322 + kAwardBytes + 11], 1);                    // avatar 11 unlocked
    EXPECT_EQ(image[75322 + kAwardBytes + 12], 0);
    EXPECT_EQ(image[75346 + kAwardBytes + 1], 1); // theme 1 unlocked
    EXPECT_EQ(image[75346 + kAwardBytes + 2], 0);
    EXPECT_EQ(ReadBigEndian32(&image[kMarkerOffset]), 0xDEADBEEFu);
    // Zeros up to the song roster at the very end, which holds no songs yet: its count, then its tag.
    const std::size_t roster = image.size() - 8;
    EXPECT_EQ(saveimage::RosterStart(image.data()), roster);
    for (std::size_t i = kMarkerOffset + 4; i < roster; ++i)
    {
        // Stops at the first stray byte instead of reporting tens of thousands of them.
        ASSERT_EQ(image[i], 0) << i;
    }
    EXPECT_EQ(ReadBigEndian32(&image[roster]), 0u);
    EXPECT_EQ(std::memcmp(&image[roster + 4], "SROS", 4), 0);
}

TEST(SaveGameManager, EveryPropertyReadsBackEqual)
{
    SaveGameManager written;
    ChangeEveryProperty(written);
    written.SerializeData();
    const std::vector<unsigned char> image = Image(written);

    SaveGameManager read;
    LoadImage(read, image);
    EXPECT_TRUE(read.ValidateVersion());
    read.SerializeData();
    // Saving the loaded manager again compares all properties at once, as a value lost or altered
    // on the way in changes the second image. The single checks below then confirm that some
    // values also read correctly through their own types.
    EXPECT_EQ(Image(read), image);

    EXPECT_EQ(IntProperty(read, SaveGameManager::kMicrophoneDelay).m_value, -40);
    EXPECT_EQ(IntAt(read, SaveGameManager::kDefaultNameIds, 0), 1);
    EXPECT_TRUE(BoolAt(read, SaveGameManager::kUnlockedAvatars, 20));
    char name[140];
    ListProperty<PlayerNamesList>(read, SaveGameManager::kPlayerNames, kPlayerNamesList).GetName(5, name);
    EXPECT_STREQ(name, "Zo\xC3\xAB");
}

// The program that asks for the language first has no awards until the choice: its readers find none, and a save
// in between keeps nothing rather than an image without them. Once made, they take their place in the layout.
TEST(SaveGameManager, TheLanguageChoosingProgramMakesItsAwardsOnlyWhenAsked)
{
    ScopedEdition nordic(kNordicEdition);
    SaveGameManager manager;
    EXPECT_EQ(manager.GetProperty(SaveGameManager::kAwardsDb), nullptr);
    manager.SerializeData();
    // The buffer holds zeros throughout, without even a version or an end marker.
    EXPECT_EQ(Image(manager), std::vector<unsigned char>(SaveGameManager::kSaveGameSize, 0));

    manager.RegisterAwards();
    ASSERT_NE(manager.GetProperty(SaveGameManager::kAwardsDb), nullptr);
    manager.SerializeData();
    // The marker is where the other programs have it, which shows that awards registered late
    // still take their full space at the front.
    EXPECT_EQ(ReadBigEndian32(&Image(manager)[kMarkerOffset]), 0xDEADBEEFu);
}

TEST(SaveGameManager, AwardDatabaseOfAnotherSizeFailsValidation)
{
    SaveGameManager written;
    written.SerializeData();
    std::vector<unsigned char> image = Image(written);
    // As written by a build whose award database is one byte longer.
    image.insert(image.begin() + 4 + kAwardBytes, 0);
    // The insert moved everything behind the awards, the end marker included, one byte back.
    // Cutting the last byte restores the size that LoadImage copies, so the image is wrong only in
    // its layout.
    image.resize(SaveGameManager::kSaveGameSize);

    SaveGameManager read;
    LoadImage(read, image);
    EXPECT_FALSE(read.ValidateVersion());

    std::vector<unsigned char> otherVersion = Image(written);
    // The low byte of the big-endian version: 121 becomes 120 while the layout stays correct, so
    // the version alone must fail the check.
    otherVersion[3] = 120;
    LoadImage(read, otherVersion);
    EXPECT_FALSE(read.ValidateVersion());
}

// The songs "1" to "count" in order, as a content pack added or removed at the end leaves them.
std::vector<std::string> SongIds(unsigned int count)
{
    // A count of 0 gives an empty list, which stands for a catalogue without songs.
    std::vector<std::string> ids;
    for (unsigned int i = 1; i <= count; ++i)
        ids.push_back(std::to_string(i));
    return ids;
}

// Has no type check and expects the awards to exist. In the edition that asks for the language
// first, the property is null until RegisterAwards has run.
AwardsDb& Awards(SaveGameManager& manager)
{
    return *static_cast<AwardsDb*>(manager.GetProperty(SaveGameManager::kAwardsDb));
}

// The awards that keep one entry for each song of the catalogue, so their length changes with it.
const unsigned int kSongListAwards[] = {7, 41};
// Its counter holds how many of the other awards are still incomplete.
const unsigned int kCollectAllAward = 43;
// The number of the song marked as sung. Its entry is then 0, while an unsung song's entry holds
// the song's own number.
const int kSungSong = 2;

// The collect-all award leaves itself out, as its counter must not depend on its own state.
int IncompleteOtherAwards(AwardsDb& awards)
{
    int incomplete = 0;
    for (unsigned int i = 0; i < awards.GetAwardCount(); ++i)
        incomplete += i != kCollectAllAward && !awards.GetAwardFromIndex(i)->IsComplete() ? 1 : 0;
    return incomplete;
}

// Every other single award won, the counters half way, every other tick, song 2 sung on both song lists, every other
// award revealed, and the collect-all counter agreeing with the rest.
void ChangeEveryAward(AwardsDb& awards)
{
    for (unsigned int i = 0; i < awards.GetAwardCount(); ++i)
    {
        Award& award = *awards.GetAwardFromIndex(i);
        if (SaveGamePropertyBool* won = award.GetBool())
            won->m_value = i % 2 == 1;
        else if (SaveGamePropertyInt* count = award.GetInt())
            count->m_value = award.GetStartValue() / 2;
        BoolList* ticks = award.GetBoolList();
        IntList* songs = award.GetIntList();
        // For list awards the start value is the number of entries. The test for a list comes
        // first so that counted awards, whose start value means something else, skip the loop.
        for (unsigned int e = 0; (ticks || songs) && e < static_cast<unsigned int>(award.GetStartValue()); ++e)
        {
            // Ticks depend on entry plus award index, so neighbouring awards get opposite
            // patterns. A song list gets its entry numbers with song 2 zeroed: three songs give 1,
            // 0, 3.
            if (ticks)
                ticks->SetValue(e, (e + i) % 2 == 0);
            else
                songs->SetValue(e, static_cast<int>(e) + 1 == kSungSong ? 0 : static_cast<int>(e) + 1);
        }
        awards.SetAwardRevealed(static_cast<int>(i), i % 2 == 0);
    }
    // Must come after the loop. The count is only right once the other awards have their final
    // values, and the loop has also put half the start value into this counter.
    awards.GetAwardFromIndex(kCollectAllAward)->GetInt()->m_value = IncompleteOtherAwards(awards);
}

// Every field of the live properties by name.
std::map<std::string, std::string> Fields(SaveGameManager& manager)
{
    // Each value is stored as text under a readable name, so two profiles can be compared even
    // when their awards have different lengths, and a mismatch can say which field it is.
    std::map<std::string, std::string> fields;
    auto put = [&fields](const std::string& name, long long value) { fields[name] = std::to_string(value); };
    AwardsDb& awards = Awards(manager);
    for (unsigned int i = 0; i < awards.GetAwardCount(); ++i)
    {
        const Award& award = *awards.GetAwardFromIndex(i);
        const std::string name = "award " + std::to_string(i);
        if (const SaveGamePropertyBool* won = award.GetBool())
            put(name, won->m_value);
        else if (const SaveGamePropertyInt* count = award.GetInt())
            put(name, count->m_value);
        // Entry values are added next to the award's own value, with the entry index in the name.
        // Expected relies on exactly this wording, "award 7 entry 0", to replace song entries.
        const BoolList* ticks = award.GetBoolList();
        const IntList* songs = award.GetIntList();
        for (unsigned int e = 0; (ticks || songs) && e < static_cast<unsigned int>(award.GetStartValue()); ++e)
        {
            bool tick = false;
            int song = -1;
            if (ticks)
                ticks->GetValue(e, tick), put(name + " entry " + std::to_string(e), tick);
            else
                songs->GetValue(e, song), put(name + " entry " + std::to_string(e), song);
        }
        put(name + " revealed", awards.IsRevealed(static_cast<int>(i)));
    }
    // The ids from 1 to 11 are plain integers or bools, which is why whatever is not an integer
    // can be cast to a bool property. A property of another type placed in this range would break
    // that.
    for (int id = SaveGameManager::kMicrophone1Volume; id <= SaveGameManager::kCameraEnabled; ++id)
    {
        SaveGameProperty* property = manager.GetProperty(static_cast<Id>(id));
        const std::string name = "property " + std::to_string(id);
        if (property->GetType() == kInteger)
            put(name, static_cast<SaveGamePropertyInt*>(property)->m_value);
        else
            put(name, static_cast<SaveGamePropertyBool*>(property)->m_value);
    }
    HighScoreTable& table =
        ListProperty<HighScoreTable>(manager, SaveGameManager::kPlayersHighScoreTable, kHighScoreTable);
    // One slot of 140 characters, shared by the high-score names here and the player names further
    // down.
    char text[140];
    for (int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
        for (unsigned int song = 0; song < HighScoreTable::kMaxNumSongs; ++song)
            for (unsigned int place = 0; place < HighScoreTable::kNumPlaces; ++place)
            {
                const HighScoreMode m = static_cast<HighScoreMode>(mode);
                const std::string name =
                    "high score " + std::to_string(mode) + "/" + std::to_string(song) + "/" + std::to_string(place);
                // Preset to a value that no loaded score or difficulty can have, since negative
                // ones are repaired to 0.
                int score = -1;
                int difficulty = -1;
                table.GetScore(m, song, place, score);
                table.GetDifficulty(m, song, place, difficulty);
                table.GetName(m, song, place, text);
                put(name + " score", score);
                put(name + " difficulty", difficulty);
                fields[name + " name"] = text;
            }
    const AcademyInfo& academy = ListProperty<AcademyInfo>(manager, SaveGameManager::kAcademyInfoStore, kAcademyInfo);
    for (int topic = 0; topic < static_cast<int>(AcademyInfo::kNumTopics); ++topic)
    {
        const std::string name = "academy topic " + std::to_string(topic);
        put(name + " locked", academy.IsTopicLocked(topic));
        put(name + " finished", academy.IsTopicFinished(topic));
        put(name + " intro played", academy.GetTopicIntroPlayed(topic));
        put(name + " grade", academy.GetTopicGrade(topic));
        for (int lesson = 0; lesson < static_cast<int>(AcademyInfo::kNumLessons); ++lesson)
        {
            put(name + " lesson " + std::to_string(lesson) + " locked", academy.IsExerciseLocked(topic, lesson));
            put(name + " lesson " + std::to_string(lesson) + " grade", academy.GetExerciseGrade(topic, lesson));
        }
    }
    for (unsigned int i = 0; i < 8; ++i)
    {
        ListProperty<PlayerNamesList>(manager, SaveGameManager::kPlayerNames, kPlayerNamesList).GetName(i, text);
        fields["player name " + std::to_string(i)] = text;
        put("default name id " + std::to_string(i), IntAt(manager, SaveGameManager::kDefaultNameIds, i));
        put("avatar id " + std::to_string(i), IntAt(manager, SaveGameManager::kAvatarIds, i));
    }
    for (unsigned int i = 0; i < 24; ++i)
        put("avatar unlocked " + std::to_string(i), BoolAt(manager, SaveGameManager::kUnlockedAvatars, i));
    for (unsigned int i = 0; i < 6; ++i)
        put("theme unlocked " + std::to_string(i), BoolAt(manager, SaveGameManager::kUnlockedThemes, i));
    return fields;
}

// The fields of a profile written with `written` songs, saved once with any other catalogue and read with `read`:
// the song lists keep the sung song wherever the reading catalogue has it, even when a catalogue on the way lacked
// it, new places start unsung, and the collect-all counter follows the song lists (a catalogue without songs leaves
// nothing to sing).
std::map<std::string, std::string> Expected(std::map<std::string, std::string> fields, unsigned int written,
                                            unsigned int read)
{
    // Old entries are removed before new ones are added, because the reading catalogue may be
    // shorter. From 4 songs to 1, the entries 1, 0, 3, 4 become just 1; from 1 song to 4 they
    // become 1, 2, 3, 4, as song 2 was not there to be sung.
    for (unsigned int award : kSongListAwards)
    {
        const std::string name = "award " + std::to_string(award) + " entry ";
        for (unsigned int e = 0; e < written; ++e)
            fields.erase(name + std::to_string(e));
        // The sung song keeps its progress through a catalogue that lacks it.
        const bool kept = kSungSong <= static_cast<int>(written);
        for (unsigned int e = 0; e < read; ++e)
            fields[name + std::to_string(e)] = std::to_string(kept && e + 1 == kSungSong ? 0 : e + 1);
    }
    const std::string collectAll = "award " + std::to_string(kCollectAllAward);
    const int songLists = static_cast<int>(sizeof(kSongListAwards) / sizeof(kSongListAwards[0]));
    // An empty song list counts as complete and a list with an unsung song does not. Going from 0
    // songs to 3 therefore adds both lists to the counter (+2), going from 3 to 0 takes them off
    // (-2), and between two non-empty catalogues it stays.
    fields[collectAll] =
        std::to_string(std::stoi(fields[collectAll]) + songLists * ((read > 0 ? 1 : 0) - (written > 0 ? 1 : 0)));
    return fields;
}

// The fields that differ, the first few by name; empty when none do.
std::string Differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& read)
{
    std::ostringstream shown;
    int differing = 0;
    auto differ = [&](const std::string& name, const std::string& want, const std::string& got) {
        // Counts every difference but prints only the first ten, so a shifted profile does not
        // flood the log.
        if (++differing <= 10)
            shown << "\n  " << name << ": expected " << want << ", read " << got;
    };
    // This pass finds fields that are missing or have another value.
    for (const auto& [name, value] : expected)
    {
        const auto found = read.find(name);
        if (found == read.end())
            differ(name, value, "nothing");
        else if (found->second != value)
            differ(name, value, found->second);
    }
    // Shared names were compared above, so this pass only looks for fields that should not exist
    // at all.
    for (const auto& [name, value] : read)
        if (expected.count(name) == 0)
            differ(name, "nothing", value);
    return differing == 0 ? std::string() : std::to_string(differing) + " fields differ:" + shown.str();
}

// A content pack added or removed: the profile loads with one log line, and saved again it holds every field as
// the game reads it back, whichever catalogue reads it next.
TEST(SaveGameManager, AProfileOfAnotherSongCountSavedAgainKeepsEveryField)
{
    struct Case
    {
        unsigned int written, saved; // the catalogues' song counts
    };
    // Covers an unchanged catalogue, songs added, songs removed, and none on either side. In {4,
    // 1} the saving catalogue lacks the sung song 2, which must still come back as sung when the
    // four-song catalogue reads the save.
    const Case cases[] = {{3, 3}, {1, 4}, {4, 1}, {2, 6}, {6, 2}, {0, 3}, {3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "written with " << c.written << " songs, saved with " << c.saved);
        // Both catalogues are declared before the managers that receive pointers to their packs,
        // so they are destroyed after them.
        awardtest::Catalogue writing(SongIds(c.written));
        awardtest::Catalogue saving(SongIds(c.saved));
        SaveGameManager written(&writing.pack);
        // The awards exist as soon as the manager is built, with song lists as long as the
        // catalogue. Award values are changed through the live objects here, as raw bytes would
        // depend on that length.
        ChangeEveryAward(Awards(written));
        ChangeEverySetting(written);
        written.SerializeData();
        const std::map<std::string, std::string> fields = Fields(written);

        SaveGameManager loaded(&saving.pack);
        testing::internal::CaptureStdout();
        LoadImage(loaded, Image(written));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(loaded.ValidateVersion());
        std::size_t lines = 0;
        for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1))
            ++lines;
        // Line breaks are counted, so any other output during loading fails the test too, not only
        // a repeated message.
        EXPECT_EQ(lines, c.written == c.saved ? 0u : 1u) << log;
        // Checked before saving again, so a mistake made while loading is told apart from one made
        // while writing.
        const std::string first = Differences(Expected(fields, c.written, c.saved), Fields(loaded));
        EXPECT_TRUE(first.empty()) << first;
        loaded.SerializeData();

        // The save is read by the catalogue that wrote it and by the original one. The second
        // takes the profile back to where it started.
        for (const awardtest::Catalogue* reading : {&saving, &writing})
        {
            const unsigned int songs = static_cast<unsigned int>(reading->pack.m_songs.size());
            SCOPED_TRACE(testing::Message() << "read with " << songs << " songs");
            SaveGameManager again(const_cast<Data::ContentPack*>(&reading->pack));
            testing::internal::CaptureStdout();
            LoadImage(again, Image(loaded));
            // Drops the output; loading under another song count prints a line that is not under
            // test here.
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(again.ValidateVersion());
            // The expectation starts from the first profile and leaves out the catalogue in
            // between, which must have no effect on the result.
            const std::string differences = Differences(Expected(fields, c.written, songs), Fields(again));
            EXPECT_TRUE(differences.empty()) << differences;
        }
    }
}

TEST(SaveGameManager, ValuesTheGameCannotUseAreRepairedOnLoad)
{
    SaveGameManager written;
    written.SerializeData();
    std::vector<unsigned char> image = Image(written);
    const std::size_t a = kAwardBytes;
    WriteBigEndian32(&image[4 + a], 0xFFFFFFFF);  // microphone 1 volume -1
    WriteBigEndian32(&image[8 + a], 11);          // microphone 2 volume 11
    image[16 + a] = 7;                            // widescreen flag byte 7
    WriteBigEndian32(&image[17 + a + 8], 9);      // screen size 9
    WriteBigEndian32(&image[17 + a + 20], 6);     // skin 6
    WriteBigEndian32(&image[42 + a + 720], 5);    // solo song 0 place 0 difficulty 5
    WriteBigEndian32(&image[42 + a], 0x80000000); // solo song 0 place 0 score negative
    std::memset(&image[74138 + a], 'A', 140);     // player name without terminator
    // The second id becomes 0 as well, so the list starts 0, 0, 2. After loading it must read 0 to
    // 7 again.
    WriteBigEndian32(&image[75258 + a + 4], 0);   // profile 0 twice
    WriteBigEndian32(&image[75290 + a + 8], 99);  // avatar 99
    image[75322 + a] = 0xFF;                      // avatar flag byte 0xFF

    SaveGameManager read;
    LoadImage(read, image);
    EXPECT_TRUE(read.ValidateVersion());
    EXPECT_EQ(IntProperty(read, SaveGameManager::kMicrophone1Volume).m_value, 0);
    // Volumes, screen size and skin move to the nearest limit: 11 becomes 10, 9 becomes 5 and 6
    // becomes 5. Difficulty does not follow that rule: 5 falls back to 0, not to the highest valid
    // value.
    EXPECT_EQ(IntProperty(read, SaveGameManager::kMicrophone2Volume).m_value, 10);
    EXPECT_TRUE(BoolProperty(read, SaveGameManager::kWideScreen).m_value);
    EXPECT_EQ(IntProperty(read, SaveGameManager::kScreenSizeEnum).m_value, 5);
    EXPECT_EQ(IntProperty(read, SaveGameManager::kSkinID).m_value, 5);
    HighScoreTable& table =
        ListProperty<HighScoreTable>(read, SaveGameManager::kPlayersHighScoreTable, kHighScoreTable);
    int difficulty = -1;
    int score = -1;
    table.GetDifficulty(HIGH_SCORE_MODE_SOLO, 0, 0, difficulty);
    table.GetScore(HIGH_SCORE_MODE_SOLO, 0, 0, score);
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(score, 0);
    char name[140];
    ListProperty<PlayerNamesList>(read, SaveGameManager::kPlayerNames, kPlayerNamesList).GetName(0, name);
    EXPECT_EQ(std::string(name), std::string(8, 'A')); // a name holds at most eight characters
    for (unsigned int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(IntAt(read, SaveGameManager::kDefaultNameIds, i), static_cast<int>(i));
    }
    // An unknown avatar id falls back to the slot's own index, so 99 in slot 2 becomes 2.
    EXPECT_EQ(IntAt(read, SaveGameManager::kAvatarIds, 2), 2);
    EXPECT_TRUE(BoolAt(read, SaveGameManager::kUnlockedAvatars, 0));
}

TEST(SaveGameManager, RandomBytesLoadWithoutHarm)
{
    // With a fixed seed std::mt19937 yields the same numbers everywhere, so a failure can be
    // repeated.
    std::mt19937 generator(8);
    std::vector<unsigned char> image(SaveGameManager::kSaveGameSize);
    // One manager takes all three images, so each load also has to cope with what the previous one
    // left behind.
    SaveGameManager read;
    for (int round = 0; round < 3; ++round)
    {
        for (unsigned char& byte : image)
        {
            byte = static_cast<unsigned char>(generator());
        }
        LoadImage(read, image);
        EXPECT_FALSE(read.ValidateVersion());
        const int screenSize = IntProperty(read, SaveGameManager::kScreenSizeEnum).m_value;
        // Limits are checked instead of exact values: whatever the four bytes held, the screen
        // size must end up between 1 and 5.
        EXPECT_GE(screenSize, 1);
        EXPECT_LE(screenSize, 5);
        // Values read from garbage must also survive being written out again.
        read.SerializeData();
    }
}

// Copies the half-open range from `from` up to but not including `to`; both must lie within the
// image.
std::vector<unsigned char> Range(const std::vector<unsigned char>& image, std::size_t from, std::size_t to)
{
    return std::vector<unsigned char>(image.begin() + from, image.begin() + to);
}

TEST(SaveGameManager, RevertResetsEveryPropertyButLeavesUnlocksLockedInDebugAndPal)
{
    for (const Edition* edition : {&kDebugEdition, &kEuropeEdition})
    {
        // Set before the managers are built, so construction and revert run under the same
        // edition.
        ScopedEdition scoped(*edition);
        const char* program = edition->programName;
        SaveGameManager fresh;
        SaveGameManager manager;
        ChangeEveryProperty(manager);
        manager.RevertToDefaults();
        EXPECT_TRUE(manager.ValidateVersion()) << program;
        fresh.SerializeData();
        manager.SerializeData();
        const std::vector<unsigned char> expected = Image(fresh);
        const std::vector<unsigned char> reverted = Image(manager);
        const std::size_t a = kAwardBytes;

        EXPECT_EQ(Range(reverted, 0, 4), Range(expected, 0, 4)) << program;
        // The compared ranges leave out the award bytes and the high-score table. A reverted table
        // is not equal to a fresh one, which starts with a score of 800000; one changed score is
        // checked separately below.
        EXPECT_EQ(Range(reverted, 4 + a, 42 + a), Range(expected, 4 + a, 42 + a)) << program;               // ids 1..11
        EXPECT_EQ(Range(reverted, 74042 + a, 74138 + a), Range(expected, 74042 + a, 74138 + a)) << program; // academy
        EXPECT_EQ(Range(reverted, 74138 + a, 75258 + a), Range(expected, 74138 + a, 75258 + a)) << program; // names
        // 94 bytes are 32 for the name ids, 32 for the avatar ids, 24 avatar flags and 6 theme
        // flags. They come out as zeros, unlike in a fresh profile, where the ids count up and
        // some avatars and themes are unlocked.
        EXPECT_EQ(Range(reverted, 75258 + a, 75352 + a), std::vector<unsigned char>(94, 0)) << program; // ids 15..18
        EXPECT_EQ(Range(reverted, 75352 + a, reverted.size()), Range(expected, 75352 + a, expected.size())) << program;
        int score = -1;
        ListProperty<HighScoreTable>(manager, SaveGameManager::kPlayersHighScoreTable, kHighScoreTable)
            .GetScore(HIGH_SCORE_MODE_DUET, 12, 1, score);
        // ChangeEverySetting had put 987654 here.
        EXPECT_EQ(score, 0) << program;
    }
}

TEST(SaveGameManager, RevertRebuildsEverythingInTheLaterCodeState)
{
    ScopedEdition ntsc(kNtscEdition);
    std::srand(77);
    SaveGameManager fresh;
    fresh.SerializeData();

    SaveGameManager manager;
    ChangeEveryProperty(manager);
    manager.SerializeData();
    // The seed is set again right before the rebuild, as it was before the fresh manager was made.
    // Any default drawn from std::rand then comes out the same, whatever the manager in between
    // has drawn.
    std::srand(77);
    manager.RevertToDefaults();
    // In this edition the revert leaves the raw buffer zeroed; the defaults reach it only with the
    // next SerializeData.
    EXPECT_EQ(Image(manager), std::vector<unsigned char>(SaveGameManager::kSaveGameSize, 0));
    manager.SerializeData();
    EXPECT_EQ(Image(manager), Image(fresh));
    // The unlock is back after the rebuild, where the debug and European editions leave the flag
    // at 0.
    EXPECT_TRUE(BoolAt(manager, SaveGameManager::kUnlockedAvatars, 11));
}

TEST(SaveGameManager, ARebuildLeavesTheAwardBannerNothingOfTheOldAwards)
{
    ScopedEdition ntsc(kNtscEdition);
    SaveGameManager manager;
    AwardMessageSystem::Create();
    AwardMessageSystem& banner = *AwardMessageSystem::ms_Awardstance;
    banner.AddAward(static_cast<AwardsDb*>(manager.GetProperty(SaveGameManager::kAwardsDb))->GetAwardFromIndex(3));
    // Updating between the two AddAward calls puts the first award on display and leaves the
    // second in the queue, so the revert has to clear both places.
    banner.Update(0.1f);
    ASSERT_EQ(banner.GetDisplayCount(), 1);
    banner.AddAward(static_cast<AwardsDb*>(manager.GetProperty(SaveGameManager::kAwardsDb))->GetAwardFromIndex(4));
    manager.RevertToDefaults();
    EXPECT_EQ(banner.GetQueueDepth(), 0);
    EXPECT_EQ(banner.GetDisplayCount(), 0);
    // Another update would bring up anything still waiting, so an empty text afterwards shows that
    // nothing was left.
    banner.Update(0.1f);
    EXPECT_EQ(banner.BannerText(), std::string());
    AwardMessageSystem::Destroy();
}

TEST(SaveGameManager, EveryPropertyRoundTripsAtItsLimitsAndEveryRepairIsLogged)
{
    const std::size_t a = kAwardBytes;
    struct Case
    {
        const char* what;
        std::size_t offset;
        int size; // 1: a flag byte, 4: an integer, 140: a name slot holding `stored` letters
        // For a name slot this is the number of letters, with 140 leaving no room for a
        // terminator.
        long long stored;
        // When it equals the stored value, the load must change nothing and print nothing;
        // otherwise exactly one repair is due.
        long long expected;
    };
    const long long kMin = INT32_MIN;
    const long long kMax = INT32_MAX;
    // Rows come in groups: values at the limits, which must survive, then values just outside.
    // Some of those are clamped (screen size 0 to 1, 6 to 5), others replaced by a default
    // (difficulty 3 to 0, academy grade 5 to 1). A high-score name keeps 139 letters and its
    // terminator, a player name only 8. High scores start at 42 + a with five four-byte scores,
    // then five names of 140 bytes, so the first name is at + 20 and the first difficulty at +
    // 720.
    const Case cases[] = {
        {"award progress", 4 + 32, 4, kMin, kMin}, // the count of the first counted award
        {"award progress", 4 + 32, 4, kMax, kMax},
        {"award revealed", 4 + a - 1, 1, 1, 1},
        {"award revealed", 4 + a - 1, 1, 2, 1},
        {"microphone 1 volume", 4 + a, 4, 0, 0},
        {"microphone 1 volume", 4 + a, 4, 10, 10},
        {"microphone 1 volume", 4 + a, 4, -1, 0},
        {"microphone 2 volume", 8 + a, 4, 11, 10},
        {"microphone delay", 12 + a, 4, kMin, kMin},
        {"microphone delay", 12 + a, 4, kMax, kMax},
        {"widescreen", 16 + a, 1, 0, 0},
        {"widescreen", 16 + a, 1, 1, 1},
        {"widescreen", 16 + a, 1, 7, 1},
        {"offset x", 17 + a, 4, kMin, kMin},
        {"offset y", 21 + a, 4, kMax, kMax},
        {"screen size", 25 + a, 4, 1, 1},
        {"screen size", 25 + a, 4, 5, 5},
        {"screen size", 25 + a, 4, 0, 1},
        {"screen size", 25 + a, 4, 6, 5},
        {"language", 29 + a, 4, kMin, kMin},
        {"icon", 33 + a, 4, kMax, kMax},
        {"skin", 37 + a, 4, 0, 0},
        {"skin", 37 + a, 4, 5, 5},
        {"skin", 37 + a, 4, -1, 0},
        {"skin", 37 + a, 4, 6, 5},
        {"camera", 41 + a, 1, 0, 0},
        {"camera", 41 + a, 1, 255, 1},
        {"high score", 42 + a, 4, 0, 0},
        {"high score", 42 + a, 4, kMax, kMax},
        {"high score", 42 + a, 4, -1, 0},
        {"high-score name", 42 + a + 20, 140, 139, 139},
        {"high-score name", 42 + a + 20, 140, 140, 139},
        {"high-score difficulty", 42 + a + 720, 4, 0, 0},
        {"high-score difficulty", 42 + a + 720, 4, 2, 2},
        {"high-score difficulty", 42 + a + 720, 4, 3, 0},
        {"high-score difficulty", 42 + a + 720, 4, -1, 0},
        {"academy lock", 74042 + a, 1, 1, 1},
        {"academy lock", 74042 + a, 1, 9, 1},
        {"academy grade", 74042 + a + 24, 4, 0, 0},
        {"academy grade", 74042 + a + 24, 4, 4, 4},
        {"academy grade", 74042 + a + 24, 4, 5, 1},
        {"player name", 74138 + a, 140, 0, 0},
        {"player name", 74138 + a, 140, 8, 8},
        {"player name", 74138 + a, 140, 9, 8},
        {"player name", 74138 + a, 140, 140, 8},
        {"default name id", 75258 + a, 4, 0, 0},
        {"default name id", 75258 + a + 28, 4, 7, 7},
        {"default name id", 75258 + a, 4, 8, 0},
        {"default name id", 75258 + a, 4, 1, 0}, // profile 1 twice
        {"avatar id", 75290 + a, 4, 0, 0},
        {"avatar id", 75290 + a, 4, 23, 23},
        {"avatar id", 75290 + a, 4, 24, 0},
        {"avatar id", 75290 + a, 4, -1, 0},
        {"avatar unlocked", 75322 + a, 1, 0, 0},
        {"avatar unlocked", 75322 + a, 1, 2, 1},
        {"theme unlocked", 75346 + a, 1, 0, 0},
        {"theme unlocked", 75346 + a, 1, 3, 1},
    };
    // A negative value wraps when converted to unsigned, so -1 is stored as FF FF FF FF. For a
    // name the slot is zeroed first, which ends the text after the given number of letters unless
    // they fill all 140.
    auto store = [](unsigned char* at, int size, long long value) {
        if (size == 1)
        {
            *at = static_cast<unsigned char>(value);
        }
        else if (size == 4)
        {
            WriteBigEndian32(at, static_cast<unsigned int>(value));
        }
        else
        {
            std::memset(at, 0, 140);
            std::memset(at, 'A', static_cast<std::size_t>(value));
        }
    };
    // The counterpart of store. The cast to int brings the sign back, and strnlen stops at the
    // slot's end, so a name without a terminator counts as 140 instead of running into the next
    // field.
    auto read = [](const unsigned char* at, int size) -> long long {
        if (size == 1)
            return *at;
        if (size == 4)
            return static_cast<int>(ReadBigEndian32(at));
        return static_cast<long long>(strnlen(reinterpret_cast<const char*>(at), 140));
    };
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kNordicEdition, &kEuropeEdition})
    {
        ScopedEdition program(*edition);
        // The Nordic program's managers get their awards from the language choice, before the profile loads.
        const auto made = [edition](SaveGameManager& manager) {
            if (edition->languageSelectScreen)
                manager.RegisterAwards();
        };
        SaveGameManager written;
        made(written);
        written.SerializeData();
        const std::vector<unsigned char> fresh = Image(written);
        // Without awards the image would be all zeros and the offsets in the table would point at
        // nothing, so the test stops here if the marker is missing.
        ASSERT_EQ(ReadBigEndian32(&fresh[kMarkerOffset]), 0xDEADBEEFu) << edition->programName << " saves it all";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << edition->programName << ": " << c.what << " " << c.stored);
            // Each case starts from the untouched image, so exactly one value is off and at most
            // one repair can be logged.
            std::vector<unsigned char> image = fresh;
            store(&image[c.offset], c.size, c.stored);
            SaveGameManager read_back;
            made(read_back);
            testing::internal::CaptureStdout();
            LoadImage(read_back, image);
            const std::string log = testing::internal::GetCapturedStdout();
            // A bad value inside a property moves nothing, so version and end marker still match
            // and the profile is accepted.
            EXPECT_TRUE(read_back.ValidateVersion());
            read_back.SerializeData();
            EXPECT_EQ(read(read_back.GetSaveGameRawData() + c.offset, c.size), c.expected);
            const bool repaired = c.stored != c.expected;
            std::size_t lines = 0;
            for (std::size_t at = log.find("Save data:"); at != std::string::npos; at = log.find("Save data:", at + 1))
                ++lines;
            // One line for each repair; release programs print no log at all.
            EXPECT_EQ(lines, repaired && edition->debugChecks ? 1u : 0u) << log;
        }
    }
}

// Stands in for the frontend and records the calls that change something as one string, which lets
// a test compare their order and arguments together. It knows the skins 0 and 2 but reports 1 as
// the selected one, so a fallback cannot be mistaken for a skin that was found.
class FakeFrontend : public FrontendSettingsHooks
{
public:
    bool HasFESkin(const std::string& id) const override { return id == "0" || id == "2"; }
    std::string GetSelectedFrontendSkinID() const override { return "1"; }
    void LoadScreenAssets(bool reload) override { calls += reload ? "assets(true) " : "assets(false) "; }
    void SetSkin(const std::string& id) override { calls += "skin(" + id + ") "; }
    void LoadSkin() override { calls += "load"; }

    std::string calls;
};

TEST(SaveGameManager, ApplySettingsPicksAnExistingSkinAndStartsTheNameFilter)
{
    struct Case
    {
        int skin;
        const char* calls;
    };
    // Skin 2 exists and is used as it is. Skin 7 does not, so the frontend's selected skin 1 takes
    // its place.
    const Case cases[] = {{2, "assets(false) skin(2) load"}, {7, "assets(false) skin(1) load"}};
    for (const Case& c : cases)
    {
        // The word table is global. Emptying it for each case means a word found later was put
        // there by this ApplySettings call and not by an earlier one.
        g_PHashTable.m_strings.clear();
        SaveGameManager manager;
        FakeFrontend frontend;
        manager.SetFrontendSettingsHooks(&frontend);
        // Written straight into the property; a 7 loaded from an image would already have been
        // limited to 5.
        IntProperty(manager, SaveGameManager::kSkinID).m_value = c.skin;
        manager.ApplySettings();
        EXPECT_EQ(frontend.calls, c.calls);
        EXPECT_TRUE(Profanity_Checker::IsBadLanguage("badword"));
    }
    // Leaves no words behind for tests that run later in the same process.
    g_PHashTable.m_strings.clear();
}
} // namespace

TEST(SaveGameManager, ALongNameIsCutBetweenCharactersNeverInsideOne)
{
    const std::size_t nameOffset = 74138 + kAwardBytes;
    SaveGameManager written;
    written.SerializeData();
    std::vector<unsigned char> image = Image(written);
    // Ten letters of two bytes each in UTF-8, 20 bytes in all.
    const std::string accented = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";
    // Clears the default name first, so the new one is terminated and nothing of the old text
    // follows it.
    std::memset(&image[nameOffset], 0, 140);
    std::memcpy(&image[nameOffset], accented.data(), accented.size());
    SaveGameManager read_back;
    LoadImage(read_back, image);
    char name[140];
    ListProperty<StringList>(read_back, SaveGameManager::kPlayerNames, kPlayerNamesList).GetName(0, name);
    // The limit of eight counts characters, not bytes: eight two-byte letters are 16 bytes. A
    // limit of eight bytes would leave only four of them.
    EXPECT_EQ(std::string(name), accented.substr(0, 16));
}
