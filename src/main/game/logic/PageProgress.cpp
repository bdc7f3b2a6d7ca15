/*
 * Advances a player's note and page cursors from the song clock and keeps the shared game state in
 * step with them. DetermineCurrentPosition is the per-frame entry: it has passed notes judged,
 * calls GoToNextPage when a page may turn, and then refreshes the hand-over times for lessons and
 * one-microphone duets. GoToNextPage sets the bonus-page and family hand-over flags but does not
 * clear them. The hand-over functions read the page cursor of player 0, so they describe the song
 * as that player sees it. Players need a loaded chart before any of this runs.
 */
#include "main/game/logic/PageProgress.h"

#include <algorithm>
#include <cstdio>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AcademyInfo.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
const char* const kMedalTeasers[] = {"animesh/HUD/bpbronzeshow%d.ams", "animesh/HUD/bpsilvershow%d.ams",
                                     "animesh/HUD/bpgoldshow%d.ams"};

// A page turns halfway through the pause before the next page, and at most 1 s after its last note.
bool CanTurnPage(const SongData::Song& song, unsigned int p, float timer)
{
    const SongData::Page& page = song.m_pages[p];
    if (page.m_notes.empty())
        return true;
    // This reads page p + 1, so the last page must not be passed in; DetermineCurrentPosition
    // tests for it first.
    const SongData::Page& nextPage = song.m_pages[p + 1];
    VANTO_ASSERT(!nextPage.m_notes.empty());
    if (nextPage.m_notes.empty())
        return true;
    // With the last note ending at 10 s and the next page starting at 11 s, the page turns after
    // 10.5 s. A next start at 20 s would give a gap of 5 s, cut to 1 s, and overlapping pages give
    // 0.
    const float lastEnd = page.m_notes.back().m_endTime;
    const float gap = std::min(std::max(0.5f * (nextPage.m_notes.front().m_startTime - lastEnd), 0.0f), 1.0f);
    return timer > lastEnd + gap;
}

bool AnyNoteEndsAfter(const SongData::Song& song, float t)
{
    for (const SongData::Page& page : song.m_pages)
        for (const SongData::Note& note : page.m_notes)
            if (note.m_endTime > t)
                return true;
    return false;
}

int MedalPlayerNumber(const Player* player)
{
    // Player 0 becomes 1 and player 1 becomes 2, the number put into the teaser file names.
    return std::min(std::max(static_cast<int>(player->GetPlayerNumber()) + 1, 1), 2);
}

bool IsSpecialPage(const Player* player, unsigned int page)
{
    // The page list is one flat array with a fixed block for each player, so the player number
    // selects where the block starts.
    const int* pages =
        g_pDataStore->maingame.m_specialPageID + player->GetPlayerNumber() * MainGameData::kSpecialPagesPerPlayer;
    // Only as many entries as the player has special bonuses are searched, and never beyond the
    // player's own block.
    const int count = std::min(player->GetScoreKeeper()->GetBonusKeeper().GetNumSpecialBonuses(),
                               static_cast<int>(MainGameData::kSpecialPagesPerPlayer));
    return std::find(pages, pages + count, static_cast<int>(page)) != pages + count;
}

// The singer index a page's holder stands for in a one-microphone duet; other holders keep `current`.
int DuetSingerOf(Player::PlayerMicHolder holder, int current)
{
    const bool runNumbers = CurrentEdition().laterCodeState;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    switch (holder)
    {
    case Player::PlayerMicHolder_Player1:
        return runNumbers ? static_cast<int>(match->m_playerNumber[0]) : 0;
    case Player::PlayerMicHolder_Player2:
        return runNumbers ? static_cast<int>(match->m_playerNumber[1]) : 1;
    // In the later edition a page sung together has no single singer, which -1 stands for;
    // otherwise the singer so far is kept.
    case Player::PlayerMicHolder_Together:
        return runNumbers ? -1 : current;
    default:
        return current;
    }
}

const AcademyInfo* Academy()
{
    SaveGameManager* saves = SaveGameManager::GetInstance();
    return saves ? static_cast<const AcademyInfo*>(saves->GetProperty(SaveGameManager::kAcademyInfoStore)) : nullptr;
}
} // namespace

PageProgress::PageProgress(SongProgressEvents& song) : m_song(song) {}

