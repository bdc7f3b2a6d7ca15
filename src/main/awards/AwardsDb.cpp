/*
 * Builds the awards from AwardTable, tracks which are won and revealed, and moves their progress
 * to and from the save data. m_awardList, m_awardSetup and m_winnable are filled together and
 * share the award number as index. A song list's entry holds the song's number until it is sung
 * and 0 afterwards, so a 0 alone does not say which song it was. Loading therefore reads the block
 * first, through DeSerialize or DeSerializeWritten, and then lets TakeSongRoster restore progress
 * by song number. CountUnlockedAwards and RecountCollectAll derive the collect-all counter from
 * the other awards.
 */
#include "main/awards/AwardsDb.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardTable.h"
#include "main/awards/SaferPrintf.h"
#include "main/data/ContentPack.h"
#include "main/savegame/BigEndian.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"

namespace
{
const unsigned int kNumAwards = AwardTable::kNumAwards;
// The award for winning the others; its count of 47 in the table is all awards but itself.
const unsigned int kCollectAllAward = 43;
using AwardTable::kSongListAwards;

std::string Text(unsigned int stringId) { return Language::GetString(static_cast<int>(stringId)); }

const char kSongNotInGame[] = "AWARDS_SongNotInGame";

std::string Text(const char* label) { return Language::GetString(Language::GetStringId(label)); }

// The text a value prints as; false for a song or artist the catalogue lacks, which has no name to print.
bool ValueText(Data::ContentPack* catalogue, const AwardTable::Value& value, std::string& text)
{
    // The digits are also the key FindSong and FindArtist are given, so they are made before the
    // kind is looked at.
    text = std::to_string(value.number);
    switch (value.kind)
    {
    case AwardTable::Value::kSong:
    {
        const Data::Song* song = catalogue ? catalogue->FindSong(text) : nullptr;
        text = song ? song->m_name : "";
        return song != nullptr;
    }
    case AwardTable::Value::kArtist:
    {
        const Data::Artist* artist = catalogue ? catalogue->FindArtist(text) : nullptr;
        text = artist ? artist->m_name : "";
        return artist != nullptr;
    }
    case AwardTable::Value::kSeparated:
        text = AddDigitalSeperator(text);
        return true;
    // kNone ends here too and answers true, so an empty slot does not make an award unwinnable.
    default:
        return true;
    }
}

// Whether every song and artist the award's text names is in the catalogue; without them it cannot be won.
bool CatalogueHasItsValues(Data::ContentPack* catalogue, const AwardTable::Definition& row)
{
    // Only the answers matter here. Without a catalogue an award naming a song or artist fails,
    // while one with plain numbers passes.
    std::string unused;
    return ValueText(catalogue, row.values[0], unused) && ValueText(catalogue, row.values[1], unused);
}

std::string Description(Data::ContentPack* catalogue, const AwardTable::Definition& row)
{
    const std::string text = Text(row.descId);
    if (row.expected == nullptr)
    {
        return text;
    }
    const AwardTable::Value& first = row.values[0];
    const AwardTable::Value& second = row.values[1];
    std::string firstText;
    std::string secondText;
    // A song number means nothing to a player: an award whose song or artist this disc lacks says so instead.
    if (!CatalogueHasItsValues(catalogue, row))
    {
        return Text(kSongNotInGame);
    }
    ValueText(catalogue, first, firstText);
    ValueText(catalogue, second, secondText);
    const bool firstIsNumber = first.kind == AwardTable::Value::kNumber;
    const bool secondIsNumber = second.kind == AwardTable::Value::kNumber;
    // The arguments have to agree with row.expected in number and type, hence a call for each
    // combination: award 6 passes the ints 150 and 3, award 4 passes 5 and the name of song 15,
    // award 25 passes a name and 1250000 as separated text.
    char out[1024];
    if (second.kind == AwardTable::Value::kNone)
    {
        if (firstIsNumber)
        {
            SaferPrintf(out, sizeof(out), row.expected, text.c_str(), first.number);
        }
        else
        {
            SaferPrintf(out, sizeof(out), row.expected, text.c_str(), firstText.c_str());
        }
    }
    else if (firstIsNumber && secondIsNumber)
    {
        SaferPrintf(out, sizeof(out), row.expected, text.c_str(), first.number, second.number);
    }
    else if (firstIsNumber)
    {
        SaferPrintf(out, sizeof(out), row.expected, text.c_str(), first.number, secondText.c_str());
    }
    else
    {
        SaferPrintf(out, sizeof(out), row.expected, text.c_str(), firstText.c_str(), secondText.c_str());
    }
    return out;
}

GameInitData Setup(const AwardTable::Definition& row)
{
    GameInitData setup;
    if (row.setup == AwardTable::kNoSetup)
    {
        return setup;
    }
    setup.m_songId = std::to_string(row.song);
    setup.m_playerNumber[0] = 0;
    setup.m_difficultyLevel[0] = GameInitData::kMedium;
    switch (row.setup)
    {
    case AwardTable::kSoloOnOwn:
        setup.m_gameMode = GameInitData::kSingle_OnYourOwn;
        break;
    case AwardTable::kDuetSetup:
        setup.m_gameMode = GameInitData::kDuet;
        break;
    case AwardTable::kVersusSetup:
        setup.m_gameMode = GameInitData::kVersus;
        break;
    // Only kSolo is left for this branch, as kNoSetup has already returned.
    default:
        setup.m_gameMode = GameInitData::kSingle;
        break;
    }
    const bool twoPlayers = row.setup == AwardTable::kDuetSetup || row.setup == AwardTable::kVersusSetup;
    setup.m_numPlayers = twoPlayers ? 2 : 1;
    if (twoPlayers)
    {
        setup.m_playerNumber[1] = 1;
    }
    return setup;
}

// A missing catalogue counts as no songs, which keeps the loops that call CatalogueSongNumber from
// reaching a null m_catalogue.
int SongCount(const Data::ContentPack* catalogue)
{
    return catalogue ? static_cast<int>(catalogue->m_songs.size()) : 0;
}
} // namespace

