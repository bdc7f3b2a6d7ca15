#pragma once

#include "libs/vantoGlScene/Component.h"
#include "libs/vantoMath/vantoMath.h"

namespace glScene
{
// A placed, coloured part of the scene tree. Positions are in the 1707 x 960 virtual screen, y down.
class Node : public Component
{
public:
    enum ColorChannel
    {
        COLOR_CHANNEL_R = 0,
        COLOR_CHANNEL_G = 1,
        COLOR_CHANNEL_B = 2,
        COLOR_CHANNEL_A = 3,
    };

    Node();
    explicit Node(const std::string& name);

    virtual void SetPos(const vantoMath::vector3& pos) { m_pos = pos; }
    virtual void SetSize(const vantoMath::vector3&) {}
    virtual void SetOrigin(const vantoMath::vector3&) {}
    virtual void UpdateWorldMatrix(const vantoMath::Matrix44& parent);
    // Plain nodes are a point: both corners are the world position.
    virtual void GetAABBox(vantoMath::AABBox& box) const;

    void SetColorChannel(ColorChannel channel, float value);
    unsigned int GetColor32() const;
    void SetColor32(unsigned int rgba);

    vantoMath::vector3 m_pos;
    vantoMath::vector3 m_origin;
    float m_rot;
    vantoMath::vector3 m_scale;
    bool m_visible;
    vantoMath::Matrix44 m_worldMatrix;
    float m_color[4];
};

void PushNodeMatrix(const Node& node);
void PopNodeMatrix();
// m = m x T(pos) x Rz(rot as radians) x S(scale).
void AdjustMatrixForNode(vantoMath::Matrix44& m, const Node& node);
vantoMath::Matrix44 IdentityMatrix();

// 255 x value truncated, low 8 bits kept; values no int can hold give 0 instead of undefined behaviour.
unsigned int ChannelByte(float value);
// Truncation toward zero for sizes read from scene data; NaN and values past the int range give 0.
int TruncateToInt(float value);
} // namespace glScene
