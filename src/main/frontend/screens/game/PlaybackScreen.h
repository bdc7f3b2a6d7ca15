#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/game/PlaybackEffect.h"

#include <string>

class Video;

namespace Frontend
{
// The encore: the voices recorded during the song just sung, replayed by the front end's sample player over the
// song's video, through a voice effect the player can switch while listening. The voice and the video's sound run on
// clocks of their own, so each frame the voice's lag behind the video is measured and the voice moved when the last
// six measurements drift apart. It always returns to the score summary.
class PlaybackScreen : public TrilloGenericMenuScreen
{
public:
    enum Mode
    {
        Mode_LeadIn = 0,
        Mode_Playback = 1,
        Mode_Complete = 2
    };
    enum Item
    {
        kNoEffectItem,
        kEffect1Item,
        kEffect2Item,
        kEffect3Item,
        kCancelItem,
        kNumItems
    };
    static constexpr int kNumEffects = 4;
    static constexpr int kNumLagSamples = 6;
    // How far ahead of the video's time the voice is held. Consoles held it 0.095 s ahead for their microphones'
    // lag; here the recording keeps step with the video's sound (a capture stall moves it back in step) and both
    // leave through the one mixer, so the voice is held at the video's time.
    static constexpr float kVoiceLead = 0.0f;
    // A mean lag beyond this moves the voice.
    static constexpr float kLagTolerance = 0.02f;

    explicit PlaybackScreen(const std::string& name);
    ~PlaybackScreen() override;

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void PreDraw() override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void LoadAssets() override {}
    void UnloadAssets() override {}

    // Turns the attached effect off, then effect n on (none for n outside 0..3); its button shows as the chosen one.
    void ChangeEffect(int n);
    // The description of effect n under the buttons (empty for n outside 0..3).
    void ChangeEffectSting(int n);
    void StartPlayback();
    void LoadVideo(const std::string& name);
    void EndPlayback();
    void Resume();
    void DrawVid();
    // One frame's measurement of where the voice is (head) against where it should be (target): true when the
    // mean of the last six lags has drifted beyond the tolerance and the target lies inside the video, so the voice
    // must move there. A drift clears the measurements either way.
    bool MeasureVoiceLag(float target, float head);

    Mode m_mode = Mode_LeadIn;
    float m_gameFadeIn = 1.0f;
    float m_gameFadeOut = 1.0f;
    float m_fadeinTimer = 0.0f;
    float m_fadeoutTimer = 0.0f;
    bool m_isPlayingBack = false;
    bool m_audioPaused = false;
    Video* m_video = nullptr;
    float m_videoLength = -1.0f;
    float m_AudioOffsets[kNumLagSamples] = {};
    int m_offsetindex = 0;
    PlaybackEffect m_effects[kNumEffects];
    PlaybackEffect* m_currentEffect = nullptr;
    int m_currentEffectNum = 0;

private:
    void ClearLagSamples();
    // Why the replay ended, for the log; the video time it ended at.
    void EndPlaybackBecause(const char* reason);
};
}
