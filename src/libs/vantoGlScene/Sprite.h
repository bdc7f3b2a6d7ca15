#pragma once

#include "libs/vantoGlScene/Node.h"

namespace glScene
{
class Texture;

// A textured rectangle. Scaling keeps it centred on where it sits at scale 1.
class Sprite : public Node
{
public:
    enum PosMode
    {
        TL = 0, // the position is the top-left corner
        C = 1,  // the position is the centre
    };

    using Node::Node;

    void Render() override;
    void SetGlobalFade(float value) override { m_globalFade = value; }
    void SetSize(const vantoMath::vector3& size) override { m_size = size; }
    // The box of the picture as drawn, in either position mode.
    void GetAABBox(vantoMath::AABBox& box) const override;

    Texture* m_texture = nullptr;
    vantoMath::vector3 m_size;
    // When set, the handle it points to is drawn in place of the texture resource's.
    unsigned int* m_textHandle = nullptr;
    PosMode m_posMode = TL;
    // Nothing shows until the world's fade has been set.
    float m_globalFade = 0.0f;
};

bool ShouldRender(const Sprite& sprite);
void DoDrawFunction(Sprite& sprite, int w, int h);
} // namespace glScene
