/*
 * Shows the page bonuses of one plate. Preload fills the static textures that all docks share, and
 * Init resets a single dock. Each Update places the dock from its plate's scene, fades what is
 * showing, then takes the bonus flags out of the game data and puts their medals and texts back to
 * full alpha. Render draws at most one medal plus the texts. It also sets m_fadeOut, which tells
 * the next Update whether medals may fade, so the two depend on each other from frame to frame.
 */
#include "main/game/rendering/BonusDock.h"

#include <cstdio>

#include "base/Edition.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/game/rendering/SongViewScenes.h"
#include "main/io/FileHelpers.h"
#include "main/utils/Language.h"

uint32_t BonusDock::m_pageBonusTextures[kMedalTextures] = {};
uint32_t BonusDock::m_pageBonusTexts[kBonusKinds] = {};

namespace
{
// The order matters: three grades (nice, good, great) for each streak level, because Render picks
// level * 3 + grade. The last entry also serves as the awesome medal.
const char* const kMedalNames[BonusDock::kMedalTextures] = {"NiceR.tex",   "GoodB.tex",   "GreatY.tex",
                                                            "NiceYR.tex",  "GoodYB.tex",  "GreatYY.tex",
                                                            "NiceYYR.tex", "GoodYYB.tex", "GreatYYY.tex"};
const char* const kTextNames[BonusDock::kBonusKinds] = {"bonus_nice.tex", "bonus_good.tex", "bonus_great.tex",
                                                        "bonus_awesome.tex"};
const float kFadeSpeeds[BonusDock::kBonusKinds] = {1.0f, 0.9f, 0.8f, 0.7f};
const char* const kBursts[BonusDock::kBonusKinds] = {"fx/bonus/Bonus1.vfx", "fx/bonus/Bonus2.vfx",
                                                     "fx/bonus/Bonus3.vfx", "fx/bonus/BonusAccuracy.vfx"};
const char* const kPlateTwoBursts[BonusDock::kBonusKinds] = {"fx/bonus/Bonus21.vfx", "fx/bonus/Bonus22.vfx",
                                                             "fx/bonus/Bonus23.vfx", "fx/bonus/BonusAccuracy2.vfx"};
const int kAwesome = 3;
const int kGreat = 2;

float FadeDown(float value, float by) { return value - by > 0.0f ? value - by : 0.0f; }
} // namespace

BonusDock::BonusDock()
    : m_bonusIndicators(), m_bonustTextAlpha(), m_currentBonusGrade(), m_currentBonusFades(), m_events(),
      m_bonusCursor(0), m_lastStarLevel(0), m_fadeSpeed(1.0f), m_fadeOut(false), m_playerIndex(0), m_posX(0.0f),
      m_posY(0.0f), m_size(0.0f)
{
}

const char* BonusDock::LanguageFolder(int language)
{
    switch (language)
    {
    case LANGUAGE_FRENCH:
        return "French";
    case LANGUAGE_SPANISH:
        return "Spanish";
    case LANGUAGE_DUTCH:
        return "Dutch";
    case LANGUAGE_GERMAN:
        return "German";
    case LANGUAGE_ITALIAN:
        return "Italian";
    case LANGUAGE_DANISH:
        return "Danish";
    case LANGUAGE_NORWEGIAN:
        return "Norway";
    case LANGUAGE_SWEDISH:
        return "Swedish";
    default:
        // English, and the languages that have no badges of their own.
        return "UK";
    }
}

void BonusDock::Preload()
{
    for (int i = 0; i < kMedalTextures; ++i)
        m_pageBonusTextures[i] = LoadTexture(std::string("frontend/common/textures/bonus/") + kMedalNames[i]);
    // The language is read here and nowhere else, so the text badges keep it until Preload runs
    // again.
    char folder[128];
    std::snprintf(folder, sizeof(folder), "frontend/common/textures/bonus/Languages/%s/",
                  LanguageFolder(Language::GetLanguage()));
    for (int k = 0; k < kBonusKinds; ++k)
    {
        char name[192];
        std::snprintf(name, sizeof(name), "%s%s", folder, kTextNames[k]);
        m_pageBonusTexts[k] = LoadTexture(name);
    }
}

