#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

namespace Frontend
{
// Measures how late the game's sound reaches the first microphone: a tone a second, each timed to the first frame in
// which the microphone's monitored loudness rises past the threshold. Nine timed tones give the delay, stored for
// the judging; nine unheard tones in a row, Cancel or B give up.
class MicDelayAutoScreen : public TrilloGenericMenuScreen
{
public:
    static const int kNumRecordings = 9;
    // Mean square, as the monitor reports it.
    static constexpr float kHitLoudness = 0.16f;
    // What the console's own sound path takes from a tone to the microphone, without a television delay.
    static const int kPathMilliseconds = 110;
    static constexpr int kMostMilliseconds = 150;

    MicDelayAutoScreen();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void OnLostDevice() override;

    // The delay the times give (sorted in place): the mean of the third to the sixth fastest, in whole milliseconds,
    // less the path, within 0 to kMostMilliseconds. `unclamped` gets it before the limits.
    static int DelayOfTimes(float (&times)[kNumRecordings], int* unclamped = nullptr);

    // One update of a running measurement, with the first microphone's loudness as the monitor last measured it.
    void Record(float loudness);

    float m_soundTimer = 0.0f;
    int m_blipNumberDone = 0;
    bool m_isRecording = false;
    bool blipFilled = true;
    float m_recordedTimes[kNumRecordings] = {};
    int m_currentRecording = 0;

private:
    void ClearRecordings();
    void StartRecording();
    void StopRecording();
    void AnalyseRecordings();

    // The front end stood still (a microphone went, the HOME menu): the times taken no longer hold.
    bool m_interrupted = false;
};
}