AwardsDb::AwardsDb(Data::ContentPack* catalogue)
    : SaveGameProperty(kAwardsDb), m_catalogue(catalogue), m_AwardsUnlocked(0), m_dataSize(0), m_numUnlockedAwards(0),
      m_revealedAwards(new BoolList(kNumAwards))
{
    // The awards must exist, with their list lengths set, before their sizes can be added up.
    PopulateAwardsDb();
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        m_dataSize += award->GetDataSize();
    }
    // One byte for each revealed flag. The total has to agree with AwardTable::SavedSize for the
    // same song count, since saved blocks are measured by that.
    m_dataSize += kNumAwards;
}

AwardsDb::~AwardsDb() = default;

void AwardsDb::PopulateAwardsDb()
{
    // A second call would append another 48 awards and setups, so a filled database is left alone.
    if (!m_awardList.empty())
    {
        return;
    }
    const int songs = SongCount(m_catalogue);
    for (unsigned int i = 0; i < kNumAwards; ++i)
    {
        const AwardTable::Definition& row = AwardTable::kAwards[i];
        Award* award = new Award(static_cast<int>(i), row.category, Text(row.nameId), Description(m_catalogue, row));
        // The marker -1 becomes the real song count here. This has to come before FillSongLists,
        // which asks the award for its list.
        award->SetDataType(row.type, row.count == AwardTable::kCatalogueSongs ? songs : row.count);
        m_awardList.emplace_back(award);
        m_awardSetup.push_back(Setup(row));
        m_winnable.push_back(CatalogueHasItsValues(m_catalogue, row));
    }
    FillSongLists();
}

// Each song-list award holds the number of every catalogue song, in catalogue order; a song
// whose id is not a number holds 0 and so starts as done.
void AwardsDb::FillSongLists()
{
    const int songs = SongCount(m_catalogue);
    for (unsigned int index : kSongListAwards)
    {
        IntList* list = m_awardList[index]->GetIntList();
        for (int i = 0; list && i < songs && i < m_awardList[index]->GetStartValue(); ++i)
        {
            list->SetValue(static_cast<unsigned int>(i), CatalogueSongNumber(i));
        }
    }
}

// Needs a catalogue and a place below SongCount; the callers' loops see to both. atoi answers 0
// for an id that does not begin with a number, the same value that marks a sung entry.
int AwardsDb::CatalogueSongNumber(int song) const { return std::atoi(m_catalogue->m_songs[song]->m_id.c_str()); }

Award* AwardsDb::GetAwardFromIndex(unsigned int index) const
{
    VANTO_ASSERT(index < GetAwardCount());
    return index < GetAwardCount() ? m_awardList[index].get() : nullptr;
}

// Compares the awards' own ids and does not rely on id and place being equal. An unknown id gives
// null without an assert, unlike GetAwardFromIndex.
Award* AwardsDb::GetAwardFromID(unsigned int id) const
{
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        if (award->GetID() == static_cast<int>(id))
        {
            return award.get();
        }
    }
    return nullptr;
}

