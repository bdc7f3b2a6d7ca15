/*
 * Plays a tone about once a second, times how long each takes to come back through the first
 * microphone, and turns nine such times into a stored delay. OnActive starts the measurement, and
 * each UpdateActive passes one loudness to Record, which plays the tones, watches the room before
 * them and opens a hit when the level rises. TakeHit works out when the tone began and, after the
 * ninth, stops the recording and has the times analysed. blipFilled keeps a tone from giving more
 * than one hit, and m_soundTimer is the time since the last tone.
 */
#include "main/frontend/screens/menus/options/MicDelayAutoScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "host/mic/MicLibrary.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/options/MicDelayScreens.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Frontend
{
namespace
{
const FrontEndSounds playSound = kSoundCalibrationTone;
const char kFailed[] = "MicrophoneDelayFailed";
const int kSelectLegend = static_cast<int>(0xc71deaab);
const int kCancelLegend = static_cast<int>(0xdaf9c519);

// The debug program's fake microphones answer nothing: the check for a real one is left off.
bool MicrophoneFaked()
{
    return CurrentEdition().debugChecks && CMDLineHelper::isCMDSet(CMDLineHelper::kCMDFakeMicrophones);
}
}

MicDelayAutoScreen::MicDelayAutoScreen() : TrilloGenericMenuScreen("MicrophoneDelayAuto", "scripts/micdelay_auto.lua")
{
    m_menu.AddItem(new glSceneButtonMenuItem());
    m_menu.SetButtonName(0, "MicDelayAuto_Cancel");
    m_menu.SetInfoLayerName(0, "Cancel_Button");
    linkTextNodeToAnimeshLayer("MicDelayAuto_DescText", "Desc_Text");
    linkImageNodeToAnimeshLayer("MicDelayAuto_Speaker", "Speaker_Sprite");
    linkImageNodeToAnimeshLayer("MicDelayAuto_Mic", "Mic_Sprite");
    char node[32];
    char layer[32];
    // Nodes, layers and scripts count the blips from 1, m_currentRecording from 0; TakeHit adds
    // the 1.
    for (int blip = 1; blip <= kNumRecordings; ++blip)
    {
        std::snprintf(node, sizeof(node), "MicDelayAuto_Blip%d", blip);
        std::snprintf(layer, sizeof(layer), "Blip_%d", blip);
        linkImageNodeToAnimeshLayer(node, layer);
    }
}

// A recorded time of 0 means "not timed yet" to Record, and a m_toneLevel of 0 puts HitThreshold
// back to kHitLoudness.
void MicDelayAutoScreen::ClearRecordings()
{
    m_soundTimer = 0.0f;
    m_currentRecording = 0;
    std::fill(std::begin(m_recordedTimes), std::end(m_recordedTimes), 0.0f);
    m_blipNumberDone = 0;
    m_loudLeadIn = false;
    m_toneLevel = 0.0f;
    m_onsetFrames = 0;
    m_roomLevel = 0.0f;
}

void MicDelayAutoScreen::OnEnter()
{
    ClearRecordings();
    m_interrupted = false;
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->EnableMicRemovedScreen(true);
    g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = Language::GetString(kSelectLegend);
    fe.m_tlm_button[1] = Language::GetString(kCancelLegend);
}

void MicDelayAutoScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    StartRecording();
}

// Does not clear earlier times: the callers run ClearRecordings before it. The timer starts at a
// full second so that the first Record plays a tone at once.
void MicDelayAutoScreen::StartRecording()
{
    g_FE->SetDrawBackground(false);
    m_isRecording = true;
    blipFilled = true;
    m_currentRecording = 0;
    m_soundTimer = 1.0f;
    g_FE->EnableMicRemovedScreen(!MicrophoneFaked());
    Audio::InitMicPlayback2(1);
    Audio::MuteMics();
    // The measurement listens for its own tones, which the microphones otherwise take out.
    micHearOwnSound(1);
}

// Leaves m_recordedTimes alone, since AnalyseRecordings reads them right after this.
void MicDelayAutoScreen::StopRecording()
{
    micHearOwnSound(0);
    Audio::UnMuteMics();
    Audio::ShutdownMicPlayback2();
    g_FE->EnableMicRemovedScreen(false);
    g_FE->SetDrawBackground(true);
    m_isRecording = false;
    m_soundTimer = 0.0f;
    m_currentRecording = 0;
}

