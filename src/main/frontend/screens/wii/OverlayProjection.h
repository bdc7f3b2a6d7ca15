#pragma once

namespace Frontend
{
// The console overlays (HOME menu, software keyboard) draw in projections of their own over the whole frame.
void PushOrthographicMatrix(float left, float right, float bottom, float top, float nearZ, float farZ);
void PopProjectionMatrix();

// Viewport and scissor on the whole frame buffer while it lives; the previous viewport comes back after.
class WholeFrameViewport
{
public:
    WholeFrameViewport();
    ~WholeFrameViewport();
    WholeFrameViewport(const WholeFrameViewport&) = delete;
    WholeFrameViewport& operator=(const WholeFrameViewport&) = delete;

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};
}
