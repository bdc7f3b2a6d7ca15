#pragma once

#include "main/frontend/components/TrilloGenericMenu.h"
#include "main/frontend/screens/glScene_Screen.h"

#include <string>
#include <vector>

namespace Frontend
{
// The base of the menu screens: a scene screen with one button menu over its world. Selection changes, clicks,
// enabling and group focus become the items' scene scripts (Hover_X, Click_X, ...); items and some nodes are placed
// from the layers of the screen's layout mesh; a text alpha fades in and out with the screen.
class TrilloGenericMenuScreen : public glScene_Screen
{
public:
    enum buttonAction
    {
        kButtonEnable = 0,
        kButtonDisable = 1,
        kButtonHover = 2,
        kButtonUnhover = 3,
        kButtonClick = 4,
        kButtonActivate = 5,
        kButtonDeactivate = 6,
        kButtonHoverActivated = 7,
        kButtonUnhoverActivated = 8,
        kNumButtonActions = 9
    };

    explicit TrilloGenericMenuScreen(const std::string& name, const std::string& scriptName = std::string());
    ~TrilloGenericMenuScreen() override = default;

    void Update(float elapsed) override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    void ButtonAction(buttonAction action, int item);
    void ButtonActivate(int item);
    void CheckActiveInGroup(int group);
    void DisableItem(int item);
    void EnableItem(int item);
    void PlaySelectSound() { m_menu.PlaySelectSound(); }
    // Stops the page's running scene scripts before leaving, so none finishes on the way out.
    void TransitionTo(const std::string& screen, bool left);
    void linkTextNodeToAnimeshLayer(const std::string& node, const std::string& layer);
    void linkImageNodeToAnimeshLayer(const std::string& node, const std::string& layer);
    void PositionItemsBasedOnAnimeshLayer();
    // Spawns the particle effect at the middle of a layer of the screen's layout; nothing without the layer.
    void PlayEffectAtCenterOfAnimeshLayer(const std::string& layer, const std::string& effect);

    TrilloGenericMenu m_menu;
    std::vector<std::string> m_textLayerList;
    std::vector<std::string> m_textNodeList;
    std::vector<std::string> m_imageLayerList;
    std::vector<std::string> m_imageNodeList;
    float m_textAlpha = 0.0f;
    float m_targetAlpha = 0.0f;
    float m_textAlphaState = 0.0f;
    int m_defaultSelectedButton = 0;

private:
    void RestartScript(const std::string& script);
    void StopScriptIfRunning(const std::string& script);
    // Whether `item` is an arrow button of the control `control`.
    bool IsArrowOf(int item, int control) const;
    // `action` on the arrow buttons of `control`: all of them but `except`, or only the enabled ones.
    void ActOnArrowsOf(int control, buttonAction action, bool enabledOnly, int except = -1);
};
}