void MicDelayAutoScreen::OnLostDevice()
{
    // Only noted here; UpdateActive starts the measurement again when the screen next runs.
    if (m_isRecording)
        m_interrupted = true;
}

void MicDelayAutoScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    if (m_interrupted && m_isRecording)
    {
        // Tones went unheard while the screen stood still, and leaving the microphone prompt turns the monitor up:
        // the measurement begins again, muted, with no hits.
        vantoPrintf("MicDelayAuto: interrupted, measuring again\n");
        ClearRecordings();
        m_worldHelper.RunGlSceneScript("BlipsOff");
        StartRecording();
    }
    m_interrupted = false;
    if (m_isRecording)
        Record(Audio::GetMicPlayback2Loudness(0));
}

void MicDelayAutoScreen::Record(float loudness)
{
    if (m_soundTimer >= 1.0f)
    {
        // A hit still open at the next tone is timed on the frames it has.
        if (m_onsetFrames > 0)
        {
            TakeHit();
            // The hit just taken may have been the ninth, which ends the measurement; another tone
            // must not follow it.
            if (!m_isRecording)
                return;
        }
        m_soundTimer = 0.0f;
        // Counts the tones since the last hit, which TakeHit sets back to 0. The test comes before
        // the next tone, so the ninth unheard one still gets its full second.
        if (m_blipNumberDone == kNumRecordings)
        {
            g_FE->PlaySound(kSoundSelect);
            m_blipNumberDone = 0;
            TransitionTo(kFailed, false);
            return;
        }
        g_FE->PlaySound(playSound);
        ++m_blipNumberDone;
        // After a loud lead-in the tone counts as filled from the start, so noise already in the
        // room is not timed as a hit.
        blipFilled = m_loudLeadIn;
        m_loudLeadIn = false;
        return;
    }
    m_soundTimer += GetPrevFrameTime();
    // Taken before this frame can raise m_roomLevel. Otherwise a frame of 0.05 could lift the
    // threshold to 0.1 by itself and never count as loud.
    const float threshold = HitThreshold();
    if (m_soundTimer > 1.0f - kLeadInSeconds)
    {
        m_loudLeadIn = m_loudLeadIn || loudness > threshold;
        m_roomLevel = std::max(m_roomLevel, loudness);
    }
    // Copied before the shift, so a hit that opens now sees the two frames before it and not its
    // own.
    const float before[2] = {m_before[0], m_before[1]};
    m_before[1] = m_before[0];
    m_before[0] = loudness;
    if (m_onsetFrames > 0)
    {
        m_onsetTimes[m_onsetFrames] = m_soundTimer;
        m_onsetLevels[m_onsetFrames] = loudness;
        if (++m_onsetFrames == kHitFrames)
            TakeHit();
        return;
    }
    // After a hit m_currentRecording already points at the next, untimed entry; blipFilled is what
    // keeps the tail of the same tone out of it.
    if (loudness <= OnsetThreshold() || m_recordedTimes[m_currentRecording] != 0.0f || blipFilled)
        return;
    m_onsetTimes[0] = m_soundTimer;
    m_onsetLevels[0] = loudness;
    m_onsetFrames = 1;
    m_roomBefore = std::min(before[0], before[1]);
    m_riseBefore = before[0];
}

// Say the room is at 0 and the frames at 0.100 and 0.120 s give 0.1 and 0.2, the loudest. They
// count as 0.5 + 1 = 1.5 frames of 0.02 s, so the tone began at 0.090 s and 0.0975 s is kept.
void MicDelayAutoScreen::TakeHit()
{
    // The frames' loudness above the room's, as shares of the loudest, tell how much of each the tone filled: the
    // tone began that much frame time before the end of the loudest frame, which times it within a frame.
    const float* loudest = std::max_element(m_onsetLevels, m_onsetLevels + m_onsetFrames);
    const float level = *loudest;
    // The floor keeps the division below from a zero when the hit is no louder than the room.
    const float rise = std::max(level - m_roomBefore, 1e-9f);
    auto filled = [this, rise](float loudness) {
        return std::min(std::max((loudness - m_roomBefore) / rise, 0.0f), 1.0f);
    };
    float frames = filled(m_riseBefore);
    for (const float* frame = m_onsetLevels; frame <= loudest; ++frame)
        frames += filled(*frame);
    const int last = static_cast<int>(loudest - m_onsetLevels);
    const float dt = last > 0 ? m_onsetTimes[last] - m_onsetTimes[last - 1] : GetPrevFrameTime();
    m_recordedTimes[m_currentRecording] = m_onsetTimes[last] - frames * dt + kOnsetToHit;
    m_toneLevel = level;
    m_onsetFrames = 0;
    g_FE->PlaySound(kSoundArrowDown);
    char blip[24];
    std::snprintf(blip, sizeof(blip), "Blip%dOn", m_currentRecording + 1);
    m_worldHelper.RunGlSceneScript(blip);
    if (m_currentRecording == kNumRecordings - 1)
    {
        StopRecording();
        AnalyseRecordings();
        return;
    }
    ++m_currentRecording;
    blipFilled = true;
    m_blipNumberDone = 0;
}