void PageProgress::DetermineCurrentPosition(Player* player, float timer)
{
    MainGameData& game = g_pDataStore->maingame;
    const SongData::Song& song = *player->GetSongData();
    const unsigned int p = player->GetCurrentPage();
    VANTO_ASSERT_MSG(p < song.m_pages.size(), "currentPage < songData->m_pages.size()");
    const SongData::Page& page = song.m_pages[p];
    // A page without notes has nothing to wait for.
    if (page.m_notes.empty())
    {
        GoToNextPage(player);
        return;
    }
    const unsigned int n = player->GetCurrentNote();
    VANTO_ASSERT(n < 100);
    VANTO_ASSERT_MSG(n < page.m_notes.size(), "currentNote < page.m_notes.size()");
    const SongData::Note& note = page.m_notes[n];

    const bool lastPage = p + 1 >= song.m_pages.size();
    if (lastPage)
        game.m_stillNotesLeft = false;
    const bool canTurn = lastPage || CanTurnPage(song, p, timer);

    // Singing arrives late by the microphone delay, so a note counts as passed only once the
    // delayed clock reaches its end: at 12.00 s with a delay of 0.05 s, notes are compared with
    // 11.95 s. The outer limit keeps a negative delay from running ahead of the video. Page turns
    // use the undelayed clock.
    const float delay = MicrophoneDelaySeconds();
    const float t = std::min(std::max(timer - delay, 0.0f), timer);
    if (t >= note.m_endTime)
    {
        // On a page's last note the cursor stays where it is, so it remains a valid index until
        // GoToNextPage resets it.
        if (n + 1 < page.m_notes.size())
        {
            player->SetCurrentNote(n + 1);
            player->SetFirstFrame(true);
        }
        ScoreKeeper* keeper = player->GetScoreKeeper();
        if (game.m_academyMode == AcademyMode_Player && note.m_feedback)
        {
            // On the last page but one the whole score is the measure, so 7500 points give 0.75;
            // elsewhere the keeper's own evaluation is used. A result of -1 leaves the skill and
            // the feedback track unchanged.
            const float r = p + 2 == song.m_pages.size() ? keeper->GetScore() / 10000.0f : keeper->AcademyEvaluate();
            if (r != -1.0f)
            {
                const bool good = r >= game.m_academyThreshold;
                game.m_academySkill = good ? MainGameData::kGood : MainGameData::kBad;
                if (good)
                    m_song.PlayGood();
                else
                    m_song.PlayBad();
            }
        }
        keeper->EvaluateNote(note, player->GetPlayerNumber());
        if (player->GetCurrentNote() + 1 >= page.m_notes.size() && canTurn)
            GoToNextPage(player);
    }
    if (game.m_academyMode != AcademyMode_Off || game.m_duetMode == DuetMode_SingleMicrophone)
        UpdateMicHandoverInfo();
}

void PageProgress::GoToNextPage(Player* player)
{
    MainGameData& game = g_pDataStore->maingame;
    const SongData::Song& song = *player->GetSongData();
    const unsigned int page = player->GetCurrentPage();
    player->SetHitPageMultiplier(false);
    player->SetMissedPageMultiplier(false);
    // The page being left is closed here, before the page cursor moves on.
    player->GetScoreKeeper()->PercentageForPage(static_cast<int>(page));

    if (page + 1 < song.m_pages.size())
    {
        player->SetCurrentPage(page + 1);
        if (IsSpecialPage(player, page + 1))
        {
            // The medal teaser plays once the page is shown.
            (player->GetPlayerNumber() == 0 ? m_playerOneIsOnBonusPage : m_playerTwoIsOnBonusPage) = true;
        }
        else
        {
            // Any teaser of this player still running is stopped, whichever medal it shows.
            for (const char* teaser : kMedalTeasers)
            {
                char name[64];
                std::snprintf(name, sizeof(name), teaser, MedalPlayerNumber(player));
                if (TrilFXManager* fx = TRIL_TrilFXManager())
                    fx->StopAnimesh(name);
            }
        }
        player->SetCurrentMicrophone(song.m_pages[page + 1].m_MicHolder);
    }
    else
    {
        // The page cursor stays on the last page, so later lookups by current page remain in
        // range.
        m_song.FinishGame();
    }
    player->SetCurrentNote(0);
    player->SetFirstFrame(true);

    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
    if (mode == GameInitData::kFamily || mode == GameInitData::kSingleMicDuet)
    {
        // Uses the video's own clock, and without a video no notes count as left.
        game.m_stillNotesLeft =
            g_pDataStore->video.m_video != nullptr && AnyNoteEndsAfter(song, g_pDataStore->video.m_videoTime);
        m_awaitingFamilyModePlayerHandover = true;
    }
}

