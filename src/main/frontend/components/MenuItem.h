#pragma once

#include "libs/vantoMath/vantoMath.h"

#include <string>

class TrilFXAnimeshScene;

namespace glScene
{
class Node;
}

namespace Frontend
{
// One entry of a menu: where it sits, its neighbours per direction (0 up, 1 right, 2 down, 3 left) and whether it
// is enabled and focused. Arrow buttons name the control whose value they change.
class MenuItem
{
public:
    static const int kNumDirections = 4;

    MenuItem() = default;
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual void Update(float) {}
    virtual void Render() const {}
    virtual void SetPos(float x, float y);
    virtual void SetSize(float w, float h);
    virtual void SetScale(float x, float y);
    virtual void Focus() { m_focus = true; }
    virtual void Defocus() { m_focus = false; }
    virtual void Enable() { m_enabled = true; }
    virtual void Disable() { m_enabled = false; }

    // Negative values leave their neighbour as it was.
    void SetNeighborButtons(int up, int right, int down, int left);
    int GetNeighborButton(int direction) const;
    void SetArrowButton(int controlItem) { m_controlButtonId = controlItem; }
    bool IsArrowButton() const { return m_controlButtonId >= 0; }
    int GetArrowControl() const { return m_controlButtonId; }
    void SetControlerBetweenArrowButton(int item) { m_ControlerBetweenButtonId = item; }
    void SetInfoLayerName(const std::string& name) { m_infoLayerName = name; }
    bool IsEnabled() const { return m_enabled; }
    bool IsFocused() const { return m_focus; }
    // Moves and sizes the item to its layer of the screen's layout mesh; no layer name or no such layer: unchanged.
    void SetPositionItemsBasedOnAnimeshLayer(TrilFXAnimeshScene* scene);

    float m_pos_x = 0.0f, m_pos_y = 0.0f;
    float m_width = 100.0f, m_height = 50.0f;
    float m_scale_x = 1.0f, m_scale_y = 1.0f;
    int m_controlButtonId = -1;
    int m_ControlerBetweenButtonId = -1;
    bool m_focus = false;
    bool m_enabled = true;
    int m_subButton = -1;
    std::string m_infoLayerName;
    int m_neighborButtons[kNumDirections] = {-1, -1, -1, -1};
};

// An item drawn by a node of the screen's scene world. Its looks change through scene scripts named after it
// (Hover_Back, Click_Back, ...), which the owning screen runs.
class glSceneButtonMenuItem : public MenuItem
{
public:
    enum ScriptIndex
    {
        kEnableScript,
        kDisableScript,
        kHoverScript,
        kUnhoverScript,
        kClickScript,
        kActivateScript,
        kDeactivateScript,
        kHoverActivatedScript,
        kUnhoverActivatedScript,
        kNumScripts
    };

    // Moves the bound node, keeping its depth; the item's own position fields stay.
    void SetPos(float x, float y) override;
    void SetSize(float w, float h) override;

    void SetName(const char* name);
    std::string GetScript(int index) const;
    // The node's box flattened to z = 0 and scaled about its centre.
    void CalculateButtonExtents(const glScene::Node& node, float scaleX, float scaleY);
    bool IsInside(const vantoMath::vector3& p) const { return m_hitBox.Contains(p); }

    bool m_enabledColouring = false;
    int m_subMenuNumber = 0;
    vantoMath::AABBox m_hitBox{0, 0, 0, 0, 0, 0};
    glScene::Node* m_node = nullptr;
    glScene::Node* m_textNode = nullptr;
    std::string m_scripts[kNumScripts];
};
}
