// The winning condition of every award, tested after a song, a lesson or a theme change.

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "base/Edition.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AwardsDb.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
typedef GameInitData G;

bool IsOneOf(G::GameMode mode, std::initializer_list<G::GameMode> modes)
{
    for (G::GameMode m : modes)
    {
        if (m == mode)
        {
            return true;
        }
    }
    return false;
}

// What the song tests read of the song just sung.
struct SongResult
{
    int song;
    G::GameMode mode;
    G::DifficultyLevel d[2];
    int r[2];
    int s[2];
    // These point into the data store, not to copies, so a result is meant to be used at once,
    // while the song's statistics still stand.
    const PlayerStatsData* stats[2];
    int combined; // the duet's combined rating in the later code state; -1 when it does not count

    bool AnyRatingAtLeast(int stars) const { return r[0] >= stars || r[1] >= stars; }
    bool AnyPages(int pages) const
    {
        return stats[0]->m_pageBonusCollected >= pages || stats[1]->m_pageBonusCollected >= pages;
    }
    bool AnyEntered() const
    {
        return Place(0) < PlayerStatsData::kNoHighScorePlace || Place(1) < PlayerStatsData::kNoHighScorePlace;
    }
    bool AnyTopPlace() const { return Place(0) == 1 || Place(1) == 1; }
    int Place(int i) const { return stats[i]->m_highScoreTablePos; }
    // Rating and difficulty must belong to the same singer: four stars on an easier level beside
    // two stars on hard does not pass.
    bool AnyHardWith(int stars) const
    {
        return (r[0] >= stars && d[0] == G::kHard) || (r[1] >= stars && d[1] == G::kHard);
    }
    bool AnyHard() const { return d[0] == G::kHard || d[1] == G::kHard; }
    int Bonuses() const
    {
        // Adds both singers: three great bonuses with the accuracy bonus, plus two without it,
        // make 6.
        return stats[0]->m_numGreatBonusesRecieved + (stats[0]->m_accuracyBonusRecieved ? 1 : 0) +
               stats[1]->m_numGreatBonusesRecieved + (stats[1]->m_accuracyBonusRecieved ? 1 : 0);
    }
};

// Needs the data store and a current match to exist, as both are dereferenced straight away.
SongResult ReadSongResult()
{
    const DataStore& store = *g_pDataStore;
    const GameInitData& match = *store.matches.GetCurrentMatch();
    SongResult result;
    // An id that is not a number becomes 0, which matches no song case below and is ignored by
    // Strike.
    result.song = std::atoi(match.m_songId.c_str());
    result.mode = match.m_gameMode;
    // Since -1 is below every threshold, the tests on the combined rating fail by themselves when
    // it does not apply.
    result.combined = -1;
    for (int i = 0; i < 2; ++i)
    {
        result.d[i] = match.m_difficultyLevel[i];
        result.r[i] = store.out.GetScoreRating(static_cast<unsigned int>(i));
        result.s[i] = store.out.m_score[i].m_finalTotal;
        result.stats[i] = &store.songStats.m_playerStats[i];
    }
    if (CurrentEdition().laterCodeState && IsOneOf(result.mode, {G::kSingleMicDuet, G::kDuet}))
    {
        // The sum is rated, not the two ratings: 600000 and 500000 are rated as 1100000.
        result.combined = store.out.GetScoreRatingFromScore(result.s[0] + result.s[1]);
    }
    return result;
}

// The best share of curve time a singer held; each singer against their own curve time.
float BestCurveShare(const SongResult& result)
{
    float best = 0.0f;
    for (const PlayerStatsData* stats : result.stats)
    {
        const float sung = stats->m_curveHitTime + stats->m_curveMissedTime;
        // Skipping a singer without curve time avoids a division by zero. Seven seconds held and
        // three missed give a share of about 0.7; a song without curves returns 0.
        if (sung > 0.0f && stats->m_curveHitTime / sung > best)
        {
            best = stats->m_curveHitTime / sung;
        }
    }
    return best;
}
} // namespace