std::string AwardsDb::GetAwardProgress(int index) const
{
    const bool inRange = index >= 0 && index < static_cast<int>(GetAwardCount());
    VANTO_ASSERT_MSG(inRange, "false");
    // An award whose song this disc lacks says so and shows no count towards it.
    return inRange && m_winnable[index] ? m_awardList[index]->GetProgress() : std::string();
}

bool AwardsDb::HasGameData(int index) const
{
    const bool inRange = index >= 0 && index < static_cast<int>(GetAwardCount());
    VANTO_ASSERT_MSG(inRange, "false");
    return inRange && m_awardList[index]->GetCollectType() == 0;
}

GameInitData AwardsDb::GetGameData(int index) const
{
    const bool inRange = index >= 0 && index < static_cast<int>(m_awardSetup.size());
    VANTO_ASSERT(inRange);
    return inRange ? m_awardSetup[index] : GameInitData();
}

bool AwardsDb::IsRevealed(int index) const
{
    bool revealed = false;
    m_revealedAwards->GetValue(static_cast<unsigned int>(index), revealed);
    return revealed;
}

void AwardsDb::SetAwardRevealed(int index, bool revealed)
{
    m_revealedAwards->SetValue(static_cast<unsigned int>(index), revealed);
}

// Category c is tested on awards 4c to 4c + 3, the split GetAwardCategoryID uses: category 5 means
// awards 20 to 23. Being revealed is what counts, so an award that is won but not yet shown holds
// its category back.
bool AwardsDb::AwardCategoryFinished(int category) const
{
    for (int i = 4 * category; i < 4 * category + 4; ++i)
    {
        if (!IsRevealed(i))
        {
            return false;
        }
    }
    return true;
}

// The award must be marked revealed before this call, or the last one of a category does not
// finish it. For award 20 in category 5, with 20 to 23 revealed, avatar entry 17 and theme entry 3
// are set and the answer is kAvatarAndTheme. Asking again about a finished category reports its
// avatar again.
AwardsDb::UnlockableType AwardsDb::CheckForUnlockables(int awardIndex, int category)
{
    SaveGameManager* save = SaveGameManager::GetInstance();
    bool avatar = false;
    bool theme = false;
    if (AwardCategoryFinished(category))
    {
        static_cast<BoolList*>(save->GetProperty(SaveGameManager::kUnlockedAvatars))
            ->SetValue(static_cast<unsigned int>(category + 12), true);
        avatar = true;
    }
    // The place in this array plus 2 is the theme's entry: award 0 gives 2, 20 gives 3, 32 gives 4
    // and 36 gives 5.
    static const int kThemeAwards[] = {0, 20, 32, 36};
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (awardIndex == kThemeAwards[i])
        {
            static_cast<BoolList*>(save->GetProperty(SaveGameManager::kUnlockedThemes))->SetValue(i + 2, true);
            theme = true;
        }
    }
    if (avatar && theme)
    {
        return kAvatarAndTheme;
    }
    return avatar ? kAvatar : theme ? kTheme : kNoUnlock;
}

// The banner gets a bare pointer while m_awardList keeps ownership, so queued awards must be
// forgotten before this database goes. Without a banner the win still counts and is just not
// announced.
void AwardsDb::Unlocked(Award& award, bool announce)
{
    ++m_AwardsUnlocked;
    award.Unlock();
    if (announce && AwardMessageSystem::ms_Awardstance)
    {
        AwardMessageSystem::ms_Awardstance->AddAward(&award);
    }
}

// Counts afresh from the awards on each call instead of adding to the old total, so it can be
// repeated.
void AwardsDb::CountUnlockedAwards(int kind)
{
    m_numUnlockedAwards = 0;
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        m_numUnlockedAwards += award->IsComplete() ? 1 : 0;
    }
    Award& collectAll = *m_awardList[kCollectAllAward];
    if (collectAll.IsComplete())
    {
        return;
    }
    // Collect-all is known to be unwon here, so the count holds only other awards and the
    // subtraction cannot wrap. With 46 of them won, 48 - 1 - 46 leaves 1.
    int remaining = static_cast<int>(GetAwardCount() - 1 - m_numUnlockedAwards);
    // Only the later code state waits for every other award.
    const int enough = CurrentEdition().laterCodeState ? 0 : 1;
    if (remaining <= enough)
    {
        // One award may still be open at this point, so the counter is forced to 0. A win on kind
        // 3 raises no banner.
        remaining = 0;
        Unlocked(collectAll, kind != 3);
    }
    collectAll.GetInt()->m_value = remaining;
}

