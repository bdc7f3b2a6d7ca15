/*
 * Moves an on-screen cursor with a pad's pointer and sheds sparks along its path. Update first
 * places the active and the disabled picture through FollowPointer, then UpdateSparkTrail compares
 * the new position with the one kept from the update before. Render draws the active picture
 * alone. NewSystemCursor builds a cursor ready for use, with dimensions to suit the display's
 * shape.
 */
#include "main/ui/Cursor.h"

#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Trillo.h"
#include "main/frontend/Frontend.h"
#include "main/utils/Random15.h"

#include <algorithm>
#include <cmath>

namespace
{
// Movement below this many units between updates sheds no spark; a run of sparks is at most ten long.
const float kSparkSpacing = 5.0f;
const int kMaxSparks = 10;
// Sparks start right of and below the hot spot, where the picture's tail is.
const float kSparkOffset = 20.0f;

float Random01() { return static_cast<float>(Random15()) / 32767.0f; }

bool FrontendShowsCursors() { return Frontend::g_FE == nullptr || Frontend::g_FE->m_ShowCursor; }
}

Cursor::Cursor(EntityRenderer* renderer_active, EntityRenderer* renderer_disabled, float width, float height)
    : m_screenEntity_active(renderer_active, width, height, false),
      m_screenEntity_disabled(renderer_disabled, width, height, false)
{
}

void Cursor::Update()
{
    if (vantoPad::Pad* pad = vantoPad::PadManager::GetPad(m_PadNumber))
    {
        bool pointing = pad->IsPointingAtTV();
        // A forced update takes the pad's position once even when it is not pointing at the TV.
        // With no pad the flag stays set for a later update.
        if (m_forceUpdate)
        {
            pointing = true;
            m_forceUpdate = false;
        }
        if (pointing)
            FollowPointer(pad->GetPointerX(), pad->GetPointerY(), pad->GetHorizonX(), pad->GetHorizonY());
    }
    UpdateSparkTrail();
}

void Cursor::FollowPointer(float x, float y, float horizonX, float horizonY)
{
    // The hot spot is scaled by the width on both axes.
    m_absOffsetX = m_offsetX * m_screenEntity_active.GetWidth();
    m_absOffsetY = m_offsetY * m_screenEntity_active.GetWidth();
    // pos_lastFrame keeps the hot spot, while the pictures are shifted by the offset. With the 4:3
    // settings below, x = 0.5 gives 213.5 + 1280 * 0.5 = 853.5, the middle of the 1707 wide
    // layout.
    pos_lastFrame[0] = m_screenZeroOffset + m_screenWidth * x;
    pos_lastFrame[1] = m_screenHeight * y;
    const vantoMath::vector3 drawn(pos_lastFrame[0] - m_absOffsetX, pos_lastFrame[1] - m_absOffsetY, 0.0f);
    m_screenEntity_active.SetPos(drawn);
    m_screenEntity_disabled.SetPos(drawn);
    // A horizon of (1, 0) gives 0 degrees; (0, 1) gives -90, which the calls below turn into +90
    // times the rotation speed.
    const float degrees = 180.0f * std::atan2(-horizonY, horizonX) / static_cast<float>(M_PI);
    m_screenEntity_active.SetOrientation(-(degrees * m_rotationSpeed));
    m_screenEntity_disabled.SetOrientation(-(degrees * m_rotationSpeed));
}