// Goes straight to completion whatever kind of value the award holds. An award already complete is
// left alone, so meeting the condition again has no effect.
void AwardsDb::Win(unsigned int index)
{
    Award& award = *m_awardList[index];
    if (!award.IsComplete())
    {
        Unlocked(award, true);
    }
}

// The index must name an award with a flag list, since the list is used without a null test.
// Ticking the same entry twice changes nothing; the tick that fills the last gap completes the
// award.
void AwardsDb::Tick(unsigned int index, unsigned int entry)
{
    Award& award = *m_awardList[index];
    if (award.IsComplete())
    {
        return;
    }
    award.GetBoolList()->SetValue(entry, true);
    if (award.IsComplete())
    {
        Unlocked(award, true);
    }
}

// The index must name a counting award. With 5 left, an amount of 3 leaves 2, while an amount of 7
// completes it.
void AwardsDb::Count(unsigned int index, int amount)
{
    Award& award = *m_awardList[index];
    if (award.IsComplete())
    {
        return;
    }
    int remaining = award.GetInt()->m_value - amount;
    if (remaining <= 0)
    {
        Unlocked(award, true);
        // Completion is tested as exactly 0, so an overshoot such as -2 must not be stored.
        remaining = 0;
    }
    award.GetInt()->m_value = remaining;
}

// Removes one song from a list of songs still to do. The list is null when the catalogue has no
// songs, and then there is nothing to strike.
void AwardsDb::Strike(unsigned int index, int song)
{
    Award& award = *m_awardList[index];
    IntList* list = award.GetIntList();
    if (award.IsComplete() || !list)
    {
        return;
    }
    // One pass both counts the open entries and finds the song; if the number occurs twice, the
    // later entry is the one struck.
    int remaining = 0;
    int found = -1;
    for (int i = 0; i < award.GetStartValue(); ++i)
    {
        int entry = 0;
        list->GetValue(static_cast<unsigned int>(i), entry);
        remaining += entry != 0 ? 1 : 0;
        // A song without a number (0) matches the entries already done, which must not count again.
        found = entry == song && entry != 0 ? i : found;
    }
    if (found < 0)
    {
        return;
    }
    list->SetValue(static_cast<unsigned int>(found), 0);
    // The count was taken before this song was struck, so it is lowered first: with one open entry
    // it reaches 0 and the award is won.
    if (--remaining <= 0)
    {
        Unlocked(award, true);
    }
}

// Kinds 1, 3 and 4 run the song, theme and academy tests; any other kind goes directly to the
// count, which runs in every case and after the tests.
void AwardsDb::CheckAwards(int kind)
{
    switch (kind)
    {
    case 1:
        CheckSongAwards();
        break;
    case 3:
        CheckThemeAwards();
        break;
    case 4:
        CheckAcademyAwards();
        break;
    default:
        break;
    }
    CountUnlockedAwards(kind);
}

