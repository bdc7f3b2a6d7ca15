#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/gfx/Font/Font.h"

#include <string>
#include <vector>

namespace Frontend
{
// One block of the credits scroll, placed by its top-left corner in virtual screen units (y grows downwards).
class ICreditGroup
{
public:
    virtual ~ICreditGroup() = default;
    // Moves the group up by `speed` units a second (down when negative).
    virtual void Update(float dt, float speed) = 0;
    virtual void Render(float alpha) = 0;

    vantoMath::vector3 m_position;
    int m_type = 0;
    float m_height = 0.0f;
};

// A heading with the lines under it, each centred in a column 1075 units wide.
class CreditGroupHeadingText : public ICreditGroup
{
public:
    CreditGroupHeadingText();

    void Update(float dt, float speed) override;
    // Draws only while some of the group is inside the window the credits show in.
    void Render(float alpha) override;

    void SetHeading(const std::string& text);
    void AddTextDescription(const std::string& text);

    std::string m_heading = "NONE";
    std::vector<std::string> m_texts;
    CFont m_font;

private:
    // The font set up for the heading or for a line; answers the height the text takes, wrapped to the column.
    int UseFont(bool heading, const std::string& text);
};

// How opaque a credit text is at its y: fading in at the bottom of the window, fading out at the top.
int CreditTextAlpha(float y);
// (3 - 2x)x²: 0 at 0, 1 at 1, flat at both ends.
float CreditSmoothStep(float x);
}
