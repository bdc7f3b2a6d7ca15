#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

namespace Frontend
{
// Measures how late the game's sound reaches the first microphone: a tone a second, each timed to the first frame in
// which the microphone's monitored loudness rises past the threshold. Nine timed tones give the delay, stored for
// the judging; nine unheard tones in a row, Cancel or B give up, and so does a measurement whose hits do not line
// up with the tones, or one later than the judging can make up. A tone played while the room was already that loud
// cannot be heard: it counts as unheard.
class MicDelayAutoScreen : public TrilloGenericMenuScreen
{
public:
    static const int kNumRecordings = 9;
    // Mean square, as the monitor reports it: the threshold until a hit shows how loud the tones come, and the most it
    // ever is.
    static constexpr float kHitLoudness = 0.16f;
    // A hit is timed to the first of its frames that reached this share of the loudest of them, so a quiet
    // microphone's tones are timed from their start as loud ones are.
    static constexpr float kLevelShare = 0.25f;
    // A rise past the room's level by kRoomMargin, and at least past this, opens a hit however quiet the microphone.
    static constexpr float kLeastOnset = 0.002f;
    // The frames of a hit: the one that rose and the ones after it that show how loud the tone comes.
    static const int kHitFrames = 3;
    // The time kept for a hit is the tone's start this much later, where the path's time is reckoned from.
    static constexpr float kOnsetToHit = 0.0075f;
    // The threshold stays this many times above the loudest the room was before a tone.
    static constexpr float kRoomMargin = 2.0f;
    // The stretch before each tone in which the microphone must stay below the threshold for the tone to count.
    static constexpr float kLeadInSeconds = 0.15f;
    // The middle times of one delay agree within a few frames; hits spread wider do not line up with the tones.
    static constexpr float kMostSpread = 0.05f;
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
    // Whether sorted times are of one delay: the third to the sixth fastest within kMostSpread.
    static bool TimesLineUp(const float (&sorted)[kNumRecordings]);
    // What a frame must pass to be a hit now.
    float HitThreshold() const;
    // What a frame must pass to open a hit now: HitThreshold, or less over a quiet room.
    float OnsetThreshold() const;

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
    // The microphone passed the threshold in the lead-in of the coming tone.
    bool m_loudLeadIn = false;
    // The loudest of the latest hit's frames; 0 before the first hit.
    float m_toneLevel = 0.0f;
    // The open hit's frames so far (0 while none is open): their times since the tone and their loudness.
    int m_onsetFrames = 0;
    float m_onsetTimes[kHitFrames] = {};
    float m_onsetLevels[kHitFrames] = {};
    // The loudness of the two frames before the latest, newest first: what the room gave before a hit opened.
    float m_before[2] = {};
    // Of the open hit: the quieter of the two frames before it, and the one just before it.
    float m_roomBefore = 0.0f;
    float m_riseBefore = 0.0f;
    void TakeHit();
    // The loudest frame of any lead-in so far.
    float m_roomLevel = 0.0f;
};
}
