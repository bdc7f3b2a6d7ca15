#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/gfx/ScreenEntity.h"

// The pointer cursor: follows where a remote points across the virtual screen, tilts with the remote's roll and
// sheds sparks while it moves.
class Cursor
{
public:
    // Takes ownership of both renderers.
    Cursor(EntityRenderer* renderer_active, EntityRenderer* renderer_disabled, float width, float height);
    virtual ~Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void Update();
    void Render() const;

    // The pointer itself while active, without the hot-spot offset.
    float GetX() const;
    float GetY() const;
    vantoMath::vector3 GetPos() const { return vantoMath::vector3(GetX(), GetY(), 0.0f); }

    void SetOffsetX(float offsetX);
    void SetOffsetY(float offsetY);
    void SetScreenDimensions(float width, float height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    void SetScreenZeroOffset(float offset) { m_screenZeroOffset = offset; }
    void SetAutoPadMove(bool auto_move) { m_AutoPadMove = auto_move; }
    void SetActive(bool active) { m_active = active; }
    void SetHidden(bool hidden, bool force);

    ScreenEntity m_screenEntity_active;
    ScreenEntity m_screenEntity_disabled;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_movementSpeed = 0.15f;
    float m_rotationSpeed = 1.0f;
    float m_absOffsetX = 0.0f;
    float m_absOffsetY = 0.0f;
    float m_screenWidth = 1707.0f;
    float m_screenHeight = 960.0f;
    float m_screenZeroOffset = 0.0f;
    int m_PadNumber = -1;
    bool m_AutoPadMove = true;
    float pos_lastFrame[2] = {0.0f, 0.0f};
    vantoMath::vector3 m_PreviousCursorPos;
    float m_CursorMoveAccum = 0.0f;
    bool m_hidden = false;
    bool m_active = true;
    bool m_forceUpdate = true;
    bool m_PreviousActivity = false;
    // Kept for the owner; the cursor itself does not read them.
    bool m_OverrideDefaultHideBehavour = false;
    bool m_HidenBecauseOfDPad = false;
    float m_PointerHiddenAt[2] = {0.0f, 0.0f};
    bool m_debugRender = false;

private:
    void FollowPointer(float x, float y, float horizonX, float horizonY);
    void UpdateSparkTrail();
};

// The pointer of the system screens (message boxes, the language choice) that draw without a skin: the system
// cursor texture, shown at once, moved by the first remote's pointer alone, over the working area of the picture.
Cursor* NewSystemCursor(uint32_t texture);
