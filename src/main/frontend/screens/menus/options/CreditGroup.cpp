/*
 * Lays out, scrolls and fades one block of credits. Adding a heading or line measures its wrapped
 * text and grows the block's height, which Render uses to skip blocks outside the window. Render
 * then measures each text again as it walks down, taking opacity from the text's own y, so one
 * block can be part faded and part opaque. All texts share one font object, set up afresh before
 * each is measured or printed.
 */
#include "main/frontend/screens/menus/options/CreditGroup.h"

#include "base/Edition.h"

#include <cmath>

namespace Frontend
{
namespace
{
const unsigned int kDefaultFace = 0xE35E00DF; // "default"
const int kHeadingSize = 36;
const int kLineSize = 46;
// The release program keeps the headings on one face whatever the display scale.
const int kHeadingFaceSize = 50;
const float kColumnLeft = 316.0f;
const int kColumnWidth = 1075;
const float kBoxHeight = 500.0f;
const float kGap = 10.0f;
// The window the credits show in: texts fade in over the bottom band and out over the top one.
const float kWindowTop = 120.0f;
const float kTopFadeEnd = 220.0f;
const float kBottomFadeStart = 650.0f;
const float kWindowBottom = 750.0f;
const float kPi = 3.14159265f;

bool MeasuresUnsnapped() { return CurrentEdition().laterCodeState; }
}

float CreditSmoothStep(float x) { return (3.0f - 2.0f * x) * x * x; }

int CreditTextAlpha(float y)
{
    // The bands' inner edges belong to the opaque middle, so no line blinks out as it crosses them.
    if (y >= kTopFadeEnd && y <= kBottomFadeStart)
        return 255;
    // The cosine runs from pi at y 220 to two pi at y 120, so alpha falls from 255 to 0; y 170
    // gives 127.
    if (y > kWindowTop && y < kTopFadeEnd)
        return static_cast<int>(std::floor(255.0f * (1.0f - std::cos(kPi * (320.0f - y) / 100.0f)) / 2.0f));
    if (y > kBottomFadeStart && y < kWindowBottom)
        return static_cast<int>(std::floor(255.0f * CreditSmoothStep((kWindowBottom - y) / 100.0f)));
    return 0;
}

CreditGroupHeadingText::CreditGroupHeadingText() : m_font(kDefaultFace, kHeadingSize) { m_type = 0; }

void CreditGroupHeadingText::Update(float dt, float speed) { m_position.SetY(m_position.GetY() - speed * dt); }

int CreditGroupHeadingText::UseFont(bool heading, const std::string& text)
{
    // The font keeps these settings after returning, and Render relies on that to print at the
    // size just measured.
    m_font.m_size = heading ? kHeadingSize : kLineSize;
    m_font.m_forcedFaceSize = heading && MeasuresUnsnapped() ? kHeadingFaceSize : -1;
    int width = 0;
    int height = 0;
    if (MeasuresUnsnapped())
        m_font.StringSizeNoSnap(text.c_str(), width, height, kColumnWidth);
    else
        m_font.StringSize(text.c_str(), width, height, kColumnWidth);
    return height;
}

void CreditGroupHeadingText::SetHeading(const std::string& text)
{
    m_heading = text;
    // Assigns the height where AddTextDescription adds to it, so the heading must be set before
    // any lines.
    m_height = kGap + static_cast<float>(UseFont(true, text));
}

void CreditGroupHeadingText::AddTextDescription(const std::string& text)
{
    m_texts.push_back(text);
    m_height += kGap + static_cast<float>(UseFont(false, text));
}

void CreditGroupHeadingText::Render(float alpha)
{
    const float top = m_position.GetY();
    if (!(top < kWindowBottom && top + m_height > kWindowTop))
        return;
    float y = top;
    const auto print = [&](bool heading, const std::string& text) {
        const int height = UseFont(heading, text);
        const float opacity = static_cast<float>(CreditTextAlpha(y)) * alpha;
        m_font.m_colour = 0xFFFFFF00u | static_cast<unsigned int>(opacity);
        // A text too faint to show is not printed, but y still advances below so the following
        // texts keep their places.
        if (opacity >= 1.0f)
            PrintNoSnap(m_font, kPrintCentreX, kColumnLeft, y, static_cast<float>(kColumnWidth), kBoxHeight,
                        text.c_str());
        y += kGap + static_cast<float>(height);
    };
    print(true, m_heading);
    for (const std::string& text : m_texts)
        print(false, text);
}
}
