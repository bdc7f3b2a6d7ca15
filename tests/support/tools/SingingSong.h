#pragma once

#include <vector>

#include "FrameFedMic.h"
#include "VoiceSynth.h"
#include "main/game/GameSettings.h"
#include "main/game/logic/PageProgress.h"
#include "main/game/logic/SongScoring.h"
#include "support/tools/TestCharts.h"

// A song sung frame by frame at 60 Hz by synthetic voices through the real microphone chain, pitch
// detection, page progress and score keepers, for tests of what the song view shows of it.
namespace singing
{

class SingingSong : private SongProgressEvents
{
public:
    explicit SingingSong(testcharts::SongSetUp& setUp);
    SingingSong(const SingingSong&) = delete;
    SingingSong& operator=(const SingingSong&) = delete;

    // A singer in `slot` on medium, singing `voice` (no notes = silence).
    Player* AddSinger(unsigned int slot, SongData::Song* song, const std::vector<voicesynth::SungNote>& voice,
                      voicesynth::VoiceOptions options = voicesynth::VoiceOptions());

    // One frame: microphones deliver, the video clock moves, pages turn, pitches are measured and scored.
    void Step();
    void StepTo(float seconds);
    float Time() const;

private:
    void FinishGame() override {}

    testcharts::SongSetUp& m_setUp;
    GameSettings m_settings;
    SongScoring m_scoring{m_settings};
    PageProgress m_progress{*this};
    pitchscan::FrameFedMic* m_mics[2] = {};
    unsigned long m_frame = 0;
};

} // namespace singing
