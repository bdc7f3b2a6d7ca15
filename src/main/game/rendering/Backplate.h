#pragma once

#include <cstdint>
#include <string>

namespace SongRenderer
{

enum BarState
{
    kError = -1,
    kOpen = 0,
    kIdle = 1,
    kClose = 2,
    kClosed = 3,
    kMaxStates = 4,
};

// One singer's plate: the frame around the note area, played in and out by animated-mesh scenes, with a
// flair ring whose pips show the flair level, a spark pool filling towards the next level and a light
// flashing on every beat. One-microphone duets swap the frame and ring to the page's singer. In family games
// and one-microphone duets it names the singer and the next one; the NTSC release fades that prompt in two
// pages ahead of a change and pulses it, faster and faster, one page ahead, in steps of time.
class Backplate
{
public:
    static constexpr int kNumFlairLevels = 10;

    Backplate();

    void Init(int index, const std::string& body, const std::string& end, const std::string& unused,
              const std::string& bpm, const std::string& sparkPool, const std::string& sparkGlow, float x, float y,
              float width, float height, float gap, float endW, float endH);
    void ReInit(float x, float y, float width, float height, float gap, float endW, float endH);
    void Update(float dt);
    void Render();
    void Close(bool immediately);
    void Clear();
    void ChangeBackplateAnimesh(int holder);
    void ChangeAnimeshesToFitSingleMicBackplate();

    BarState GetState() const { return m_eBarBackgroudState; }
    float GetBarWidth() const { return m_fBarWidth; }
    float GetBarHeight() const { return m_fBarHeight; }
    float GetBarXpos() const { return m_xpos; }
    float GetBarYpos() const { return m_ypos; }
    int GetLastMicHolder() const { return m_lastMicHolder; }
    std::string GetAnimeshName() const { return m_currentAnimeshName; }
    int GetFlairLevel() const { return m_oldFlareLevel; }
    float GetPoolLevel() const { return m_poolLevel; }
    float GetBeatFade() const { return m_bpmFade; }
    float GetNextSingerAlpha() const { return m_familyModeNextPlayerAlpha; }
    float GetCurrentSingerAlpha() const { return m_familyModeCurrentPlayerAlpha; }
    bool NextPageIsPlayedByAll() const { return m_nextPageIsPlayedByAll; }

private:
    int ScenePlateNumber() const;
    void UpdateBeatLight(float dt);
    void UpdatePoolIndicator();
    void UpdateFillScenes();
    void RenderPoolIndicator();
    void RenderBeatLight();
    void UpdateSingerPrompt(float dt);
    // The shared pulse of the other programs.
    void PulseNextSingerPrompt(int changeAhead);
    // The NTSC release's prompt: which of its operations this frame takes.
    void ChooseNextPlayerPrompt(float dt);
    bool FamilyChangeAhead(int pagesAhead) const;
    void UpdateNextPlayerPromptFade(float dt);
    void FadeInNextPlayerPrompt();
    void UpdateNextPlayerFlasher(float dt);
    void StopNextPlayerFlasher();
    // The NTSC release's one-microphone duet starts on the singers of the match and the second page's holder.
    void TakeDuetSingersFromMatch();
    void RenderSingerPrompt();
    void PrintSingerLine(float y, int size, float alpha, int label, int singer, bool all, float iconRise);
    std::string FillName(int k, int holder) const;
    std::string PipName(int level, int holder) const;
    bool SingleMicDuet() const;

    int m_lastRenderedFlairLevel;
    int m_oldFlareLevel;
    std::string m_currentFlairName;
    uint32_t m_PBBPMTex;
    uint32_t m_PBPoolTex;
    float m_bpmFade;
    float m_lastTime;
    float m_poolLevel;
    float m_poolLevelVel;
    int m_poolAnimeshLevel;
    int m_lastMicHolder;
    float m_familyModeNextPlayerAlpha;
    float m_familyModeNextPlayerAlphaTarget;
    float m_familyModeCurrentPlayerAlpha;
    float m_familyModeTextFadeSpeed;
    bool m_nextPageIsPlayedByAll;
    bool m_currentPageIsPlayedByAll;
    float m_familyModeIconSize;
    float m_nextPlayerPromptFadePhase;
    float m_nextPlayerPromptIntensity;
    float m_nextPlayerFlasherPhase;
    float m_nextPlayerFlasherSpeed;
    int m_playerIndex;
    float m_xpos;
    float m_ypos;
    float m_gap;
    float m_barEndW;
    float m_barEndH;
    std::string m_currentAnimeshName;
    float m_fBarWidth;
    float m_fBarHeight;
    BarState m_eBarBackgroudState;
};

} // namespace SongRenderer