void BonusDock::Init(int index, float x, float y, float size)
{
    m_fadeOut = false;
    for (int k = 0; k < kBonusKinds; ++k)
    {
        m_bonusIndicators[k].m_fadeOut = 0.0f;
        m_bonustTextAlpha[k] = 0.0f;
    }
    for (BonusScore& event : m_events)
        event = BonusScore{0, 0.0f};
    m_bonusCursor = 0;
    m_fadeSpeed = 1.0f;
    m_playerIndex = index;
    m_posX = x;
    m_posY = y;
    m_size = size;
    m_lastStarLevel = 0;
}

// Looks up the dock's layer by plate number: the second singer, index 1, reads layer BonusDock_P2
// from bp2_in.ams. Running every Update, it overrides the position given to Init.
void BonusDock::UpdatePosition()
{
    const MainGameData& game = g_pDataStore->maingame;
    const bool singleMic = game.m_duetMode == DuetMode_SingleMicrophone;
    int plate = singleMic ? 1 : m_playerIndex + 1;
    char scene[64];
    char layer[32];
    if (CurrentEdition().laterCodeState)
    {
        // The later code state docks a shared plate where its first singer's frame is.
        if (singleMic)
            plate = game.m_firstPlayerToSing == 2 ? 3 : (game.m_firstPlayerToSing == 1 ? 2 : 1);
        std::snprintf(scene, sizeof(scene), "animesh/HUD/bp%d_in.ams", plate);
        if (singleMic && game.m_firstPlayerToSing == 1)
            std::snprintf(scene, sizeof(scene), "%s", "animesh/HUD/bp2_in2.ams");
        // An academy scene replaces the file name only; the layer is still looked up by the plate
        // number chosen above.
        if (game.m_academyMode != AcademyMode_Off)
            std::snprintf(scene, sizeof(scene), "animesh/HUD/bp1_%i.ams", static_cast<int>(game.m_academyMode));
    }
    else
    {
        std::snprintf(scene, sizeof(scene), "animesh/HUD/bp%d_in.ams", plate);
    }
    std::snprintf(layer, sizeof(layer), "BonusDock_P%i", plate);
    float c[8];
    if (songviewscenes::FindSceneLayer(scene, layer, c))
    {
        // Entries 4 and 5 give the left and top, entry 6 the right edge: a layer from x 100 to 164
        // makes a dock 64 wide. Medals are drawn square, so no height is read.
        m_posX = c[4];
        m_posY = c[5];
        m_size = c[6] - c[4];
    }
    else
    {
        // Without its plate's scene the dock sits at the origin, as the release build does.
        m_posX = 0.0f;
        // m_size is left alone and keeps the last width found, or the one from Init.
        m_posY = 0.0f;
    }
}

void BonusDock::Update(float dt)
{
    UpdatePosition();
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
    const bool hidden = mode == GameInitData::kSingle_OnYourOwn || mode == GameInitData::kVersus_OnYourOwn;
    // The third dock (the shared plate of a one-microphone duet) has no singer of its own and no flags to read.
    const bool hasFlags = m_playerIndex >= 0 && m_playerIndex < static_cast<int>(MainGameData::kMaxPlayers);
    for (int k = 0; k < kBonusKinds; ++k)
    {
        BonusIndicator& medal = m_bonusIndicators[k];
        // Fading comes before the flag is read, so a bonus arriving this frame starts at full
        // alpha. Texts fade on every Update, medals only when the last Render asked for it.
        if (m_fadeOut)
            medal.m_fadeOut = FadeDown(medal.m_fadeOut, dt * m_fadeSpeed);
        m_bonustTextAlpha[k] = FadeDown(m_bonustTextAlpha[k], dt * m_fadeSpeed);
        if (!hasFlags)
            continue;
        bool& awarded = game.m_bonusAwarded[m_playerIndex][k];
        if (awarded)
        {
            // A nice, good or awesome bonus bursts only if its old medal has faded out. Great is
            // let through regardless, because its medal can stay at full alpha and would block
            // every later burst. The speed set here is shared by all medals and texts of the dock.
            if (medal.m_fadeOut <= 0.0f || k == kGreat)
            {
                m_fadeSpeed = kFadeSpeeds[k];
                if (game.m_renderBonusDock && !hidden)
                    songviewscenes::CreateParticleEffect(m_playerIndex == 1 ? kPlateTwoBursts[k] : kBursts[k],
                                                         m_posX + 0.5f * m_size, m_posY + 0.5f * m_size, 0.0f);
            }
            medal.m_fadeOut = 1.0f;
            m_bonustTextAlpha[k] = 1.0f;
        }
        // Cleared even when no burst was shown, so each flag counts once.
        awarded = false;
    }
}