// Writes the records in award order and then the flags. Both reading methods depend on that order,
// so it cannot change in one place alone.
unsigned long AwardsDb::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* out = static_cast<unsigned char*>(data);
    unsigned long written = 0;
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        written += award->Serialize(out + written, room - written);
    }
    m_revealedAwards->Serialize(out + written, room - written);
    return m_dataSize;
}

// Reads with the present list lengths, so the data must come from a catalogue with as many songs;
// otherwise the records after award 7 would be read from the wrong place.
unsigned long AwardsDb::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* in = static_cast<unsigned char*>(data);
    unsigned long read = 0;
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        read += award->DeSerialize(in + read, room - read);
    }
    read += m_revealedAwards->DeSerialize(in + read, room - read);
    VANTO_ASSERT_MSG(read == GetDataSize(), "(size_t)(pChars-(sUInt8*)pData) == GetDataSize()");
    return m_dataSize;
}

unsigned long AwardsDb::DeSerializeWritten(void* data, unsigned long room, unsigned int savedSongs)
{
    const unsigned int songs = static_cast<unsigned int>(SongCount(m_catalogue));
    // An equal count does not prove the same songs, as one may have been swapped for another;
    // TakeSongRoster settles that by number.
    if (savedSongs == songs)
    {
        return DeSerialize(data, room);
    }
    const unsigned long savedSize = AwardTable::SavedSize(savedSongs);
    if (data == nullptr || savedSize >= room)
    {
        return 0;
    }
    unsigned char* in = static_cast<unsigned char*>(data);
    unsigned long read = 0;
    for (unsigned int i = 0; i < kNumAwards; ++i)
    {
        Award& award = *m_awardList[i];
        // The other records do not depend on the catalogue and read themselves. The awards' lists
        // are sized for the present catalogue, so the saved entries are read separately and then
        // merged.
        if (AwardTable::kAwards[i].count != AwardTable::kCatalogueSongs)
        {
            read += award.DeSerialize(in + read, room - read);
            continue;
        }
        std::vector<int> saved(savedSongs);
        for (int& entry : saved)
        {
            entry = static_cast<int>(ReadBigEndian32(in + read));
            read += 4;
        }
        MergeSongList(award, saved);
    }
    m_revealedAwards->DeSerialize(in + read, room - read);
    // Has to follow the loop, since merging decides whether the song lists are complete.
    RecountCollectAll();
    vantoPrintf("Awards: the profile was written for %u songs and the catalogue has %u; progress is kept for the "
                "songs it still has\n",
                savedSongs, songs);
    return savedSize;
}

// Entry i of a saved list was song i of the catalogue that wrote it: the song's number while unsung, 0 once sung.
// Where the saved numbers still stand at their songs' places the catalogue only grew or shrank at its end, so a 0
// names the sung song at that place; otherwise only the unsung songs can be told, and the others start unsung.
void AwardsDb::MergeSongList(Award& award, const std::vector<int>& saved)
{
    IntList* list = award.GetIntList();
    if (list == nullptr)
    {
        return;
    }
    const int songs = SongCount(m_catalogue);
    // all_of is true for an empty range, so without the first test a profile saved with no songs
    // would count as a won list.
    const bool won = !saved.empty() && std::all_of(saved.begin(), saved.end(), [](int entry) { return entry == 0; });
    bool inPlace = true;
    // Only places both catalogues have are compared. A 0 contradicts nothing, so the order is
    // taken as kept until a saved number disagrees.
    for (int i = 0; i < songs && i < static_cast<int>(saved.size()); ++i)
    {
        inPlace = inPlace && (saved[i] == 0 || saved[i] == CatalogueSongNumber(i));
    }
    // Saved {3, 0, 9} against songs 3, 5, 9, 12 is in place: 5 becomes 0, and 12 lies past the
    // saved entries and starts unsung, giving {3, 0, 9, 12}. Against songs 5, 3, 9 the first entry
    // disagrees, so the 0 names no song and the result is {5, 3, 9}.
    for (int i = 0; i < songs; ++i)
    {
        const int number = CatalogueSongNumber(i);
        const bool unsung = std::find(saved.begin(), saved.end(), number) != saved.end();
        const bool sungInPlace = inPlace && i < static_cast<int>(saved.size());
        const bool sung = won || (!unsung && sungInPlace);
        list->SetValue(static_cast<unsigned int>(i), sung ? 0 : number);
    }
}

