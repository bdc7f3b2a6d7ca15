/*
 * Plays a chart with synthesised voices in place of singers. AddSinger renders a voice into its
 * slot's microphone and sets up a player on it; each Step then moves the song on by one frame.
 * Time comes from the frame counter alone, so runs do not depend on the real clock.
 */
#include "support/tools/SingingSong.h"

#include "main/game/logic/ScoreKeeper.h"

namespace singing
{
namespace
{
const unsigned int kRate = 48000;
const unsigned int kFps = 60;
} // namespace

SingingSong::SingingSong(testcharts::SongSetUp& setUp) : m_setUp(setUp) {}

Player* SingingSong::AddSinger(unsigned int slot, SongData::Song* song, const std::vector<voicesynth::SungNote>& voice,
                               voicesynth::VoiceOptions options)
{
    // Microphones are never deleted, as the factory's are not: one per slot serves every song.
    static pitchscan::FrameFedMic* const mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
    // Replaces the caller's rate, so the voice is made at the rate the microphone is loaded with.
    options.sampleRate = kRate;
    m_mics[slot] = mics[slot];
    std::vector<float> samples = voicesynth::Sing(voice, options);
    // Long enough to cover the whole chart with silence after the voice.
    samples.resize(samples.size() + kRate * 30, 0.0f);
    m_mics[slot]->Load(samples, kRate);
    Player* player = new Player(slot, m_mics[slot]);
    m_setUp.m_store.maingame.m_players[slot] = player;
    player->m_scoreTotal = 1000000;
    player->SetSongData(song, false);
    player->GetScoreKeeper()->InitBonusScore(song);
    player->SetDifficulty(Player::kMedium);
    player->SetLenience(m_settings.m_leniences[Player::kMedium]);
    player->SetFirstFrame(true);
    return player;
}

void SingingSong::Step()
{
    ++m_frame;
    // 48000 / 60 gives exactly 800 samples a frame, so sound and video time never drift apart.
    for (pitchscan::FrameFedMic* mic : m_mics)
        if (mic)
            mic->Deliver(kRate / kFps);
    const float t = Time();
    m_setUp.m_store.video.m_videoTime = t;
    m_scoring.m_timer = t;
    for (Player* player : m_setUp.m_store.maingame.m_players)
        if (player)
            m_progress.DetermineCurrentPosition(player, t);
    for (Player* player : m_setUp.m_store.maingame.m_players)
        if (player)
        {
            player->Update();
            m_scoring.ScorePlayer(player, 1.0f / kFps);
        }
}

void SingingSong::StepTo(float seconds)
{
    // The half frame absorbs rounding: StepTo(1.0) stops at frame 60 and not 61. A time already
    // passed takes no step.
    while (Time() + 0.5f / kFps < seconds)
        Step();
}

float SingingSong::Time() const { return static_cast<float>(m_frame) / static_cast<float>(kFps); }

} // namespace singing