void PageProgress::UpdateMicHandoverInfo()
{
    MainGameData& game = g_pDataStore->maingame;
    const Player* player = game.m_players[0];
    const SongData::Song& song = *player->GetSongData();
    const unsigned int p = player->GetCurrentPage();
    const Player::PlayerMicHolder holder = song.m_pages[p].m_MicHolder;
    // Nothing changes until the announced next holder has the microphone; only then is the
    // following change looked up.
    if (static_cast<int>(holder) != game.m_nextMicHolder)
        return;

    if (game.m_academyMode != AcademyMode_Off)
    {
        const AcademyMode before = game.m_academyMode;
        if (holder == Player::PlayerMicHolder_Player2)
        {
            game.m_academyMode = AcademyMode_Talent; // the teacher sings
        }
        else if (holder == Player::PlayerMicHolder_Player1)
        {
            game.m_academyMode = AcademyMode_Player;
            if (!CurrentEdition().laterCodeState)
                game.m_cheatModeOn = false;
        }
        game.m_academySwap = game.m_academyMode != before;
    }

    game.m_lastHandover = song.m_pages[p].GetStartTime();
    // With holders 1, 1, 2, 2, 1 and page 2 just reached, pages 2 and 3 are passed over and page 4
    // supplies the next hand-over time and holder.
    for (unsigned int i = p; i < song.m_pages.size(); ++i)
    {
        if (static_cast<int>(song.m_pages[i].m_MicHolder) != game.m_nextMicHolder)
        {
            game.m_nextHandover = song.m_pages[i].GetStartTime();
            game.m_nextMicHolder = song.m_pages[i].m_MicHolder;
            return;
        }
    }
    // Nobody else takes over, so the next hand-over is set to the end of the song.
    game.m_nextMicHolder = -1;
    game.m_nextHandover = song.m_pages.back().GetEndTime();
    game.m_isFirstPlayer = !game.m_isFirstPlayer;
}

void PageProgress::FamilyModeCalculateCurrentAndNextSingerName()
{
    MainGameData& game = g_pDataStore->maingame;
    const SongData::Song& song = *game.m_players[0]->GetSongData();
    const unsigned int p = game.m_players[0]->GetCurrentPage();
    if (p + 1 >= song.m_pages.size())
        return;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    const SongData::Page& page = song.m_pages[p];
    const bool laterCode = CurrentEdition().laterCodeState;

    // Every call on such a page moves the singers on again, so call this once per page turn, not
    // once per frame. The later edition ignores the mark on the first two pages.
    if (page.m_familySinging == SongData::FamilySingChangeSinger && (!laterCode || p > 1))
    {
        if (match->m_gameMode == GameInitData::kFamily)
        {
            ++game.m_familyModeCurrentSingerIndex;
            ++game.m_familyModeNextSingerIndex;
        }
        const int singers = static_cast<int>(match->m_numPlayers);
        // The next singer runs one ahead, so the two wrap on different calls: with three singers,
        // 1 and 2 become 2 and 0, then 0 and 1.
        if (game.m_familyModeNextSingerIndex >= singers)
            game.m_familyModeNextSingerIndex = 0;
        else if (game.m_familyModeCurrentSingerIndex >= singers)
            game.m_familyModeCurrentSingerIndex = 0;
    }

    if (match->m_gameMode != GameInitData::kSingleMicDuet)
        return;
    game.m_familyModeCurrentSingerIndex = DuetSingerOf(page.m_MicHolder, game.m_familyModeCurrentSingerIndex);
    int c = DuetSingerOf(Player::PlayerMicHolder_Player1, 0);
    // Finds the first later page with a different singer; if there is none, the next index keeps
    // its old value.
    for (unsigned int i = p + 1; i < song.m_pages.size(); ++i)
    {
        c = DuetSingerOf(song.m_pages[i].m_MicHolder, c);
        if (c != game.m_familyModeCurrentSingerIndex)
        {
            game.m_familyModeNextSingerIndex = c;
            return;
        }
    }
}

void PageProgress::UpdateAcademyLogic()
{
    MainGameData& game = g_pDataStore->maingame;
    const AcademyInfo* academy = Academy();
    if (!g_pDataStore->video.m_video || !academy || academy->GetCurrentTopicNumber() != 1)
        return;
    const float v = g_pDataStore->video.m_videoTime;
    switch (academy->GetCurrentExerciseNumber())
    {
    // The later time is tested first, since it also satisfies the earlier condition. At 20 s the
    // caret is centred without note bars; up to 2.92 s nothing is changed.
    case 1:
        // The caret is introduced alone in the middle of the plate, then the note bars appear.
        if (v > 35.84f)
        {
            game.m_renderCaretInCentreOfBackplate = false;
            game.m_renderLozenges = true;
        }
        else if (v > 2.92f)
        {
            game.m_renderCaret = true;
            game.m_renderCaretInCentreOfBackplate = true;
            game.m_renderLozenges = false;
        }
        break;
    case 3:
        if (v > 0.1f)
        {
            // One or two flair levels can be reached in this lesson.
            static const float kMultipliers[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};
            static const float kThresholds[] = {65.0f, 65.1f, 3000.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};
            // The count 11 matches the length of both tables, so they must change together.
            game.m_players[0]->GetScoreKeeper()->FlairSettings(11, 0.75f, kMultipliers, kThresholds);
        }
        break;
    case 4:
        if (v > 30.0f && !m_academyHasGivenBonusScore)
        {
            if (!CurrentEdition().laterCodeState)
                game.m_players[0]->GetScoreKeeper()->AddToScore(1000.0f);
            // Set in either edition, even when no points were added, so this step runs once per
            // PageProgress unless the flag is cleared elsewhere.
            m_academyHasGivenBonusScore = true;
        }
        break;
    default:
        break;
    }
}
