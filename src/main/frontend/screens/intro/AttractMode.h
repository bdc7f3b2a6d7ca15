#pragma once

#include "main/frontend/components/TrilloLogo.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace Frontend
{
// The idle show: shuffled song videos under the product logo, a new one every 30 s, back to the title on a press or
// after 90 s.
class AttractMode : public TrilloGenericMenuScreen
{
public:
    static constexpr float TS_ATTRACT_MAX_LENGTH = 90.0f;
    static constexpr float TS_SHUFFLE_DELAY = 30.0f;

    explicit AttractMode(const std::string& name);
    ~AttractMode() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void SetAnimeshTransitionTimes() override;
    void LoadAssets() override {}
    void UnloadAssets() override {}

    TrilloLogo m_watermark;
    float m_localTime = 0.0f;
    float m_shuffleTime = 0.0f;
};
}