void Cursor::UpdateSparkTrail()
{
    // Clearing the activity flag keeps a cursor that comes back elsewhere from trailing sparks
    // across the gap: its first update only records the position.
    if (m_hidden || !m_active || !FrontendShowsCursors())
    {
        m_CursorMoveAccum = 0.0f;
        m_PreviousActivity = false;
        return;
    }
    const vantoMath::vector3& now = m_screenEntity_active.GetPos();
    if (!m_PreviousActivity)
    {
        m_PreviousActivity = true;
    }
    else
    {
        const vantoMath::vector3 move(now.GetX() - m_PreviousCursorPos.GetX(), now.GetY() - m_PreviousCursorPos.GetY(),
                                      now.GetZ() - m_PreviousCursorPos.GetZ());
        m_CursorMoveAccum += move.Length();
        if (m_CursorMoveAccum >= kSparkSpacing)
        {
            // A leftover of 3 plus a move of 14 makes 17: n is 3 and 2 units carry over. The full
            // n is subtracted before the cap, so a long jump leaves no backlog of sparks.
            int n = static_cast<int>(m_CursorMoveAccum / kSparkSpacing);
            m_CursorMoveAccum -= kSparkSpacing * static_cast<float>(n);
            n = std::min(n, kMaxSparks);
            const bool spike = Random01() < 0.5f;
            TrilFXManager* fx = TRIL_TrilFXManager();
            TrilFXParticleEffect* effect =
                fx ? fx->GetParticleEffect(spike ? "fx/frontend/cursorspik.vfx" : "fx/frontend/cursorspark.vfx")
                   : nullptr;
            const float factor = spike ? 12.0f : 7.0f;
            // Works back from the new position: n = 3 puts sparks at 3/3 and 2/3 of the move, and
            // n = 1 puts none.
            for (int i = n; i >= 2; --i)
            {
                const float along = static_cast<float>(i) / static_cast<float>(n);
                const vantoMath::vector3 position(m_PreviousCursorPos.GetX() + move.GetX() * along + kSparkOffset,
                                                  m_PreviousCursorPos.GetY() + move.GetY() * along + kSparkOffset,
                                                  m_PreviousCursorPos.GetZ() + move.GetZ() * along);
                const float r2 = Random01();
                // Leans towards fast sparks: r2 = 0.5 gives k = 0.75, so speed is 5.5 for a spark
                // and 9.25 for a spike.
                const float k = 1.0f - (1.0f - r2) * (1.0f - r2);
                const float speed = 0.25f + k * factor;
                if (effect != nullptr)
                    fx->CreateParticleEffect(
                        effect, position,
                        vantoMath::vector3(move.GetX() * speed, move.GetY() * speed, move.GetZ() * speed));
            }
        }
    }
    m_PreviousCursorPos = now;
}

void Cursor::Render() const
{
    if (m_hidden)
        return;
    // Saved so that whatever is drawn next finds its blend mode unchanged.
    const int previousMode = vantoGetBlendmode();
    vantoSetBlendmode(1);
    m_screenEntity_active.Render();
    vantoSetBlendmode(previousMode);
}

// The hot spot while active; otherwise the disabled picture's own position, from which
// FollowPointer has already subtracted the offset.
float Cursor::GetX() const { return m_active ? pos_lastFrame[0] : m_screenEntity_disabled.GetPos().GetX(); }

float Cursor::GetY() const { return m_active ? pos_lastFrame[1] : m_screenEntity_disabled.GetPos().GetY(); }

void Cursor::SetOffsetX(float offsetX)
{
    m_offsetX = offsetX;
    m_screenEntity_active.SetPivotPoint(m_offsetX, m_offsetY);
    m_screenEntity_disabled.SetPivotPoint(m_offsetX, m_offsetY);
}

void Cursor::SetOffsetY(float offsetY)
{
    m_offsetY = offsetY;
    m_screenEntity_active.SetPivotPoint(m_offsetX, m_offsetY);
    m_screenEntity_disabled.SetPivotPoint(m_offsetX, m_offsetY);
}

void Cursor::SetHidden(bool hidden, bool force)
{
    // Forcing repeats the pad call even when the flag already matches. Without a pad only the flag
    // changes.
    if (hidden == m_hidden && !force)
        return;
    m_hidden = hidden;
    if (vantoPad::Pad* pad = vantoPad::PadManager::GetPad(m_PadNumber))
        pad->EnablePointer(!hidden);
}

Cursor* NewSystemCursor(uint32_t texture)
{
    Cursor* cursor = new Cursor(new TextureRenderer(texture), new TextureRenderer(texture), 75.0f, 85.0f);
    if (IsWidescreenDisplay())
    {
        cursor->SetScreenDimensions(1707.0f, 960.0f);
    }
    else
    {
        // A 4:3 set shows the central 1280 columns.
        cursor->SetScreenDimensions(1280.0f, 960.0f);
        // Half of 1707 - 1280, the columns left of the visible part.
        cursor->SetScreenZeroOffset(213.5f);
    }
    // Set before SetHidden, which finds the pad by this number; its force argument enables the
    // pointer whatever the hidden flag held.
    cursor->m_PadNumber = 0;
    cursor->SetActive(true);
    cursor->SetHidden(false, true);
    cursor->SetAutoPadMove(false);
    return cursor;
}
