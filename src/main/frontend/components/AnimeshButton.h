#pragma once

#include "libs/vantoMath/vantoMath.h"

class TrilFXAnimeshScene;

namespace Frontend
{
// A button of the top-level menu: animated-mesh scenes bring it in, send it out (with a flash when it was the one
// clicked) and swell or shrink it with the highlight; its label fades in with the highlight. The owner sets the two
// targets and asks it for pointer hits.
class AnimeshButton
{
public:
    AnimeshButton(float x, float y, const char* rootFormat, int textureIndex, int stringID);
    AnimeshButton(const AnimeshButton&) = delete;
    AnimeshButton& operator=(const AnimeshButton&) = delete;

    // Root and file of one of the button's scenes; the buffer is shared and valid until the next call.
    const char* buttonScene(const char* sceneFile) const;
    void Init();
    void Update(float dt);
    void Render();
    bool GetCollision(const vantoMath::vector3& p);
    void SetToolTip() {}

    int m_activationState = 0;
    int m_activationStateTarget = 0;
    int m_highlightState = 0;
    int m_highlightStateTarget = 0;
    bool m_collided = false;
    TrilFXAnimeshScene* m_activationScenes[2] = {};
    TrilFXAnimeshScene* m_highlightScenes[2] = {};
    int m_currentHighlightScene = -1;
    float m_HighlightSceneLengthRatio[2] = {10.0f, 10.0f};
    float m_normalisedHighlightSlider = 0.0f;
    float m_xOffset;
    float m_yOffset;
    vantoMath::vector3 m_buttonOrigin{0.0f, 960.0f, 0.0f};
    int m_textureIndex;
    int m_stringID;
    char m_buttonRoot[256];

private:
    void ChangeActivation();
    void ShowHighlight();
};
}
