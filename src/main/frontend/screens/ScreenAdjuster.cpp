/*
 * Lets a developer shift and resize a page's sprites from the pad while reading their numbers on
 * screen. OnEnter adds a text label to the page's world, UpdateInput edits the focused sprite in
 * place and rewrites the label, and Detach drops the pointers. UpdateInput stays idle while m_text
 * is null or debugChecks is off.
 */
#include "main/frontend/screens/ScreenAdjuster.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/ScreenWorldHelper.h"

#include <cstdio>

namespace Frontend
{
void ScreenAdjuster::OnEnter(glScene::World* world)
{
    m_world = world;
    m_focus = nullptr;
    if (!CurrentEdition().debugChecks || world == nullptr)
        return;
    m_text = new glScene::Text("ScreenAdjuster");
    m_text->m_visible = true;
    m_text->m_pos = vantoMath::vector3(500.0f, 100.0f, 0.0f);
    m_text->m_fontSize = 50.0f;
    m_text->m_scale = vantoMath::vector3(1.0f, 1.0f, 1.0f);
    m_text->m_size = vantoMath::vector3(50.0f, 500.0f, 1.0f);
    world->m_components.push_back(m_text);
    glScene::NodeGroup* parentNG = world->GetRoot();
    VANTO_ASSERT(parentNG);
    if (parentNG)
        parentNG->m_children.push_back(m_text);
}

// Frees nothing; the label stays registered in the world it was added to. m_active and m_scaleMode
// are kept, so the tool comes up on the next page in the state it was left in.
void ScreenAdjuster::Detach()
{
    m_text = nullptr;
    m_world = nullptr;
    m_focus = nullptr;
}

void ScreenAdjuster::UpdateInput()
{
    if (!CurrentEdition().debugChecks || m_text == nullptr)
        return;
    vantoPad::Pad* pad = GetController();
    VANTO_ASSERT(pad);
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    if (pad->IsHeld(P::kStart) && pad->IsPressed(P::kSelect))
        m_active = !m_active;
    if (!m_active)
    {
        m_text->m_text.clear();
        return;
    }
    if (m_focus)
    {
        const float dx = (pad->IsHeld(P::kRight) ? 1.0f : 0.0f) - (pad->IsHeld(P::kLeft) ? 1.0f : 0.0f);
        const float dy = (pad->IsHeld(P::kDown) ? 1.0f : 0.0f) - (pad->IsHeld(P::kUp) ? 1.0f : 0.0f);
        // True edits m_pos and false edits m_size. Each call adds one whole unit while a direction
        // is held, whatever the frame time, and opposite directions held together cancel out.
        vantoMath::vector3& v = m_scaleMode ? m_focus->m_pos : m_focus->m_size;
        v.SetX(v.GetX() + dx);
        v.SetY(v.GetY() + dy);
    }
    const bool forwards = pad->IsPressed(P::kLShoulder1);
    if ((forwards || pad->IsPressed(P::kRShoulder1)) && m_world->m_components.size() > 1)
    {
        // Step past everything that is not a sprite; a page without sprites keeps no focus.
        glScene::Component* next = m_focus;
        // One lap of the list at most, so the search ends on a page without sprites, and with a
        // single sprite the focus comes back to it.
        for (size_t i = 0; i < m_world->m_components.size(); ++i)
        {
            next = GetNextComponent(m_world->m_components, next, forwards);
            if (glScene::Sprite* sprite = dynamic_cast<glScene::Sprite*>(next))
            {
                m_focus = sprite;
                break;
            }
        }
    }
    if (pad->IsPressed(P::kTwo))
        m_scaleMode = !m_scaleMode;
    char label[512];
    if (m_focus)
        std::snprintf(label, sizeof(label), "%s [%.1f,%.1f] [%.1f,%.1f] <%d>", m_focus->m_name.c_str(),
                      m_focus->m_pos.GetX(), m_focus->m_pos.GetY(), m_focus->m_size.GetX(), m_focus->m_size.GetY(),
                      m_scaleMode ? 1 : 0);
    else
        std::snprintf(label, sizeof(label), "%s [%.1f,%.1f] [%.1f,%.1f] <%d>", "", 0.0, 0.0, 0.0, 0.0,
                      m_scaleMode ? 1 : 0);
    m_text->m_text = label;
}
}
