#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/game/data/GameInitData.h"

#include "libs/vantoMath/vantoMath.h"

#include <cstdint>
#include <string>

namespace Data
{
class Song;
}

namespace Frontend
{
// The last page before a song: the song, the singers with their avatars, a difficulty row per singer and a level
// meter per microphone over the song's video. "Go" sets the match up and launches the song on the game screen.
class SongSummaryMenuScreen : public TrilloGenericMenuScreen
{
public:
    static const int kNumProfiles = 8;

    explicit SongSummaryMenuScreen(const std::string& name);

    void Update(float dt) override;
    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override;
    void UnloadAssets() override;

    void StartGameNew();
    // True when a microphone the match needs is missing: the pad-removed screen then asks for it.
    bool AskForMissingMicrophones();
    void ExitBack();
    void ExitToPreviousScreen();
    static void MsgBoxCallbackMaybeExit(void* screen, int answer);
    Data::Song* GetSong() const;
    std::string GetSongPartFileName(int part) const;
    void AnimeshSetup();

    // One step of a meter's critically damped spring (angular frequency 40 per second) towards its target.
    static void StepMeter(float& level, float& velocity, float target, float dt);
    // Where a meter heads: the monitor's loudness, boosted, capped softly, or a trace when there is no microphone.
    static float MeterTarget(float loudness, float level, bool micConnected);

    int m_p1_diff = 1;
    int m_p2_diff = 1;
    int m_playerDifficulties[kNumProfiles];
    int m_p1ButtonGroupID = -1;
    int m_p2ButtonGroupID = -1;
    int m_navButtonGroupID = -1;
    float m_alpha = 0.0f;
    float m_fadeSpeed = 20.5f;
    bool m_fadeIn = false;
    bool m_justExitedMessageBox = false;
    uint32_t m_equaliserP1Texture = 0;
    uint32_t m_equaliserP2Texture = 0;
    vantoMath::vector3 m_p1EqPos;
    vantoMath::vector3 m_p2EqPos;
    float m_mic1Vol = 0.0f;
    float m_mic2Vol = 0.0f;
    float m_mic1VolState = 0.0f;
    float m_mic2VolState = 0.0f;
    float m_mic1VolTarget = 0.0f;
    float m_mic2VolTarget = 0.0f;

private:
    enum Items
    {
        kEasyP1,
        kNormalP1,
        kHardP1,
        kEasyP2,
        kNormalP2,
        kHardP2,
        kGo,
        kBack,
        kCancel,
        kNumItems
    };

    const GameInitData& Match() const;
    bool OneSingerLayout() const;
    // The chosen button of a difficulty row in the activated look, the other two deactivated.
    void ShowDifficulty(int firstItem, int chosen);
    void AskToQuit();
    void DrawMeter(uint32_t texture, const vantoMath::vector3& at, float level, bool oneSinger) const;
};
}
