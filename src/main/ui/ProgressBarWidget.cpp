/*
 * Draws a progress bar as two side-by-side pieces of one texture, and a score as separated digits
 * in a box. The bar object owns its texture from construction to destruction, while the score
 * keeps no state besides its font hash.
 */
#include "main/ui/ProgressBarWidget.h"

#include <cstdio>

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DigitSeparator.h"

ProgressBarWidget::ProgressBarWidget(const char* barTextureTpl) : m_ProgressTexture(LoadTexture(barTextureTpl)) {}

ProgressBarWidget::~ProgressBarWidget() { DeleteTexture(m_ProgressTexture); }

void ProgressBarWidget::Render(float value, float x, float y, float width, float height) const
{
    const float v = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    const float filled = width * v;
    vantoGlSetTexture(m_ProgressTexture);
    // Texture coordinates advance with the width, so the picture is cut rather than squeezed. For
    // width 200 and value 0.25, the full half covers 50 units with u from 0 to 0.25, and the empty
    // half the other 150 from 0.25 to 1.
    vantoGlDrawNonRotatableSpriteTLUV(x, y, 0.0f, filled, height, 0.0f, 0.5f, v, 1.0f);
    vantoGlDrawNonRotatableSpriteTLUV(x + filled, y, 0.0f, width - filled, height, v, 0.0f, 1.0f, 0.5f);
}

void ScoreWidget::Render(float score, float x, float y, float width, float height)
{
    static const unsigned int kScoreFace = Crc32StringA("score font");
    char digits[32];
    // The cast drops the fraction, so 1234.9 prints as 1234 before the separators go in.
    std::snprintf(digits, sizeof(digits), "%s%d", "", static_cast<int>(score));
    CFont font(kScoreFace, 42);
    font.m_colour = 0xFFFFFFFFu;
    Print(font, kPrintCentreX | kPrintCentreY, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
          static_cast<int>(height), AddDigitalSeperator(digits).c_str());
}
