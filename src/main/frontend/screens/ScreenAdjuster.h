#pragma once

namespace glScene
{
class Sprite;
class Text;
class World;
}

namespace Frontend
{
// Developer tool of the debug program: Start+Select toggles it; the cross pad then nudges or resizes the focused
// sprite of the page, the shoulder buttons step the focus, Two switches between moving and sizing.
class ScreenAdjuster
{
public:
    void OnEnter(glScene::World* world);
    void Detach();
    void UpdateInput();

    glScene::Text* m_text = nullptr;
    glScene::World* m_world = nullptr;
    glScene::Sprite* m_focus = nullptr;
    bool m_scaleMode = true;
    bool m_active = false;
};
}
