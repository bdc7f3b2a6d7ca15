/*
 * Turns per-frame hit reports into points and, note by note, into flair, which multiplies later
 * points. Frame ticks feed separate counters for the note and the page; when a note is evaluated,
 * its hit fraction decides whether it earns a spark, which fills the tank at once or after a
 * flight and so raises level and multiplier. The flair target, page percentages and game mode live
 * in the global data store, which must exist before a keeper is built. Rate, flair and history
 * settings belong before the first scored frame.
 */
#include "main/game/logic/ScoreKeeper.h"

#include <algorithm>
#include <cmath>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AcademyInfo.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/Player.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
// Converts seconds to a number of frames in AddFrameHits.
const float kNominalFrameTime = 1.0f / 60.0f;

GameInitData::GameMode CurrentMode() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode; }

bool OnYourOwn(GameInitData::GameMode mode)
{
    return mode == GameInitData::kSingle_OnYourOwn || mode == GameInitData::kVersus_OnYourOwn;
}

// The later code state measures the teacher's turns but gives them no points.
bool TeacherTurnScoresNothing()
{
    return CurrentEdition().laterCodeState && g_pDataStore->maingame.m_academyMode == AcademyMode_Talent;
}
} // namespace

ScoreKeeper::ScoreKeeper(int playerNum)
    : m_playerNum(playerNum), m_flairLevels(MAX_LEVELS), m_sparkThreshold(0.0f), m_scorePerSecond(0.0f),
      m_songSingingLength(0.0f), m_harmonyMultiplier(0.0f), m_score(0.0f), m_multiplier(1.0f), m_sparkTank(0.0f),
      m_sparksWaiting(0.0f), m_noteFrames(0), m_hitFrames(0), m_collectOnPage(false), m_pageNoteFrames(0),
      m_pageHitFrames(0), m_pageHarmonyNoteFrames(0.0f), m_pageHarmonyHitFrames(0.0f), m_TotalPages(0),
      m_AccumulatedPercentage(0.0f), m_failThreshold(0), m_historyLength(1), m_historyIndex(0), m_failMult(0.0f),
      m_canDrop(false), m_scorePerNote(0.0f), m_lastFrameWasCorrect(false), m_lastFrameWasHarmony(false),
      m_academyNoteCount(0), m_academyNoteDatum(0), m_academyScoreDatum(0.0f)
{
    std::fill(m_multipliers, m_multipliers + MAX_LEVELS, 0.0f);
    std::fill(m_secsToNextFlair, m_secsToNextFlair + MAX_LEVELS, 0.0f);
    std::fill(m_history, m_history + MAX_HISTORY, 0);
    // The target is kept in the shared game data, not in the keeper, so a value left by an earlier
    // singer would otherwise carry over.
    FlairTarget() = 0.0f;
}

ScoreKeeper::~ScoreKeeper() = default;

bool ScoreKeeper::InAcademy() const { return CurrentMode() == GameInitData::kAcademy; }

float& ScoreKeeper::FlairTarget() const { return g_pDataStore->maingame.m_flairTarget[m_playerNum]; }

// With a total of 1250000 and 200 seconds of singing, a second is worth 6250 points before
// multipliers. The singing length is kept because AddSpark measures sparks against it.
void ScoreKeeper::InitScoreAndFlair(int total, unsigned int noteCount, float singingLength)
{
    m_songSingingLength = singingLength;
    // A chart without scored notes has nothing to share out.
    SetScorePerSecond(singingLength > 0.0f ? static_cast<float>(total) / singingLength : 0.0f, 1.5f);
    // The academy's phrase verdict compares points with what its notes could have given.
    m_scorePerNote = noteCount > 0 ? static_cast<float>(total) / static_cast<float>(noteCount) : 0.0f;
}

void ScoreKeeper::SetScorePerSecond(float perSecond, float harmonyMultiplier)
{
    m_scorePerSecond = perSecond;
    m_harmonyMultiplier = harmonyMultiplier;
}

