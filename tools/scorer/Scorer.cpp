/*
 * Scores one or two recordings against their charts by running the game's scoring frame by frame
 * on a virtual clock, then gathers scores, bonuses, hit shares and stars. Score readies the save
 * manager, match data, clock and timer before it makes the players. Each frame then delivers
 * samples, moves the song clock, scores every player and updates the song view. Match data, clock
 * and save manager are shared by the whole program, so runs must follow one another and not
 * overlap.
 */
#include "Scorer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "FrameFedMic.h"
#include "PitchScan.h"
#include "SongViewScoring.h"
#include "host/clock/Clock.h"
#include "host/mic/EchoCanceller.h"
#include "host/mic/MicFormat.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/ManagePlayersMechanic.h"
#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/logic/SingingRound.h"
#include "main/game/logic/SongScoring.h"
#include "main/savegame/SaveGameManager.h"

namespace scorer
{

namespace
{
const unsigned int kMaxSingers = 2;

void SetUpMatch(size_t singers, const Options& options)
{
    // The match data are global and may still hold an earlier run's values, so they are cleared
    // before this run's are filled in.
    g_pDataStore->Clear();
    g_pDataStore->songStats.Clear();
    GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    match->m_numPlayers = static_cast<unsigned int>(singers);
    // Two singers with the mode left at single become a duet; another mode stands as given.
    match->m_gameMode = singers > 1 && options.mode == GameInitData::kSingle ? GameInitData::kDuet : options.mode;
    for (unsigned int i = 0; i < GameInitData::kNumParts; ++i)
        match->m_difficultyLevel[i] = options.difficulty;
    MainGameData& game = g_pDataStore->maingame;
    game.m_duetMode = singers > 1 ? DuetMode_DoubleMicrophone : DuetMode_Off;
    game.m_renderBonusDock = true;
    game.m_renderFlairMeter = true;
    game.m_unifiedPageNormalisationLength = 0.0f;
    game.m_activePlayers = static_cast<unsigned int>(singers);
}

// A recording as the programs' microphones hand it on: through the echo canceller in whole frames, here with nothing
// played (the scorer plays no music), so only what the canceller does to any voice stays.
std::vector<float> ThroughTheCanceller(const std::vector<float>& recording)
{
    const size_t n = host::EchoCanceller::kFrameSamples;
    host::EchoCanceller canceller;
    const std::vector<short> played(n, 0);
    std::vector<short> heard(n), out(n);
    std::vector<float> handedOn;
    // A tail shorter than one canceller frame is dropped, so the result can be up to n - 1 samples
    // shorter than the recording.
    for (size_t first = 0; first + n <= recording.size(); first += n)
    {
        for (size_t i = 0; i < n; ++i)
            heard[i] = static_cast<short>(std::lround(std::clamp(recording[first + i], -1.0f, 1.0f) * 32767.0f));
        canceller.Cancel(heard.data(), played.data(), out.data());
        for (short sample : out)
            handedOn.push_back(sample / 32768.0f);
    }
    return handedOn;
}

// How many samples of a recording have reached the game by `frame`: a capture microphone's, whole canceller frames.
unsigned long ArrivedBy(unsigned long frame, const Singer& singer, const Options& options)
{
    unsigned long due = static_cast<unsigned long>(
        std::llround(static_cast<double>(frame) * singer.sampleRate / options.framesPerSecond));
    // Rounds down to whole canceller frames: if a frame were 128 samples, 800 arrived would make
    // 768 due, and the other 32 would come later. Score uses the same condition to choose whether
    // a recording passes the canceller, so the two must stay alike.
    if (options.cancelEcho && singer.sampleRate == host::kMicSampleRate)
        due -= due % host::EchoCanceller::kFrameSamples;
    return due;
}

// The song ends when the first singer's last page is over.
class SongEnd : public SongProgressEvents
{
public:
    // Only sets a flag: Score's loop reads it after UpdateGameTimer and leaves before scoring that
    // frame.
    void FinishGame() override { m_finished = true; }
    bool m_finished = false;
};
} // namespace

// Makes a save manager only when there is none, and remembers that it did. One that was there
// before is used as it is and outlives the scope.
SaveManagerScope::SaveManagerScope() : m_made(SaveGameManager::m_pInstance == nullptr)
{
    if (m_made)
        SaveGameManager::Create();
}

SaveManagerScope::~SaveManagerScope()
{
    if (!m_made)
        return;
    delete SaveGameManager::m_pInstance;
    // Back to null, so that the next scope sees there is no manager and makes a new one.
    SaveGameManager::m_pInstance = nullptr;
}

// Writes straight into the save manager's property, so a manager must exist by then. The value
// stays there after the call.
void UseMicrophoneDelay(int milliseconds)
{
    static_cast<SaveGamePropertyInt*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kMicrophoneDelay))
        ->m_value = milliseconds;
}

