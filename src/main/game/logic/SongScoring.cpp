/*
 * Judges one singer's frame against the melody and harmony notes found at m_timer, which must be
 * set beforehand. ScoreSungPitch adjusts the pitch to each note, lets the harmony win when it is
 * closer, and otherwise asks CalculateMultiplier whether the melody is hit. The outcome goes to
 * the player's score keeper and statistics and to the shared hit flags. Run length, pitch history
 * and hit streak carry over between frames, so scoring a player twice in one frame would distort
 * them.
 */
#include "main/game/logic/SongScoring.h"

#include <algorithm>
#include <cmath>

#include "base/Edition.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/PitchHistory.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/PlayerStats.h"
#include "main/game/logic/ScoreKeeper.h"

namespace
{
// Stands for a distance not measured, so that a missing harmony note is not the closer one.
const float kNoDistance = 1000.0f;

// Summed over a whole note this gives its length squared: 2 s at 0.02 s a frame is 0.04 a frame,
// or 4 after 100 frames, so long notes weigh more than in proportion.
float Weight(const SongData::Note* note, float frameTime)
{
    return note ? (note->m_endTime - note->m_startTime) * frameTime : 0.0f;
}
} // namespace

SongScoring::SongScoring(const GameSettings& settings)
    : m_timer(0.0f), m_noteLength(), m_lastMelodyNote(nullptr), m_lastHarmonyNote(nullptr), m_noteFramesHit(),
      m_settings(settings)
{
}

void SongScoring::ScorePlayer(Player* player) { ScorePlayer(player, GetPrevFrameTime()); }

void SongScoring::ScorePlayer(Player* player, float frameTime)
{
    player->GetScoreKeeper()->FlySparks(frameTime);
    ScoreSungPitch(player, player->GetCurrentlySungNote(), frameTime);
}

void SongScoring::ScoreSungPitch(Player* player, float sung, float frameTime)
{
    MainGameData& game = g_pDataStore->maingame;
    const bool laterCode = CurrentEdition().laterCodeState;
    if (!laterCode && game.m_academyMode == AcademyMode_Talent)
        return; // the teacher's turn

    const unsigned int number = player->GetPlayerNumber();
    ScoreKeeper* keeper = player->GetScoreKeeper();
    const SongData::Note* note = player->GetCurrentNoteData(m_timer);
    const SongData::Note* harmony = player->GetCurrentHarmonyData(m_timer);
    bool hitNote = false;
    bool hitHarmony = false;
    keeper->ResetLastFrameStatus();

    if (player->GetNotePerfect() > 0)
        player->SetNotePerfect(player->GetNotePerfect() - 1);

    if (!note || note->m_note <= SongData::kPageEndMarker)
    {
        m_noteLength[number] = 0.0f;
    }
    else
    {
        const float target = static_cast<float>(note->m_note);
        const bool hasHarmony = harmony && harmony->m_note > SongData::kPageEndMarker;
        const float harmonyTarget = hasHarmony ? static_cast<float>(harmony->m_note) : 0.0f;
        float distance = kNoDistance;
        float harmonyDistance = kNoDistance;

        if (!laterCode)
        {
            if (game.m_harmonyCheatModeOn && harmony)
                sung = harmonyTarget;
            else if (game.m_cheatModeOn && game.m_academyMode != AcademyMode_Talent)
                sung = target;
        }

        PitchHistory* history = player->GetPitchHistory();
        // Read before this frame is appended below, so both values come from earlier frames.
        const float previousTarget = history->GetPreviousTarget(1);
        const float previousSample = history->GetPreviousSample(1);
        // An upward leap is folded into the octave: 60 to 67 gives fmod(13, 12) - 6 = -5, so 5,
        // and 60 to 72 gives 0.
        float interval = std::fabs(std::fmod(6.0f + target - previousTarget, 12.0f) - 6.0f);
        const float lenience = player->GetLenience();
        bool perfect = false;
        if (player->GetFirstFrame())
        {
            if (game.m_academyMode == AcademyMode_Player)
                keeper->AcademyIncNote();
            if (previousTarget == 0.0f)
                interval = target;
            const float fromPrevious = std::fmod(std::fabs(target - previousSample), 12.0f);
            // On a repeated note the voice must already have been there; on a new one it must not.
            // With a lenience of 1, going from 60 to 64 after singing 60.2 is 3.8 away and passes,
            // while 63.5 was there too early and fails.
            perfect = interval < lenience ? fromPrevious <= lenience : fromPrevious > lenience;
            if (previousTarget == 0.0f && previousSample == 0.0f)
                perfect = true;
            player->SetFirstFrame(false);
        }
        history->Append(sung, target);

        const float harmonyWeight = hasHarmony ? Weight(harmony, frameTime) : 0.0f;
        const float noteWeight = Weight(note, frameTime);
        m_lastHarmonyNote = harmony;
        m_lastMelodyNote = note;
        const float rapWeight = note->m_rap ? noteWeight : 0.0f;
        const float spokenWeight = note->m_spoken ? noteWeight : 0.0f;
        const float curveWeight = note->m_curve ? noteWeight : 0.0f;
        PlayerStats* stats = player->GetStatistics();
        const int flair = keeper->GetFlairLevel();

        // Captures by reference, so the distances are those at the call: still kNoDistance after
        // silence, the measured melody distance after a wrong pitch.
        auto missedAll = [&]() {
            stats->Update(false, harmonyWeight, false, noteWeight, false, rapWeight, false, spokenWeight, false,
                          curveWeight, harmonyDistance, distance, m_noteLength[number], flair);
        };

        if (sung <= 0.0f)
        {
            // Silence ends the run but leaves the hit streak as it was, since CalculateMultiplier
            // is not asked.
            m_noteLength[number] = 0.0f;
            missedAll();
        }
        else
        {
            // Worked out before sung is overwritten with the pitch adjusted to the melody.
            float sungHarmony = sung;
            if (hasHarmony)
                sungHarmony = AdjustPitchForOctave(number, sung, harmonyTarget);
            sung = AdjustPitchForOctave(number, sung, target);
            distance = std::fabs(sung - target);
            if (hasHarmony)
                harmonyDistance = std::fabs(sungHarmony - harmonyTarget);
            if (note->m_spoken || note->m_rap)
                distance = 0.0f; // any voiced sound hits a spoken or rapped note

            // A tie goes to the melody, and a spoken or rapped note, at distance 0, never loses to
            // the harmony. A harmony hit changes neither the run nor the streak.
            if (harmonyDistance <= lenience && harmonyDistance < distance)
            {
                keeper->ScoreHarmonyNote(frameTime);
                hitHarmony = true;
                stats->Update(true, harmonyWeight, false, noteWeight, false, rapWeight, false, spokenWeight, false,
                              curveWeight, harmonyDistance, distance, m_noteLength[number], flair);
            }
            else if (CalculateMultiplier(player, distance, note->m_curve) > 0.0f)
            {
                const float scored = keeper->ScoreNote(frameTime, 1.0f);
                const Player* first = game.m_players[0];
                const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
                if (mode == GameInitData::kSingleMicDuet && first && first->GetSongData() &&
                    first->GetCurrentPage() < first->GetSongData()->m_pages.size() &&
                    first->GetSongData()->m_pages[first->GetCurrentPage()].m_MicHolder ==
                        Player::PlayerMicHolder_Player2)
                    game.m_singleMicDuetPlayerTwosScore += scored;
                hitNote = true;
                ++m_noteFramesHit[number];
                m_noteLength[number] += frameTime;
                // A word note passes no melody weight, so its weight is reported under rap or
                // spoken instead.
                const bool wordNote = note->m_rap || note->m_spoken;
                stats->Update(false, harmonyWeight, !wordNote, wordNote ? 0.0f : noteWeight, note->m_rap, rapWeight,
                              note->m_spoken, spokenWeight, note->m_curve, curveWeight, harmonyDistance, distance,
                              m_noteLength[number], flair);
            }
            else
            {
                m_noteLength[number] = 0.0f;
                player->SetFirstFrame(false);
                missedAll();
            }
            if (perfect && hitNote)
                player->SetNotePerfect(kPerfectStartFrames);
        }

        keeper->NoteTickFrame(hitNote || hitHarmony, player->GetCurrentPage());
        if (harmony)
            keeper->HarmonyTickFrame(hitHarmony);
    }
    game.m_hitNote[number] = hitNote;
    game.m_hitHarmony[number] = hitHarmony;
}