void ScoreKeeper::FlairSettings(int levels, float sparkThreshold, const float* multipliers,
                                const float* levelThresholds)
{
    VANTO_ASSERT_MSG(levels <= MAX_LEVELS, "flair_levels <= MAX_LEVELS");
    // The clamp keeps both copies inside their fixed arrays even if the assertion lets execution
    // continue. The caller's arrays must hold at least this many entries.
    m_flairLevels = std::max(0, std::min(levels, MAX_LEVELS));
    m_sparkThreshold = sparkThreshold;
    std::copy(multipliers, multipliers + m_flairLevels, m_multipliers);
    std::copy(levelThresholds, levelThresholds + m_flairLevels, m_secsToNextFlair);
}

void ScoreKeeper::HistorySettings(int length, int failThreshold, float decay)
{
    // At least one slot and at most the array's size, so the ring index stays valid. A decay of
    // 0.25 leaves three quarters of the tank after a failed window.
    m_historyLength = std::max(1, std::min(length, MAX_HISTORY));
    m_failThreshold = failThreshold;
    m_failMult = 1.0f - decay;
}

float ScoreKeeper::ScoreNote(float frameTime, float multiplier)
{
    float points = multiplier * m_multiplier * m_scorePerSecond * frameTime;
    // Lessons pay a flat rate, without the note's multiplier or flair. A teacher's turn pays
    // nothing, yet the frame is still marked correct below.
    if (InAcademy())
        points = m_scorePerSecond * frameTime;
    if (TeacherTurnScoresNothing())
        points = 0.0f;
    m_score += points;
    m_lastFrameWasCorrect = true;
    return points;
}

void ScoreKeeper::ScoreHarmonyNote(float frameTime)
{
    if (!TeacherTurnScoresNothing())
        m_score += m_harmonyMultiplier * m_multiplier * m_scorePerSecond * frameTime;
    m_lastFrameWasHarmony = true;
}

void ScoreKeeper::AddBonus(float points, bool useMultiplier)
{
    if (useMultiplier)
        points *= m_multiplier;
    if (InAcademy())
    {
        if (CurrentEdition().laterCodeState)
        {
            const AcademyInfo* academy = static_cast<const AcademyInfo*>(
                SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAcademyInfoStore));
            if (academy->GetCurrentTopicIndex() != 1 && academy->GetCurrentExerciseIndex() != 4)
                return;
        }
        else if (m_score == 0.0f)
        {
            // In this code state a lesson bonus is dropped while the score is still zero.
            return;
        }
    }
    m_score += points;
}

// The scoring calls only ever set these flags, so without this reset an old hit would still show
// on a frame that was missed.
void ScoreKeeper::ResetLastFrameStatus()
{
    m_lastFrameWasCorrect = false;
    m_lastFrameWasHarmony = false;
}

// Counts the frame twice over, because the note's counters are cleared by NotePercentage and the
// page's by PercentageForPage, at different times.
void ScoreKeeper::NoteTickFrame(bool hit, unsigned int)
{
    ++m_noteFrames;
    ++m_pageNoteFrames;
    if (hit)
    {
        ++m_hitFrames;
        ++m_pageHitFrames;
    }
    UpdateHistory(hit);
}

void ScoreKeeper::HarmonyTickFrame(bool hit)
{
    m_pageHarmonyNoteFrames += 1.0f;
    if (hit)
        m_pageHarmonyHitFrames += 1.0f;
}

void ScoreKeeper::AddFrameHits(float seconds)
{
    // Rounds down: 0.11 seconds is 6.6 frames and credits 6. Seconds must not be negative, as the
    // result is unsigned. The caps below keep hits from exceeding the frames ticked, so no
    // fraction passes 1.
    const unsigned int frames = static_cast<unsigned int>(seconds / kNominalFrameTime);
    m_hitFrames = std::min(m_hitFrames + frames, m_noteFrames);
    m_pageHitFrames = std::min(m_pageHitFrames + static_cast<int>(frames), m_pageNoteFrames);
}

// Reading the fraction also clears the counters, so a second call for the same note returns 0.
float ScoreKeeper::NotePercentage()
{
    const float fraction = m_noteFrames > 0 ? static_cast<float>(m_hitFrames) / static_cast<float>(m_noteFrames) : 0.0f;
    m_noteFrames = 0;
    m_hitFrames = 0;
    return fraction;
}

