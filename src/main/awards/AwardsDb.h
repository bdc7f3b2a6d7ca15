#pragma once

#include <map>
#include <memory>
#include <vector>

#include "main/awards/Award.h"
#include "main/game/data/GameInitData.h"
#include "main/savegame/SongRoster.h"

namespace Data
{
class ContentPack;
}

// The game's achievements: the 48 awards with their progress, whether the collection screen has
// shown each one's unlock, the match each single-song award asks for, and the rules that turn
// revealed awards into avatars and themes. Saved as 48 award records then 48 revealed flags; the
// two song-list awards make the size depend on the catalogue's song count.
class AwardsDb : public SaveGameProperty
{
public:
    enum UnlockableType
    {
        kNoUnlock = 0,
        kAvatar = 1,
        kTheme = 2,
        kAvatarAndTheme = 3,
        kNumUnlockables = 4
    };

    // Award texts are looked up in the current language, so build the database after it is set.
    // Without a catalogue the song-list awards have no songs.
    explicit AwardsDb(Data::ContentPack* catalogue = nullptr);
    ~AwardsDb() override;

    void PopulateAwardsDb();

    unsigned int GetAwardCount() const { return static_cast<unsigned int>(m_awardList.size()); }
    Award* GetAwardFromIndex(unsigned int index) const;
    Award* GetAwardFromID(unsigned int id) const;
    static int GetAwardCategoryID(int index) { return index / 4; }
    std::string GetAwardProgress(int index) const;
    bool HasGameData(int index) const;
    GameInitData GetGameData(int index) const;
    unsigned int GetNumUnlockedAwards() const { return m_numUnlockedAwards; }
    int GetAwardsUnlocked() const { return m_AwardsUnlocked; }

    bool IsRevealed(int index) const;
    void SetAwardRevealed(int index, bool revealed);
    bool AwardCategoryFinished(int category) const;
    UnlockableType CheckForUnlockables(int awardIndex, int category);

    // kind 1 after a song, 3 after a theme is chosen, 4 after an academy lesson; 2 checks nothing.
    void CheckAwards(int kind);
    void CountUnlockedAwards(int kind);

    unsigned long GetDataSize() const override { return m_dataSize; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    // Reads a database written while the catalogue had savedSongs songs (a content pack added or removed since):
    // the song lists keep the progress of the songs the catalogue still has, its new songs start unsung, and a
    // list already won stays won. Answers the bytes the block took, or 0 without room for it.
    unsigned long DeSerializeWritten(void* data, unsigned long room, unsigned int savedSongs);
    // The songs with progress on a song-list award: the catalogue's, then those it lacks, kept from a profile that
    // had them. Saved beside the database, since its own lists hold only the catalogue's songs.
    std::vector<SongProgress> SongRoster() const;
    // Takes the roster saved with the database just read: it names the songs behind the lists' done entries, so
    // each catalogue song gets its own progress whatever catalogue wrote the lists, and the songs the catalogue
    // lacks are kept. A profile saved without a roster keeps its lists as read and nothing else.
    void TakeSongRoster(const std::vector<SongProgress>* roster);
    void ResetToDefault() override;

private:
    void FillSongLists();
    int CatalogueSongNumber(int song) const;
    void MergeSongList(Award& award, const std::vector<int>& saved);
    unsigned char SungOn(int song) const;
    void RecountCollectAll();
    void CheckSongAwards();
    void CheckAcademyAwards();
    void CheckThemeAwards();

    // The award tests' actions; each touches only an award not yet complete.
    void Win(unsigned int index);
    void Tick(unsigned int index, unsigned int entry);
    void Count(unsigned int index, int amount);
    void Strike(unsigned int index, int song);
    void Unlocked(Award& award, bool announce);

    Data::ContentPack* m_catalogue;
    int m_AwardsUnlocked;
    unsigned long m_dataSize;
    unsigned int m_numUnlockedAwards;
    std::vector<std::unique_ptr<Award>> m_awardList;
    std::vector<GameInitData> m_awardSetup;
    std::vector<bool> m_winnable; // false where the catalogue lacks a song or artist the award names
    std::unique_ptr<BoolList> m_revealedAwards;
    // Songs the catalogue lacks, by number, with what was sung on them (bits as in SongProgress).
    std::map<int, unsigned char> m_keptSongs;
};