// After a tone of 0.2 in a room of 0.03, the larger of 0.05 and 0.06 counts: 0.06. The result
// never passes kHitLoudness.
float MicDelayAutoScreen::HitThreshold() const
{
    if (m_toneLevel <= 0.0f)
        return kHitLoudness;
    return std::min(kHitLoudness, std::max(kLevelShare * m_toneLevel, kRoomMargin * m_roomLevel));
}

float MicDelayAutoScreen::OnsetThreshold() const
{
    return std::min(HitThreshold(), std::max(kRoomMargin * m_roomLevel, kLeastOnset));
}

bool MicDelayAutoScreen::TimesLineUp(const float (&sorted)[kNumRecordings])
{
    return sorted[5] - sorted[2] <= kMostSpread;
}

// Drops the two fastest and the three slowest times, so a few stray hits do not move the result. A
// mean of 0.1855 s is cut to 185 ms and gives 75; 0.3005 s gives 190, returned as 150. A mean
// under the path's time gives 0.
int MicDelayAutoScreen::DelayOfTimes(float (&times)[kNumRecordings], int* unclamped)
{
    for (int pass = 0; pass < kNumRecordings; ++pass)
    {
        for (int i = 0; i + 1 < kNumRecordings; ++i)
        {
            if (times[i] > times[i + 1])
                std::swap(times[i], times[i + 1]);
        }
    }
    float sum = 0.0f;
    for (int i = 2; i <= 5; ++i)
        sum += times[i];
    const int delay = static_cast<int>(sum / 4.0f * 1000.0f) - kPathMilliseconds;
    if (unclamped != nullptr)
        *unclamped = delay;
    return std::min(std::max(delay, 0), kMostMilliseconds);
}

void MicDelayAutoScreen::AnalyseRecordings()
{
    int measured = 0;
    // Must come first: it sorts the times, and TimesLineUp and the log line below read them by
    // rank.
    const int delay = DelayOfTimes(m_recordedTimes, &measured);
    if (!TimesLineUp(m_recordedTimes))
    {
        vantoPrintf("MicDelayAuto: the hits do not line up with the tones (%.3f to %.3f s after them)\n",
                    m_recordedTimes[2], m_recordedTimes[5]);
        TransitionTo(kFailed, false);
        return;
    }
    if (measured > kMostMilliseconds)
    {
        // More than the judging can make up: keeping the most would pass for a measurement that worked.
        vantoPrintf("MicDelayAuto: measured %d ms, more than the %d ms the game can make up; nothing kept\n", measured,
                    kMostMilliseconds);
        // Told before the transition, because the failed page picks the number up in its OnEnter.
        MicDelayFailedScreen::TellTooLate(measured);
        TransitionTo(kFailed, false);
        return;
    }
    vantoPrintf("MicDelayAuto: measured %d ms, stored %d ms\n", measured, delay);
    // Changes the property only; the save is written when the player confirms on the success page.
    static_cast<SaveGamePropertyInt*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kMicrophoneDelay))
        ->m_value = delay;
    TransitionTo("MicrophoneDelaySuccess", false);
}

void MicDelayAutoScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    if (pad->IsPressed(vantoPad::Pad::kGo, 0) && m_menu.GetSelectedItemNum() == 0)
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kFailed, false);
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        TransitionTo(kFailed, false);
    }
}

void MicDelayAutoScreen::OnDeactive()
{
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
    TrilloGenericMenuScreen::OnDeactive();
}

void MicDelayAutoScreen::OnExit()
{
    // Cancel, B and nine unheard tones leave without StopRecording, so the microphone's playback
    // is shut down here as well.
    micHearOwnSound(0);
    Audio::ShutdownMicPlayback2();
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    g_FE->EnableMicRemovedScreen(false);
    g_FE->m_lastMenuScreen = this;
    g_FE->SetDrawBackground(true);
}
}