void ScoreKeeper::PercentageForPage(int page)
{
    ++m_TotalPages;
    float percentage = m_pageNoteFrames > 0 ? 100.0f * m_pageHitFrames / m_pageNoteFrames : 0.0f;
    const float harmonyPercentage =
        m_pageHarmonyNoteFrames > 0.0f ? 100.0f * m_pageHarmonyHitFrames / m_pageHarmonyNoteFrames : 0.0f;
    m_pageNoteFrames = 0;
    m_pageHitFrames = 0;
    m_pageHarmonyNoteFrames = 0.0f;
    m_pageHarmonyHitFrames = 0.0f;
    MainGameData& game = g_pDataStore->maingame;
    game.m_pagePercentage[m_playerNum] = percentage;
    // The measured percentage is stored and accumulated before the override below, which therefore
    // affects only the bonus check.
    m_AccumulatedPercentage += percentage;
    if (game.m_academyMode == AcademyMode_Talent && game.m_allowedToRenderTRBText)
        percentage = 100.0f;
    m_bonusKeeper.CheckEndOfPage(page, percentage, harmonyPercentage);
}

void ScoreKeeper::UpdateHistory(bool hit)
{
    // A ring of the latest frames. It is not judged until it has filled once; from then on every
    // frame is, until a failure or a new level starts it afresh. With length 30 and threshold 10,
    // ten hits or fewer shrink the tank.
    m_history[m_historyIndex] = hit ? 1 : 0;
    if (++m_historyIndex >= m_historyLength)
    {
        m_historyIndex = 0;
        m_canDrop = true;
    }
    if (!m_canDrop)
        return;
    int hits = 0;
    for (int i = 0; i < m_historyLength; ++i)
        hits += m_history[i];
    if (hits <= m_failThreshold)
    {
        m_sparkTank *= m_failMult;
        ResetHistory();
    }
}

void ScoreKeeper::ResetHistory()
{
    // Old entries can stay: judging waits until the index has wrapped, and by then each slot in
    // use has been overwritten.
    m_historyIndex = 0;
    m_canDrop = false;
}

void ScoreKeeper::AddSpark(float seconds)
{
    // Each lesson spark adds 100 * 1 / 10 = 10 to the tank whatever the note's length, so from an
    // empty tank five sparks reach level 1 and three more level 2, if no failed window shrinks it.
    if (InAcademy())
    {
        m_secsToNextFlair[0] = 50.0f;
        m_secsToNextFlair[1] = 30.0f;
        m_songSingingLength = 10.0f;
        seconds = 1.0f;
    }
    // The target's whole part is the level and its fraction the progress to the next one.
    int level = static_cast<int>(std::floor(FlairTarget()));
    if (level + 1 >= m_flairLevels)
        return; // top level (or no levels at all)
    VANTO_ASSERT_MSG(seconds >= 0.0f, "false");
    if (seconds < 0.0f || m_songSingingLength <= 0.0f)
        return;
    // The tank holds percent of the song's singing time: 5 seconds out of 200 add 2.5. Against a
    // threshold of 2 that gains a level and leaves 0.5 for the next.
    m_sparkTank += 100.0f * seconds / m_songSingingLength;
    // A level without a threshold has no next level: a settings file without its flair table
    // must never divide by zero and jump flair to a level that multiplies by 0.
    auto progress = [this](int at) {
        return m_secsToNextFlair[at] > 0.0f ? std::max(m_sparkTank / m_secsToNextFlair[at], 0.0f) : 0.0f;
    };
    float r = progress(level);
    // One long note can climb several levels. Reaching the top sets the progress to 0, which ends
    // the loop before a threshold past the last step is used.
    while (r >= 1.0f)
    {
        m_sparkTank -= m_secsToNextFlair[level];
        ++level;
        m_multiplier = m_multipliers[level];
        r = level + 1 == m_flairLevels ? 0.0f : progress(level);
        ResetHistory();
    }
    FlairTarget() = static_cast<float>(level) + r;
}

void ScoreKeeper::PopSpark()
{
    if (m_FlyingSparks.empty())
        return;
    // Copied before the erase destroys the entry. Zeroing the shared flight time tells the drawn
    // spark that it has landed.
    const float seconds = m_FlyingSparks.front().seconds;
    *m_FlyingSparks.front().flightLeft = 0.0f;
    m_FlyingSparks.erase(m_FlyingSparks.begin());
    AddSpark(seconds);
}