float SongScoring::CalculateMultiplier(Player* player, float distance, bool isCurve)
{
    const float* L = m_settings.m_leniences;
    const Player::Difficulty difficulty = player->GetDifficulty();
    float d = distance;
    if (isCurve)
        d -= difficulty == Player::kMedium ? 1.25f : difficulty == Player::kHard ? 1.5f : 1.0f;
    d = std::max(d, 0.0f);

    if (difficulty == Player::kAcademy)
        return d < L[MEDIUM] ? 1.0f : 0.0f;

    int& streak = player->HitHistory();
    bool good = false;
    // Chosen by the streak before this frame. The good test uses the plain limit, so a hit owed to
    // the widening still lowers the streak.
    float widening = 0.0f;
    switch (difficulty)
    {
    case Player::kEasy:
        good = d <= L[EASY];
        widening = streak > 10 ? 2.5f : streak > 2 ? 2.0f : streak > 0 ? 1.0f : 0.0f;
        break;
    case Player::kMedium:
        good = d <= L[MEDIUM];
        widening = streak > 10 ? 1.75f : streak > 0 ? 1.25f : 0.0f;
        break;
    default:
        good = d <= L[HARD];
        widening = streak > 10 ? 0.75f : streak > 0 ? 0.5f : 0.0f;
        break;
    }
    // Leaves before the streak is touched, so a frame this far off does not lower it.
    if (d > L[EASY] + widening)
        return 0.0f;

    // The tighter limits are tested last and overwrite the tier, which expects the leniences to
    // shrink from easy to hard.
    int tier = 0;
    if (d <= L[MEDIUM] + widening)
        tier = 1;
    if (d <= L[HARD] + widening)
        tier = 2;
    // Rows follow the difficulty's value, columns the tier: in row 1, tier 0 gives 0 while tiers 1
    // and 2 give 1.
    static const float kTable[3][3] = {{1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    const int row = std::min(static_cast<int>(difficulty), 2);
    const float result = kTable[row][tier];

    // Moves one step at a time: from 15, five frames outside the plain limit bring it to 10 and so
    // to a smaller widening.
    streak = good ? std::min(streak + 1, kMaxHitStreak) : std::max(streak - 1, 0);
    return result;
}
