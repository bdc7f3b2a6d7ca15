#pragma once

#include <cstdint>

// The badge area of one plate where page bonuses show up: a medal graded by bonus kind and by the
// singer's run of great bonuses, a rising and fading text badge per kind, and a burst when a bonus arrives.
// It consumes the per-player bonus flags the scoring raises and moves with its plate's scene.
class BonusDock
{
public:
    static constexpr int kBonusKinds = 4;
    static constexpr int kMedalTextures = 9;
    static constexpr int kMaxEvents = 10;

    struct BonusIndicator
    {
        uint32_t m_texture;
        float m_fadeOut; // the medal's alpha
    };

    struct BonusScore
    {
        int m_score;
        float m_fadeOut;
    };

    BonusDock();

    static void Preload();
    // The language folder of the text badges.
    static const char* LanguageFolder(int language);

    void Init(int index, float x, float y, float size);
    void Update(float dt);
    void Render();

    BonusIndicator m_bonusIndicators[kBonusKinds];
    float m_bonustTextAlpha[kBonusKinds];
    int m_currentBonusGrade[3];
    float m_currentBonusFades[3];
    BonusScore m_events[kMaxEvents];
    int m_bonusCursor;
    int m_lastStarLevel;
    float m_fadeSpeed;
    bool m_fadeOut;
    int m_playerIndex;
    float m_posX;
    float m_posY;
    float m_size;

    static uint32_t m_pageBonusTextures[kMedalTextures];
    static uint32_t m_pageBonusTexts[kBonusKinds];

private:
    void UpdatePosition();
};
