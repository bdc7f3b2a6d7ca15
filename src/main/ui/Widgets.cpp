/*
 * Draws a textured progress bar and a centred score. The bar loads its texture when built and
 * deletes it when destroyed, and each Render splits the width at the clamped value between the
 * full and empty halves of that texture.
 */
#include "main/ui/Widgets.h"

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DigitSeparator.h"

#include <algorithm>
#include <cstdio>

namespace
{
const int kScoreSize = 42;
const unsigned int kWhite = 0xFFFFFFFFu;
}

ProgressBarWidget::ProgressBarWidget(const std::string& barTextureTpl) : m_ProgressTexture(LoadTexture(barTextureTpl))
{
}

ProgressBarWidget::~ProgressBarWidget() { DeleteTexture(m_ProgressTexture); }

void ProgressBarWidget::Render(float value, float x, float y, float width, float height) const
{
    // Clamping keeps both widths from going negative and the texture coordinates within the
    // picture.
    const float v = std::min(std::max(value, 0.0f), 1.0f);
    const float filled = width * v;
    vantoGlSetTexture(m_ProgressTexture);
    // The two pieces meet at x + filled and share the coordinate v there, so the picture runs on
    // without a jump: at value 0.5 and width 300 both meet 150 units in, at u 0.5.
    vantoGlDrawNonRotatableSpriteTLUV(x, y, 0.0f, filled, height, 0.0f, 0.5f, v, 1.0f);
    vantoGlDrawNonRotatableSpriteTLUV(x + filled, y, 0.0f, width - filled, height, v, 0.0f, 1.0f, 0.5f);
}

void ScoreWidget::Render(float score, float x, float y, float width, float height)
{
    char digits[32];
    std::snprintf(digits, sizeof(digits), "%s%d", "", static_cast<int>(score));
    const std::string text = AddDigitalSeperator(digits);
    // Hashed once, on the first call, and kept for later ones.
    static const unsigned int kScoreFace = Crc32StringA("score font");
    CFont font(kScoreFace, kScoreSize);
    font.m_colour = kWhite;
    Print(font, kPrintCentreX | kPrintCentreY, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
          static_cast<int>(height), text.c_str());
}