std::vector<Result> Score(const std::vector<Singer>& singers, const Options& options)
{
    std::vector<Result> results(singers.size());
    // With no singers or more than two, the results come back with their defaults and nothing is
    // set up.
    if (singers.empty() || singers.size() > kMaxSingers)
        return results;
    InitPitchTables();
    // The note sparks' flights draw random numbers: every run draws the same ones.
    std::srand(1);
    // Declared ahead of the delay, which is written into the manager, and kept until Score
    // returns.
    SaveManagerScope saveManager;
    UseMicrophoneDelay(options.microphoneDelayMs);
    SetUpMatch(singers.size(), options);
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, options.framesPerSecond));
    InitTimer();

    // Microphones live as long as the program, as the factory's do.
    static pitchscan::FrameFedMic* const mics[kMaxSingers] = {new pitchscan::FrameFedMic(),
                                                              new pitchscan::FrameFedMic()};
    MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < singers.size(); ++i)
    {
        // The programs' microphones all run at the capture rate; a recording at another has no canceller to pass.
        mics[i]->Load(options.cancelEcho && singers[i].sampleRate == host::kMicSampleRate
                          ? ThroughTheCanceller(singers[i].samples)
                          : singers[i].samples,
                      singers[i].sampleRate);
        game.m_players[i] = new Player(i, mics[i]);
    }

    // Declared before the round that is handed it, so it is destroyed after the round.
    SongEnd songEnd;
    SingingRound round(songEnd);
    round.LoadSettings(options.settingsFile);
    const bool duet = game.m_duetMode == DuetMode_DoubleMicrophone;
    // One chart that fails keeps the frame loop from running, but the others are still tried, so
    // each result tells whether its own chart loaded.
    bool allLoaded = true;
    for (unsigned int i = 0; i < singers.size(); ++i)
    {
        results[i].chartLoaded = round.LoadPlayer(game.m_players[i], singers[i].chart, duet);
        allLoaded = allLoaded && results[i].chartLoaded;
    }

    // The song ends when a player's last page is over; a recording that stops early is followed by silence.
    float lastNoteEnd = 0.0f;
    for (unsigned int i = 0; i < singers.size(); ++i)
        if (results[i].chartLoaded && !game.m_players[i]->GetSongData()->m_pages.back().m_notes.empty())
            lastNoteEnd =
                std::max(lastNoteEnd, game.m_players[i]->GetSongData()->m_pages.back().m_notes.back().m_endTime);
    // Ends the loop even if the round reports no end: a last note ending at 180 s with a delay of
    // 100 ms gives 182.1 s.
    const float giveUpAt = lastNoteEnd + 2.0f + options.microphoneDelayMs / 1000.0f;

    SongViewScoring songView;
    std::vector<int> noteFrames(singers.size(), 0);
    std::vector<int> hitFrames(singers.size(), 0);
    std::vector<int> sungFrames(singers.size(), 0);
    std::vector<int> sungHitFrames(singers.size(), 0);
    bool finished = !allLoaded;
    for (unsigned long frame = 1; !finished; ++frame)
    {
        // The clock and timer step first, since the scoring below is handed the time step from
        // GetPrevFrameTime.
        host::Clock().WaitForRetrace();
        TickTimer();
        // The difference of two running totals, so rounding does not build up. Frames count from
        // 1, which makes the first subtrahend the total for frame 0, zero.
        for (unsigned int i = 0; i < singers.size(); ++i)
            mics[i]->Deliver(ArrivedBy(frame, singers[i], options) - ArrivedBy(frame - 1, singers[i], options));
        const float videoTime = static_cast<float>(frame) / static_cast<float>(options.framesPerSecond);
        g_pDataStore->video.m_videoTime = videoTime;
        round.UpdateGameTimer(videoTime);
        if (songEnd.m_finished)
            break;
        for (unsigned int i = 0; i < singers.size(); ++i)
        {
            Player* player = game.m_players[i];
            const SongData::Note* note = player->GetCurrentNoteData(videoTime);
            round.ScorePlayer(player, GetPrevFrameTime());
            // Read after ScorePlayer has dealt with this frame. Hitting the harmony counts as much
            // as hitting the note, and a frame without a note counts in neither total.
            const bool hit = note && (game.m_hitNote[i] || game.m_hitHarmony[i]);
            noteFrames[i] += note ? 1 : 0;
            hitFrames[i] += hit ? 1 : 0;
            // Any voiced sound hits a spoken or rap note, so what is sung is judged on the other notes alone.
            const bool sung = note && !note->m_spoken && !note->m_rap;
            sungFrames[i] += sung ? 1 : 0;
            sungHitFrames[i] += sung && hit ? 1 : 0;
        }
        songView.Update(GetPrevFrameTime());
        finished = videoTime > giveUpAt;
    }

    for (unsigned int i = 0; i < singers.size(); ++i)
    {
        const PlayerStatsData& stats = g_pDataStore->songStats.m_playerStats[i];
        Result& result = results[i];
        result.score = game.m_players[i]->GetScoreKeeper()->GetScore();
        result.nice = stats.m_numOkBonusesRecieved;
        result.good = stats.m_numGoodBonusesRecieved;
        result.great = stats.m_numGreatBonusesRecieved;
        result.awesome = stats.m_numAwesomeBonusesRecieved;
        result.medals = game.m_players[i]->GetScoreKeeper()->GetBonusKeeper().GetSpecialPagesAwarded();
        // 450 hit frames of 600 give 0.75. The share is 0 when no frame had a note, as when a
        // chart failed and the loop never ran.
        result.hitShare = noteFrames[i] > 0 ? static_cast<float>(hitFrames[i]) / noteFrames[i] : 0.0f;
        result.sungHitShare = sungFrames[i] > 0 ? static_cast<float>(sungHitFrames[i]) / sungFrames[i] : 0.0f;
    }
    std::vector<int> scores;
    // The fraction is cut off for the stars, so 7999.9 is rated as 7999; result.score keeps it.
    for (const Result& result : results)
        scores.push_back(static_cast<int>(result.score));
    const std::vector<int> stars =
        SummaryStars(g_pDataStore->out, g_pDataStore->matches.GetCurrentMatch()->m_gameMode, scores);
    for (unsigned int i = 0; i < singers.size(); ++i)
        results[i].stars = stars[i];
    // The players go last, as scores and medals are read through them above.
    ManagePlayersMechanic().ClearPlayers();
    return results;
}

std::vector<int> SummaryStars(const GameDataOutput& out, GameInitData::GameMode mode, const std::vector<int>& scores)
{
    // At most two scores are rated; further entries keep 0 stars. A lone singer's missing second
    // score is passed as 0.
    const int shown = static_cast<int>(std::min<size_t>(scores.size(), 2));
    std::vector<int> stars(scores.size(), 0);
    if (shown == 0)
        return stars;
    const scoresummary::Ratings ratings =
        scoresummary::RateScores(out, mode, scores[0], shown > 1 ? scores[1] : 0, shown);
    stars[0] = ratings.p1;
    // In a duet the second entry takes the highest rating instead of the second player's own; the
    // first entry is p1 in every mode.
    if (shown > 1)
        stars[1] = scoresummary::IsDuet(mode) ? ratings.highest : ratings.p2;
    return stars;
}

} // namespace scorer
