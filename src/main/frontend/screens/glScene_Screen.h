#pragma once

#include "main/frontend/Screen.h"
#include "main/frontend/screens/ScreenAdjuster.h"
#include "main/frontend/screens/ScreenWorldHelper.h"

#include <string>

namespace Frontend
{
// A page drawn by a scene world, with the animated meshes that play as it comes on, sits and goes off, named after
// the screen. Its enter scripts start near the end of the on-transition; the world's OnEnter and OnExit commands hold
// the transitions until they have run.
class glScene_Screen : public Screen
{
public:
    enum AnimeshKind
    {
        kInLeft,
        kInRight,
        kLayout,
        kOutRight,
        kOutLeft,
        kNumAnimeshKinds
    };

    explicit glScene_Screen(const std::string& name, const std::string& scriptName = std::string());
    ~glScene_Screen() override;

    void Update(float elapsed) override;
    void Draw() override;
    void PostEffectDraw() override {}
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void SetAnimeshTransitionTimes() override;
    void AnimeshIn(bool EnteringFromLeft) override;
    void EndAnimeshIn(bool EnteringFromLeft) override;
    void AnimeshOut(bool ExitingToLeft) override;

    virtual void SetScreenName(const std::string& screenname);
    virtual void PlayAnimeshStick(const char* animeshName);
    virtual void PlayAnimeshEnd(const char* animeshName);
    virtual void StopAnimesh(const char* animeshName);

    void SetAnimeshName(int animeshType, const char* animeshname);
    // The five scenes of a set named like a screen's ("animesh/frontend/<set>/<set>_inLeft.ams" ...).
    void SetAnimeshSet(const std::string& setName);
    const char* GetAnimeshName(int animeshType) const { return m_AnimeshNames[animeshType]; }
    void CheckTrilloHomeButton();
    static void QuitMsgBoxCallback(void* pParam, int result);
    // Where button 1 leads: the title screen with its main menu.
    void LeaveForMainMenu();

    char m_AnimeshNames[kNumAnimeshKinds][256];
    ScreenWorldHelper m_worldHelper;
    ScreenAdjuster m_screenAdjuster;
    float m_globalMenuElementFade = 0.0f;

private:
    // Advances the transition clock; finished once it has reached its end and the world's `command` has stopped.
    bool TransitionFinished(float elapsed, float transitionTime, int direction, const char* command);
};
}