// Bit k of the answer: catalogue song `song` is done on song-list award k.
unsigned char AwardsDb::SungOn(int song) const
{
    unsigned char sung = 0;
    for (unsigned int k = 0; k < AwardTable::kNumSongListAwards; ++k)
    {
        const IntList* list = m_awardList[kSongListAwards[k]]->GetIntList();
        // Starts as unsung, so a missing list does not count as progress.
        int entry = 1;
        if (list)
        {
            list->GetValue(static_cast<unsigned int>(song), entry);
        }
        if (entry == 0)
        {
            // Award 7 is bit 0 and award 41 is bit 1, so a song done on both gives 3. Rosters are
            // saved with these bits, so the order of kSongListAwards must stay.
            sung |= static_cast<unsigned char>(1u << k);
        }
    }
    return sung;
}

std::vector<SongProgress> AwardsDb::SongRoster() const
{
    // Starting from the kept songs carries progress on songs outside this catalogue into the next
    // save. The map joins equal numbers and yields the roster in ascending order of number.
    std::map<int, unsigned char> sung = m_keptSongs;
    for (int i = 0; i < SongCount(m_catalogue); ++i)
    {
        // A song without a number starts done and can never be told from another.
        const int number = CatalogueSongNumber(i);
        if (number != 0 && SungOn(i) != 0)
        {
            sung[number] |= SungOn(i);
        }
    }
    std::vector<SongProgress> roster;
    for (const auto& [number, bits] : sung)
    {
        roster.push_back({number, bits});
    }
    return roster;
}

void AwardsDb::TakeSongRoster(const std::vector<SongProgress>* roster)
{
    // Kept songs belong to the profile read before, so they go even when the new one has no
    // roster.
    m_keptSongs.clear();
    if (roster == nullptr)
    {
        return;
    }
    for (const SongProgress& song : *roster)
    {
        // Number 0 could stand for several songs without a number, and an entry without bits says
        // nothing. Repeated numbers have their bits joined.
        if (song.number != 0 && song.sung != 0)
        {
            m_keptSongs[song.number] |= song.sung;
        }
    }
    bool changed = false;
    for (int i = 0; i < SongCount(m_catalogue); ++i)
    {
        const int number = CatalogueSongNumber(i);
        if (number == 0)
        {
            continue;
        }
        const auto found = m_keptSongs.find(number);
        // A song the roster does not mention counts as unsung, even where the list just read holds
        // a 0 for it.
        const unsigned char sung = found == m_keptSongs.end() ? 0 : found->second;
        for (unsigned int k = 0; k < AwardTable::kNumSongListAwards; ++k)
        {
            // A list already won stays won, whatever songs have come since.
            Award& award = *m_awardList[kSongListAwards[k]];
            IntList* list = award.GetIntList();
            int entry = 0;
            if (list && !award.IsComplete())
            {
                list->GetValue(static_cast<unsigned int>(i), entry);
                // For song 12 with bits 2, the list of award 7 gets 12 and that of award 41 gets
                // 0.
                const int taken = (sung >> k) & 1u ? 0 : number;
                changed = changed || taken != entry;
                list->SetValue(static_cast<unsigned int>(i), taken);
            }
        }
    }
    // The loop above needed the whole roster for its lookups. Now the catalogue's songs are
    // dropped, leaving those it lacks; SongRoster reads the others from the lists.
    for (int i = 0; i < SongCount(m_catalogue); ++i)
    {
        m_keptSongs.erase(CatalogueSongNumber(i));
    }
    if (changed)
    {
        RecountCollectAll();
    }
}

// The collect-all counter follows the song lists' new state; winning it is left to the next check.
void AwardsDb::RecountCollectAll()
{
    Award& collectAll = *m_awardList[kCollectAllAward];
    if (collectAll.IsComplete())
    {
        return;
    }
    // With 30 of the 47 others won the counter becomes 17. Collect-all is left out of the sum, as
    // it would otherwise keep its own counter above 0.
    int incomplete = 0;
    for (unsigned int i = 0; i < kNumAwards; ++i)
    {
        incomplete += i != kCollectAllAward && !m_awardList[i]->IsComplete() ? 1 : 0;
    }
    collectAll.GetInt()->m_value = incomplete;
}

void AwardsDb::ResetToDefault()
{
    for (const std::unique_ptr<Award>& award : m_awardList)
    {
        award->ResetToDefault();
    }
    // The refill comes after the awards' own reset so that the song numbers are what stays in the
    // lists. In the other code state the revealed flags are left as they were.
    if (CurrentEdition().laterCodeState)
    {
        FillSongLists();
        m_revealedAwards->ResetToDefault();
    }
    // Stays 0 until CountUnlockedAwards runs again.
    m_numUnlockedAwards = 0;
}