// Reads the result once, then tests the awards tied to particular songs, followed by those open to
// every song. One performance can advance many awards.
void AwardsDb::CheckSongAwards()
{
    const SongResult res = ReadSongResult();
    const PlayerStatsData& p0 = *res.stats[0];
    const PlayerStatsData& p1 = *res.stats[1];
    const bool single = IsOneOf(res.mode, {G::kSingle, G::kSingle_OnYourOwn});
    const bool duet = IsOneOf(res.mode, {G::kDuet, G::kSingleMicDuet});
    // Versus on your own is not included, so the tests that accept it name it separately.
    const bool versus = IsOneOf(res.mode, {G::kVersus, G::k1MicVersus});
    // Also accepts a duet's combined five stars, unlike the single and family test further down,
    // which looks at the singers' own ratings.
    const bool anyFive = res.AnyRatingAtLeast(5) || res.combined == 5;

    // Songs with awards of their own.
    switch (res.song)
    {
    case 15:
        if (p0.m_longestNote >= 5.0f || p1.m_longestNote >= 5.0f)
        {
            Win(4);
        }
        break;
    case 18:
        if (BestCurveShare(res) >= 0.7f)
        {
            Win(5);
        }
        break;
    case 22:
    case 23:
    {
        // Songs 22 and 23 take entries 0 and 1 in each of the list awards they share: 8, 10 and
        // 11.
        const unsigned int i = res.song == 22 ? 0 : 1;
        if (res.song == 23 && res.AnyPages(1))
        {
            Win(9);
        }
        if (res.song == 22 && IsOneOf(res.mode, {G::kSingle_OnYourOwn, G::kVersus_OnYourOwn}))
        {
            Win(12);
        }
        Tick(8, i);
        if (res.AnyEntered())
        {
            Tick(10, i);
        }
        if (res.AnyRatingAtLeast(4) || res.combined >= 4)
        {
            Tick(11, i);
        }
        break;
    }
    case 16:
        if (single && res.r[0] >= 4)
        {
            Win(13);
        }
        break;
    case 20:
        if (res.mode == G::kFamily)
        {
            Count(16, 1);
        }
        break;
    case 5:
    case 7:
    case 8:
    {
        // Songs 5, 7 and 8 map to entries 0, 1 and 2 of awards 20 and 23.
        const unsigned int i = res.song == 5 ? 0 : res.song == 7 ? 1 : 2;
        if (res.song == 8 && res.AnyTopPlace())
        {
            Win(22);
        }
        Tick(20, i);
        // For a combined rating it is enough that either singer was on hard; the four stars belong
        // to the pair.
        if (res.AnyHardWith(4) || (res.combined >= 4 && res.AnyHard()))
        {
            Tick(23, i);
        }
        if (res.song == 5 && versus)
        {
            Win(28);
        }
        break;
    }
    case 1:
        if (duet)
        {
            Win(24);
        }
        break;
    case 2:
        // The two scores are added, so 700000 and 550000 just reach the limit.
        if (duet && res.s[0] + res.s[1] >= 1250000)
        {
            Win(25);
        }
        break;
    case 9:
    case 10:
    case 11:
    case 38:
        // These are counters, not lists, so singing the same one of the four songs again counts
        // again.
        if (res.AnyEntered())
        {
            Count(32, 1);
        }
        if (res.song == 10 && res.AnyPages(2))
        {
            Win(33);
        }
        if (res.song == 11 && (p0.m_numAwesomeBonusesRecieved >= 3 || p1.m_numAwesomeBonusesRecieved >= 3))
        {
            Win(34);
        }
        if (anyFive)
        {
            Count(35, 1);
        }
        break;
    case 6:
        if (p0.m_highestFlair >= 5 || p1.m_highestFlair >= 5)
        {
            Win(36);
        }
        break;
    case 37:
        if (res.AnyPages(2))
        {
            Win(37);
        }
        break;
    case 4:
    case 30:
    {
        // Songs 4 and 30 are entries 0 and 1 of awards 44, 46 and 47.
        const unsigned int i = res.song == 4 ? 0 : 1;
        if (res.song == 30 && single && res.Place(0) == 1)
        {
            Win(14);
        }
        Tick(44, i);
        if (res.song == 4 && p0.m_pageBonusCollected == 3)
        {
            Win(45);
        }
        if (res.AnyTopPlace())
        {
            Tick(46, i);
        }
        if (anyFive)
        {
            Tick(47, i);
        }
        break;
    }
    default:
        break;
    }

    // Every song.
    if (p0.m_pageBonusCollected == 3 || p1.m_pageBonusCollected == 3)
    {
        Strike(7, res.song);
    }
    if (res.AnyRatingAtLeast(3) || res.combined >= 3)
    {
        Count(6, 1);
    }
    if (res.AnyRatingAtLeast(5))
    {
        if (single)
        {
            Count(15, 1);
        }
        else if (res.mode == G::kFamily)
        {
            Count(18, 1);
        }
    }
    if (res.mode == G::kFamily && res.AnyPages(2))
    {
        Count(17, 1);
    }
    if (res.mode == G::kFamily)
    {
        Count(19, 1);
    }
    if (duet || IsOneOf(res.mode, {G::kTeamPlay, G::kFamily}))
    {
        // Normally one singer on hard is enough. In the later code state a duet needs a combined
        // four stars with either singer on hard, while team play and family need one singer to
        // have both.
        bool hard = res.AnyHard();
        if (CurrentEdition().laterCodeState)
        {
            hard = duet ? res.combined >= 4 && res.AnyHard() : res.AnyHardWith(4);
        }
        if (hard)
        {
            Count(26, 1);
        }
        // Adds the number of bonuses, not one per song; a song without bonuses passes 0 and leaves
        // the counter as it was.
        Count(27, res.Bonuses());
    }
    if (versus && (res.s[0] >= 1000000 || res.s[1] >= 1000000))
    {
        Tick(29, 0);
    }
    if (versus || IsOneOf(res.mode, {G::kVersus_OnYourOwn, G::kTeamPlay}))
    {
        if (res.AnyHardWith(4))
        {
            Count(30, 1);
        }
        Count(31, res.Bonuses());
    }
    // Each singer is measured against their own maximum and may fall one short: with a maximum of
    // 5, a highest flair of 4 passes. Both must manage it.
    if (p0.m_highestFlair >= p0.m_maxFlair - 1 && p1.m_highestFlair >= p1.m_maxFlair - 1)
    {
        Count(38, 1);
    }
    if (p0.m_numAwesomeBonusesRecieved >= 1 || p1.m_numAwesomeBonusesRecieved >= 1)
    {
        Count(39, 1);
    }
    // Related modes share an entry, so either of the two duet modes ticks entry 2. Plain single
    // has no case of its own and takes entry 0 through the default.
    unsigned int modeEntry = 0;
    switch (res.mode)
    {
    case G::kSingle_OnYourOwn:
    case G::kVersus_OnYourOwn:
        modeEntry = 1;
        break;
    case G::kSingleMicDuet:
    case G::kDuet:
        modeEntry = 2;
        break;
    case G::kVersus:
    case G::k1MicVersus:
        modeEntry = 3;
        break;
    case G::kTeamPlay:
        modeEntry = 4;
        break;
    case G::kFamily:
        modeEntry = 5;
        break;
    default:
        modeEntry = 0;
        break;
    }
    Tick(40, modeEntry);
    if (anyFive)
    {
        Strike(41, res.song);
    }
    // This award counts down points: scores of 600000 and 500000 take 1100000 off what remains.
    Count(42, res.s[0] + res.s[1]);
}

