/*
 * Draws a three-part logo whose opacity and size both follow one spring level. Init and Deinit
 * only move the spring's target to 1 or 0; Draw advances the spring and then renders, so it has to
 * keep being called after Deinit for the logo to fade away. Textures are loaded once, in the
 * constructor, for the language set at that moment.
 */
#include "main/frontend/components/TrilloLogo.h"

#include "base/Edition.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Trillo.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace
{
const float kSpringOmega = 10.0f;
const float kSpringStep = 1.0f / 60.0f;
const float kPartSize = 128.0f;
const float kTop = 164.0f;

// Only the European program has logos of its own for some languages.
const char* LanguageSuffix()
{
    if (&CurrentEdition() != &kEuropeEdition)
        return "";
    switch (Language::GetLanguage())
    {
    case LANGUAGE_FRENCH:
        return "_FR";
    case LANGUAGE_GERMAN:
        return "_GR";
    case LANGUAGE_SPANISH:
        return "_SP";
    default:
        return "";
    }
}
}

std::string TrilloLogo::PartPath(int part)
{
    // Part numbers start at 1: part 2 in German on the European program gives logo2_GR.tex.
    char path[128];
    std::snprintf(path, sizeof(path), "frontend/common/textures/Logo/logo%d%s.tex", part, LanguageSuffix());
    return path;
}

TrilloLogo::TrilloLogo()
{
    for (int i = 0; i < kNumParts; ++i)
        m_logoTex[i] = LoadTexture(PartPath(i + 1));
}

TrilloLogo::~TrilloLogo()
{
    for (uint32_t texture : m_logoTex)
        DeleteTexture(texture);
}

void TrilloLogo::Init()
{
    m_logoLevelTarget = 1.0f;
    m_logoLevelVel = 0.0f;
}

void TrilloLogo::Draw()
{
    DampedSpringStep(m_logoLevel, m_logoLevelVel, m_logoLevelTarget, kSpringOmega, kSpringStep);
    // A tiny or negative level becomes exactly zero, so the test below can skip drawing.
    if (m_logoLevel < 0.001f)
        m_logoLevel = 0.0f;
    if (m_logoLevel == 0.0f)
        return;
    vantoGlColor4f(1.0f, 1.0f, 1.0f, m_logoLevel);
    vantoSetBlendmode(1);
    const float out = 1.0f - m_logoLevel;
    // Level 0 gives 0.86; the sum passes 1.03 near level 0.61 and reaches 1.06 at level 1, which
    // the fold below turns into 1.00.
    float scale = 0.86f + 0.2f * (1.0f - out * out);
    // Past full size it swings back: a small overshoot and settle.
    if (scale > 1.03f)
        scale = 2.06f - scale;
    const float size = kPartSize * scale;
    // Front ends made by tests before any settings exist get the 16:9 place.
    const bool wide = !host::SettingsStarted() || IsWidescreenDisplay();
    const float x0 = wide ? 105.0f : 305.0f;
    for (int i = 0; i < kNumParts; ++i)
    {
        vantoGlSetTexture(m_logoTex[i]);
        // The first part keeps its centre at x0 + 64 while the others spread from it as the size
        // changes.
        vantoGlDrawNonRotatableSpriteTL(x0 + 64.0f + static_cast<float>(i) * size - size / 2.0f, kTop - size / 2.0f,
                                        0.0f, size, size);
    }
}