void ScoreKeeper::FlySparks(float songStep)
{
    for (FlyingSpark& spark : m_FlyingSparks)
        *spark.flightLeft -= songStep;
    // Every spark flies as long, so they land in the order they left.
    while (!m_FlyingSparks.empty() && *m_FlyingSparks.front().flightLeft <= 0.0f)
        PopSpark();
}

int ScoreKeeper::GetTrueIndex(unsigned int player, bool singleMicrophone)
{
    if (!singleMicrophone)
        return static_cast<int>(player);
    const Player* owner = g_pDataStore->maingame.m_players[player];
    const SongData::Song* song = owner ? owner->GetSongData() : nullptr;
    if (!song || owner->GetCurrentPage() >= song->m_pages.size())
        return static_cast<int>(player);
    const Player::PlayerMicHolder holder = song->m_pages[owner->GetCurrentPage()].m_MicHolder;
    if (holder == Player::PlayerMicHolder_NOP)
        return static_cast<int>(player);
    // Holders 1 to 3 become indices 0 to 2; the cases without a known holder have already fallen
    // back to the player's own number.
    return static_cast<int>(holder) - 1;
}

void ScoreKeeper::EvaluateNote(const SongData::Note& note, unsigned int player)
{
    // Taken before any early return, so that the counters start clean for the next note even when
    // this one earns nothing.
    const float fraction = NotePercentage();
    if (fraction < m_sparkThreshold)
        return;
    const float length = note.m_endTime - note.m_startTime;
    if (m_collectOnPage)
    {
        // While collecting, the note's length is only added up here; no spark is launched and the
        // tank stays as it is.
        m_sparksWaiting += length;
        return;
    }
    const MainGameData& game = g_pDataStore->maingame;
    float pitch = static_cast<float>(note.m_note);
    if (m_lastFrameWasHarmony && game.m_players[player])
    {
        // Looks slightly past the start so that the time falls inside the note, not on its edge.
        const SongData::Note* harmony = game.m_players[player]->GetCurrentHarmonyData(note.m_startTime + 0.01f);
        if (harmony)
            pitch = static_cast<float>(harmony->m_note);
    }
    float x = 0.0f;
    float y = 0.0f;
    NoteToScreenCoords(player, pitch, note.m_startTime, x, y);

    // With no meter to fly to, the spark counts at once.
    if (!game.m_renderFlairMeter || OnYourOwn(CurrentMode()))
    {
        AddSpark(length);
        return;
    }
    const bool singleMic = game.m_duetMode == DuetMode_SingleMicrophone;
    const char* effect = player == 0 ? "fx/game/notesparkp1.vfx" : "fx/game/notesparkp2.vfx";
    if (singleMic)
    {
        static const char* const kByPlate[] = {"fx/game/notesparkp1.vfx", "fx/game/notesparkp2_bottom.vfx",
                                               "fx/game/notesparkp3.vfx"};
        const int plate = GetTrueIndex(player, true);
        effect = kByPlate[std::max(0, std::min(plate, 2))];
    }
    // Queued before the launch, so it lands through FlySparks even when there is no effects
    // manager to draw it.
    m_FlyingSparks.push_back({length, std::make_shared<float>(kSparkFlightSeconds)});
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->LaunchSpark(effect, vantoMath::vector3(x, y, 0.0f), m_FlyingSparks.back().flightLeft);
}

int ScoreKeeper::GetFlairLevel() const { return static_cast<int>(std::floor(FlairTarget())); }

float ScoreKeeper::AcademyEvaluate()
{
    const int notes = m_academyNoteCount - m_academyNoteDatum;
    const float points = m_score - m_academyScoreDatum;
    // The marks move on before the check, so each verdict covers only what came since the last
    // call. Four notes worth 100 points each with 300 scored give 0.75; -1 means there was nothing
    // to judge.
    m_academyNoteDatum = m_academyNoteCount;
    m_academyScoreDatum = m_score;
    if (notes <= 0 || m_scorePerNote <= 0.0f)
        return -1.0f;
    return points / (static_cast<float>(notes) * m_scorePerNote);
}

void ScoreKeeper::InitBonusScore(SongData::Song* song) { m_bonusKeeper.Init(m_playerNum, song, this); }

int ScoreKeeper::CountBonusesCollected() const
{
    int collected = 0;
    for (int i = 0; i < 3; ++i)
        collected += m_bonusKeeper.IsSpecialBonusCollected(i) ? 1 : 0;
    return collected;
}
