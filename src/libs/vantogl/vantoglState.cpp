// Colour, blend mode, matrix stacks, viewport and scissor: the renderer state every draw reads.
#include "libs/vantogl/vantoglInternal.h"

#include "base/vantoAssert.h"

#include <cmath>
#include <cstring>

u32 g_col = 0xFFFFFFFFu;
int g_blendmode = 0;
int g_matrixMode = 0;
int g_matrixIndices[4] = {0, 0, 0, 0};
float g_projStack[2][kProjectionStackDepth][4][4];
float g_transformStack[2][kTransformStackDepth][3][4];
float g_projMatrix[4][4];
float g_transformMatrix[3][4];
bool g_bProjUpdated = false;
u32 g_currentTexture = 0;
int g_viewPortPosX = 0;
int g_viewPortPosY = 0;
int g_viewPortWidth = 800;
int g_viewPortHeight = 600;

namespace
{

bool IsProjectionMode() { return g_matrixMode < 2; }

int StackCapacity() { return IsProjectionMode() ? kProjectionStackDepth : kTransformStackDepth; }

// Both stack kinds are handled as 4 x 4; modelview entries keep an implied last row of (0, 0, 0, 1).
void ReadTop(float out[4][4])
{
    if (IsProjectionMode())
    {
        // The whole 4 x 4 entry is stored for projections, so no row has to be filled in.
        std::memcpy(out, g_projStack[g_matrixMode][g_matrixIndices[g_matrixMode]], sizeof(float) * 16);
        return;
    }
    // Modes 2 and 3 select transform stacks 0 and 1, hence the subtraction. Only the 12 stored
    // floats are copied.
    std::memcpy(out, g_transformStack[g_matrixMode - 2][g_matrixIndices[g_matrixMode]], sizeof(float) * 12);
    out[3][0] = out[3][1] = out[3][2] = 0.0f;
    out[3][3] = 1.0f;
}

// Only projection writes raise a flag, because vantoGlUpdateMatrix recomputes the modelview
// product on each call anyway.
void WriteTop(const float in[4][4])
{
    if (IsProjectionMode())
    {
        std::memcpy(g_projStack[g_matrixMode][g_matrixIndices[g_matrixMode]], in, sizeof(float) * 16);
        g_bProjUpdated = true;
        return;
    }
    std::memcpy(g_transformStack[g_matrixMode - 2][g_matrixIndices[g_matrixMode]], in, sizeof(float) * 12);
}

void Multiply(const float a[4][4], const float b[4][4], float out[4][4])
{
    // The result is built in a local array so that out may be the same matrix as a or b;
    // MultiplyTop relies on this.
    float r[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    std::memcpy(out, r, sizeof(r));
}

void SetIdentity(float m[4][4])
{
    std::memset(m, 0, sizeof(float) * 16);
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

// Multiplies on the right, so the newest transform acts on a point first. After a translate by 10
// and then a scale by 2, x = 1 becomes 2 and then 12.
void MultiplyTop(const float m[4][4])
{
    float top[4][4];
    ReadTop(top);
    Multiply(top, m, top);
    WriteTop(top);
}

void ModelviewAsFull(const float mv[3][4], float out[4][4])
{
    std::memcpy(out, mv, sizeof(float) * 12);
    out[3][0] = out[3][1] = out[3][2] = 0.0f;
    out[3][3] = 1.0f;
}

u32 Channel(u32 col, int shift) { return (col >> shift) & 0xFFu; }

// Callers pass 0..1; clamping keeps out-of-range values from spilling into the next channel.
u32 PackChannel(float v)
{
    float scaled = v * 255.0f;
    // Written as a negated test so that NaN also gives 0, as a plain "<= 0" would let it through
    // to the integer conversion.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled > 255.0f)
        return 255;
    // Truncates rather than rounds: 0.5 gives 127.5 and is stored as 127.
    return static_cast<u32>(scaled);
}

} // namespace

void vantoGlColor(u32 col) { g_col = col; }

u32 vantoGlGetColor() { return g_col; }

// Packs red into the top byte and alpha into the lowest: (1, 0.5, 0, 1) becomes 0xFF7F00FF. The
// new colour is returned.
u32 vantoGlColor4f(float r, float g, float b, float a)
{
    g_col = PackChannel(r) << 24 | PackChannel(g) << 16 | PackChannel(b) << 8 | PackChannel(a);
    return g_col;
}

// Returns the colour from before the multiplication, unlike vantoGlColor4f, so a caller can hand
// it back to vantoGlColor afterwards.
u32 vantoGlColorMultiply(u32 rgba)
{
    const u32 previous = g_col;
    u32 product = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float a = static_cast<float>(Channel(previous, shift)) / 255.0f;
        const float b = static_cast<float>(Channel(rgba, shift)) / 255.0f;
        // Treats 255 as one, so each product stays within its byte: 0x80 times 0x80 is 64.25,
        // stored as 64.
        product |= static_cast<u32>(a * b * 255.0f) << shift;
    }
    g_col = product;
    return previous;
}

void vantoSetBlendmode(int blendMode)
{
    g_blendmode = blendMode;
    vantoGlPlatformSetBlend(blendMode);
}

int vantoGetBlendmode() { return g_blendmode; }

void vantoGlInitMatrices()
{
    // The depths go back to 0 first because vantoGlLoadIdentity writes to whichever entry is on
    // top.
    for (int& depth : g_matrixIndices)
        depth = 0;
    for (int mode = 0; mode < 4; ++mode)
    {
        vantoGlMatrixMode(mode);
        vantoGlLoadIdentity();
    }
    // Leaves the second modelview stack selected for the calls that follow.
    vantoGlMatrixMode(3);
}

// Takes 0 to 3; the stack functions use the value directly as an array index.
void vantoGlMatrixMode(int i) { g_matrixMode = i; }

int vantoGlGetMatrixMode() { return g_matrixMode; }

void vantoGlPushMatrix()
{
    // An unbalanced push would write past the stack: refuse it rather than corrupt the neighbouring stack.
    VANTO_ASSERT_MSG(g_matrixIndices[g_matrixMode] + 1 < StackCapacity(), "matrix stack overflow");
    // A projection stack holds 8 entries, so a push at index 7 changes nothing.
    if (g_matrixIndices[g_matrixMode] + 1 >= StackCapacity())
        return;
    float top[4][4];
    ReadTop(top);
    ++g_matrixIndices[g_matrixMode];
    WriteTop(top);
}

void vantoGlPopMatrix()
{
    VANTO_ASSERT_MSG(g_matrixIndices[g_matrixMode] > 0, "matrix stack underflow");
    if (g_matrixIndices[g_matrixMode] == 0)
        return;
    --g_matrixIndices[g_matrixMode];
    // Popping exposes an older projection without going through WriteTop, so the flag has to be
    // set here.
    if (IsProjectionMode())
        g_bProjUpdated = true;
    vantoGlUpdateMatrix();
}

void vantoGlLoadIdentity()
{
    float m[4][4];
    SetIdentity(m);
    WriteTop(m);
}

void vantoGlTranslate(float x, float y, float z)
{
    float m[4][4];
    SetIdentity(m);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    MultiplyTop(m);
}

void vantoGlRotateZ(float theta)
{
    // The console code took pi as 3.14; screens are laid out with that rotation.
    const float radians = 3.14f * (theta / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    float m[4][4];
    SetIdentity(m);
    // Positive angles turn the x axis towards the y axis. An angle of 90 gives 1.57 radians.
    m[0][0] = c;
    m[0][1] = -s;
    m[1][0] = s;
    m[1][1] = c;
    MultiplyTop(m);
}

void vantoGlScaleXYZ(float x, float y, float z)
{
    float m[4][4];
    SetIdentity(m);
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
    MultiplyTop(m);
}

void vantoGlScaleXY(float x, float y) { vantoGlScaleXYZ(x, y, 1.0f); }

void vantoGlScale(float s) { vantoGlScaleXY(s, s); }

// Replaces the top entry instead of multiplying into it. The box maps to -1..1 in x and y: with
// left 0 and right 640, x = 640 gives 2 - 1 = 1.
void vantoGlOrtho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    float m[4][4];
    SetIdentity(m);
    m[0][0] = 2.0f / (right - left);
    m[0][3] = -(right + left) / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[1][3] = -(top + bottom) / (top - bottom);
    m[2][2] = -2.0f / (farZ - nearZ);
    m[2][3] = -(farZ + nearZ) / (farZ - nearZ);
    WriteTop(m);
}

void vantoGlPixelMode()
{
    // Bottom is the height and top is 0, so y grows downwards from the upper edge. With near 1 and
    // far -1 the z scale is 1 and its offset 0, leaving z unchanged.
    vantoGlOrtho(0.0f, static_cast<float>(g_viewPortWidth), static_cast<float>(g_viewPortHeight), 0.0f, 1.0f, -1.0f);
}

// Turns stack edits into the matrices used for drawing. Call it after translating, rotating or
// scaling; of the stack calls only vantoGlPopMatrix does so itself.
void vantoGlUpdateMatrix()
{
    if (g_bProjUpdated)
    {
        Multiply(g_projStack[0][g_matrixIndices[0]], g_projStack[1][g_matrixIndices[1]], g_projMatrix);
        // A non-zero entry here makes w depend on z, which marks the product as a perspective
        // projection.
        vantoGlPlatformSetProjection(g_projMatrix, g_projMatrix[3][2] != 0.0f);
        g_bProjUpdated = false;
    }
    float a[4][4];
    float b[4][4];
    float product[4][4];
    ModelviewAsFull(g_transformStack[0][g_matrixIndices[2]], a);
    ModelviewAsFull(g_transformStack[1][g_matrixIndices[3]], b);
    // The mode 3 matrix acts on a point first, then the mode 2 matrix.
    Multiply(a, b, product);
    std::memcpy(g_transformMatrix, product, sizeof(g_transformMatrix));
}

// Projects a point to pixels measured from the viewport's own corner; the viewport position is not
// added. Modelview edits need a vantoGlUpdateMatrix beforehand, since here it runs only when a
// projection change is pending.
void vantoGlTransformPoint(float inX, float inY, float inZ, float* pOutX, float* pOutY, float* pOutZ)
{
    if (g_bProjUpdated)
        vantoGlUpdateMatrix();
    float modelview[4][4];
    float mvp[4][4];
    ModelviewAsFull(g_transformMatrix, modelview);
    Multiply(g_projMatrix, modelview, mvp);
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = mvp[row][0] * inX + mvp[row][1] * inY + mvp[row][2] * inZ + mvp[row][3];
    // After the division by w, x = 0 lands at half the width, and y = 1 lands at 0 because screen
    // y runs downwards.
    const float x = out[0] / out[3];
    const float y = out[1] / out[3];
    *pOutX = (0.5f + 0.5f * x) * static_cast<float>(g_viewPortWidth);
    *pOutY = (0.5f - 0.5f * y) * static_cast<float>(g_viewPortHeight);
    *pOutZ = out[2] / out[3];
}

void vantoGlSetViewport(int x, int y, int width, int height)
{
    g_viewPortPosX = x;
    g_viewPortPosY = y;
    g_viewPortWidth = width;
    g_viewPortHeight = height;
    vantoGlPlatformSetViewport(x, y, width, height);
    // The scissor depends on the viewport size, so it is reset to the full viewport; set a
    // narrower region after this call, not before.
    vantoGlSetScissorRegion(0.0f, 1.0f, 0.0f, 1.0f);
}

void vantoGlGetViewportPos(int* x, int* y)
{
    *x = g_viewPortPosX;
    *y = g_viewPortPosY;
}

int vantoGlGetViewportWidth() { return g_viewPortWidth; }

int vantoGlGetViewportHeight() { return g_viewPortHeight; }

// Takes fractions of the viewport, which must not be negative because the edges are converted to
// unsigned. For a width of 640, 0.25 to 0.75 covers pixels 160 to 480.
void vantoGlSetScissorRegion(float x1, float x2, float y1, float y2)
{
    const float width = static_cast<float>(g_viewPortWidth);
    const float height = static_cast<float>(g_viewPortHeight);
    const u32 left = static_cast<u32>(x1 * width);
    // Each edge is truncated before the subtraction, so neighbouring regions meet exactly: a width
    // of 101 split at 0.5 gives 50 and 51 pixels.
    const u32 right = static_cast<u32>(x2 * width);
    const u32 top = static_cast<u32>(y1 * height);
    const u32 bottom = static_cast<u32>(y2 * height);
    vantoGlPlatformSetScissor(g_viewPortPosX + static_cast<int>(left), g_viewPortPosY + static_cast<int>(top),
                              static_cast<int>(right - left), static_cast<int>(bottom - top));
}