void AwardsDb::CheckAcademyAwards()
{
    // The cast relies on the academy slot of the save manager holding an AcademyInfo.
    const AcademyInfo& academy =
        *static_cast<AcademyInfo*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAcademyInfoStore));
    const int topic = academy.GetCurrentTopicIndex();
    const int lesson = academy.GetCurrentExerciseIndex();
    const AcademyInfo::Grade grade = academy.GetExerciseGrade(topic, lesson);
    // Each topic's own award asks for a better grade than the one before.
    static const AcademyInfo::Grade kTopicGrade[AcademyInfo::kNumTopics] = {AcademyInfo::kFail, AcademyInfo::kPass,
                                                                            AcademyInfo::kGood};
    // The comparison relies on the grades being numbered from worst to best. For topic 1 a pass,
    // good or perfect will do, and an unplayed lesson fails even topic 0's threshold. Awards 0 to
    // 2 follow the topic index.
    if (topic >= 0 && topic < static_cast<int>(AcademyInfo::kNumTopics) && grade >= kTopicGrade[topic])
    {
        Tick(static_cast<unsigned int>(topic), static_cast<unsigned int>(lesson));
    }
    if (grade == AcademyInfo::kPerfect)
    {
        // Award 3 lays all lessons out in one row, five to a topic, so topic 2, lesson 3 is entry
        // 13.
        Tick(3, static_cast<unsigned int>(topic * 5 + lesson));
    }
}

void AwardsDb::CheckThemeAwards()
{
    Award& award = *m_awardList[21];
    // The front end may be absent, so it is tested before its skin is read. The skin id is text
    // and is compared as such.
    if (!award.IsComplete() && Frontend::g_FE && Frontend::g_FE->GetSkinID() == "3")
    {
        Unlocked(award, false);
    }
}
