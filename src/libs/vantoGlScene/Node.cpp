/*
 * Turns a node's placement and colour into matrices and packed 0xRRGGBBAA values. Placement takes
 * two paths: PushNodeMatrix applies it to the renderer's stack for drawing, while
 * AdjustMatrixForNode folds it into m_worldMatrix, which the boxes read. The second is refreshed
 * only by UpdateWorldMatrix, so a box asked for after a move but before that call still shows the
 * old place.
 */
#include "libs/vantoGlScene/Node.h"

#include "base/vantoAssert.h"
#include "libs/vantogl/vantogl.h"

#include <cmath>
#include <cstring>

namespace glScene
{
namespace
{
const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;

void Multiply(const vantoMath::Matrix44& a, const vantoMath::Matrix44& b, vantoMath::Matrix44& out)
{
    // Built in a temporary because AdjustMatrixForNode passes the same matrix as a and out.
    vantoMath::Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.mImpl[i][j] = a.mImpl[i][0] * b.mImpl[0][j] + a.mImpl[i][1] * b.mImpl[1][j] +
                            a.mImpl[i][2] * b.mImpl[2][j] + a.mImpl[i][3] * b.mImpl[3][j];
    out = r;
}
} // namespace

vantoMath::Matrix44 IdentityMatrix()
{
    vantoMath::Matrix44 m;
    std::memset(&m, 0, sizeof(m));
    for (int i = 0; i < 4; ++i)
        m.mImpl[i][i] = 1.0f;
    return m;
}

int TruncateToInt(float value)
{
    // The negated range test also catches NaN, which fails both comparisons. 2147483520 is the
    // largest float below 2^31, so the cast cannot overflow.
    if (!(value > -2147483520.0f && value < 2147483520.0f))
        return 0;
    return static_cast<int>(value);
}

// Nothing is clamped here: 2.0 gives 510, whose low byte is 254. SetColorChannel keeps its values
// within 0 to 1, but m_color can also be written directly.
unsigned int ChannelByte(float value) { return static_cast<unsigned int>(TruncateToInt(255.0f * value)) & 0xFFu; }

Node::Node() : Node(std::string()) {}

Node::Node(const std::string& name)
    : Component(name), m_rot(0.0f), m_scale(1.0f, 1.0f, 1.0f), m_visible(true),
      m_worldMatrix(IdentityMatrix()), m_color{1.0f, 1.0f, 1.0f, 1.0f}
{
}

void Node::UpdateWorldMatrix(const vantoMath::Matrix44& parent)
{
    m_worldMatrix = parent;
    AdjustMatrixForNode(m_worldMatrix, *this);
}

void Node::GetAABBox(vantoMath::AABBox& box) const
{
    const vantoMath::vector3 at(m_worldMatrix.mImpl[0][3], m_worldMatrix.mImpl[1][3], m_worldMatrix.mImpl[2][3]);
    box.TL = at;
    box.BR = at;
}

void Node::SetColorChannel(ColorChannel channel, float value)
{
    m_color[channel] = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

unsigned int Node::GetColor32() const
{
    unsigned int rgba = 0;
    // Shifting before each channel leaves red in the top byte and alpha in the lowest.
    for (float channel : m_color)
        rgba = (rgba << 8) | ChannelByte(channel);
    return rgba;
}

void Node::SetColor32(unsigned int rgba)
{
    for (int i = 0; i < 4; ++i)
        m_color[i] = static_cast<float>((rgba >> (24 - 8 * i)) & 0xFFu) / 255.0f;
}

void PushNodeMatrix(const Node& node)
{
    // Each call needs a matching PopNodeMatrix, or later nodes inherit this placement.
    vantoGlPushMatrix();
    vantoGlTranslate(node.m_pos.GetX(), node.m_pos.GetY(), node.m_pos.GetZ());
    vantoGlRotateZ(node.m_rot);
    vantoGlScaleXYZ(node.m_scale.GetX(), node.m_scale.GetY(), node.m_scale.GetZ());
    vantoGlUpdateMatrix();
}

void PopNodeMatrix()
{
    vantoGlPopMatrix();
    vantoGlUpdateMatrix();
}

void AdjustMatrixForNode(vantoMath::Matrix44& m, const Node& node)
{
    // Drawing reads the rotation as degrees; boxes read the same number as radians (kept as the screens expect).
    float r = std::isfinite(node.m_rot) ? node.m_rot : 0.0f;
    if (r > 64.0f * kTwoPi)
        r = std::fmod(r, kTwoPi); // a long spin would take ever more steps, or never end
    // Whole turns come off until the angle is at most pi: 90 loses 14 turns and becomes about
    // 2.035.
    while (r > kPi)
        r -= kTwoPi;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float sx = node.m_scale.GetX();
    const float sy = node.m_scale.GetY();
    const float sz = node.m_scale.GetZ();
    vantoMath::Matrix44 local = IdentityMatrix();
    local.mImpl[0][0] = c * sx;
    local.mImpl[0][1] = -s * sy;
    local.mImpl[1][0] = s * sx;
    local.mImpl[1][1] = c * sy;
    local.mImpl[2][2] = sz;
    local.mImpl[0][3] = node.m_pos.GetX();
    local.mImpl[1][3] = node.m_pos.GetY();
    local.mImpl[2][3] = node.m_pos.GetZ();
    // The parent stays on the left, and translation sits in the last column, where GetAABBox reads
    // it.
    Multiply(m, local, m);
}
} // namespace glScene
