#pragma once

#include <string>

class Award;

// The banner that tells the player an award was just won. Wins are queued; each frame the queue
// moves onto the banner, which fades in and stays until a screen dismisses it. Main thread only.
class AwardMessageSystem
{
public:
    static const int kQueueSize = 64;
    static const int kMaxDisplayed = 64;
    static constexpr float kShowTime = 60.0f;
    static constexpr float kFadeRate = 10.0f; // alpha per second

    static void Create();
    // Start-up creates it once and it lives until the program restarts; tests take theirs down.
    static void Destroy();

    AwardMessageSystem();

    // Award ids past the database are refused with a log line.
    void AddAward(Award* award);
    void Push(Award* award);
    Award* Pop();
    int GetIndex(int offset) const { return (m_headIndex + offset) % kQueueSize; }

    void Update(float seconds);
    void Draw() const;
    // The save data is rebuilt: queued and shown awards no longer exist.
    void ForgetAwards();
    // Screens take the banner down when they are left; it fades out.
    void Dismiss() { m_displayTime = 0.0f; }

    int GetQueueDepth() const { return m_queueDepth; }
    int GetDisplayCount() const { return m_displayCount; }
    Award* GetDisplayedAward(int index) const { return m_displayAwards[index]; }
    float GetAlpha() const { return m_alpha; }
    // The banner's line in the current language.
    std::string BannerText() const;

    static AwardMessageSystem* ms_Awardstance;

private:
    void DeveloperControls();

    Award* m_awardQueue[kQueueSize];
    int m_headIndex;
    int m_queueDepth;
    Award* m_displayAwards[kMaxDisplayed];
    int m_displayCount;
    float m_displayTime;
    float m_alpha;
    bool m_enabled;
    unsigned int m_textures[3];
};