void BonusDock::Render()
{
    const MainGameData& game = g_pDataStore->maingame;
    if (!game.m_backplateSettled)
        return;
    const int savedBlend = vantoGetBlendmode();
    vantoSetBlendmode(2);
    vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    m_fadeOut = false;

    const float awesome = m_bonusIndicators[kAwesome].m_fadeOut;
    if (awesome > 0.0f)
    {
        vantoGlColor4f(awesome, awesome, awesome, awesome);
        vantoGlSetTexture(m_pageBonusTextures[8]);
        vantoGlDrawNonRotatableSpriteTL(m_posX, m_posY, 0.0f, m_size, m_size);
        m_fadeOut = true;
    }
    else
    {
        // Only dock 1 reads the second singer's streak; the shared third dock falls back to the
        // first singer's.
        const int singer = m_playerIndex == 1 ? 1 : 0;
        const int streak = game.m_greatsGotOnBonusEvent[singer];
        float alpha = 0.0f;
        int grade = 0;
        int level = streak;
        // With the bonus missed, the great medal fades out at the level it last had, so its
        // picture doesn't change if the streak does.
        if (game.m_didntGetBonus)
        {
            alpha = m_bonusIndicators[2].m_fadeOut;
            grade = 2;
            level = m_lastStarLevel;
            m_fadeOut = true;
        }
        else if (m_bonusIndicators[0].m_fadeOut > 0.0f)
        {
            alpha = m_bonusIndicators[0].m_fadeOut;
            m_fadeOut = true;
        }
        else if (m_bonusIndicators[1].m_fadeOut > 0.0f)
        {
            alpha = m_bonusIndicators[1].m_fadeOut;
            grade = 1;
            m_fadeOut = true;
        }
        else if (m_bonusIndicators[2].m_fadeOut > 0.0f)
        {
            // A great medal stays until the next one comes along.
            alpha = m_bonusIndicators[2].m_fadeOut;
            // m_fadeOut stays false here, which is what keeps Update from fading the great medal.
            grade = 2;
        }
        m_lastStarLevel = level;
        // A streak of 2 with a good bonus gives 2 * 3 + 1 = 7, GoodYYB.tex. Indexes past the table
        // draw nothing.
        const int texture = level * 3 + grade;
        if (alpha > 0.0f && texture >= 0 && texture < kMedalTextures)
        {
            // Eases the fade so the medal stays bright for longer: an alpha of 0.5 is drawn at
            // 0.75.
            const float a = 1.0f - (1.0f - alpha) * (1.0f - alpha);
            vantoGlColor4f(a, a, a, a);
            vantoGlSetTexture(m_pageBonusTextures[texture]);
            vantoGlDrawNonRotatableSpriteTL(m_posX, m_posY, 0.0f, m_size, m_size);
        }
    }

    // Drawn from the highest kind down, so the nice text ends up on top where texts overlap.
    for (int k = kBonusKinds - 1; k >= 0; --k)
    {
        const float a = m_bonustTextAlpha[k];
        if (a <= 0.0f)
            continue;
        // At full alpha each text sits 40 above the dock's top. As it fades it climbs to 90 for
        // kind 0 and up to 120 for kind 3, which spreads texts that started together.
        const float rise = (90.0f + 10.0f * k) - (50.0f + 10.0f * k) * a * a;
        vantoGlColor4f(a, a, a, a);
        vantoGlSetTexture(m_pageBonusTexts[k]);
        vantoGlDrawNonRotatableSpriteC(m_posX + 64.0f, m_posY - rise, 0.0f, 256.0f, 128.0f);
    }
    vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    vantoSetBlendmode(savedBlend);
}
