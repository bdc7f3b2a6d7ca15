/*
 * Stores a menu item's place, size, scale and neighbour table; for a button drawn by a scene node,
 * position and size go to that node instead. Layout from a mesh layer passes through the virtual
 * setters, so it places either kind of item. A button's script names are built from its name, and
 * its hit box from its node's box.
 */
#include "main/frontend/components/MenuItem.h"

#include "base/vantoAssert.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Node.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"

namespace Frontend
{
void MenuItem::SetPos(float x, float y)
{
    m_pos_x = x;
    m_pos_y = y;
}

void MenuItem::SetSize(float w, float h)
{
    m_width = w;
    m_height = h;
}

void MenuItem::SetScale(float x, float y)
{
    m_scale_x = x;
    m_scale_y = y;
}

void MenuItem::SetNeighborButtons(int up, int right, int down, int left)
{
    const int wanted[kNumDirections] = {up, right, down, left};
    // Table {3, -1, 1, -1} after SetNeighborButtons(-1, 2, -1, -1) becomes {3, 2, 1, -1}, so links
    // can be set one direction at a time but not removed here.
    for (int direction = 0; direction < kNumDirections; ++direction)
    {
        if (wanted[direction] >= 0)
            m_neighborButtons[direction] = wanted[direction];
    }
}

int MenuItem::GetNeighborButton(int direction) const
{
    VANTO_ASSERT(direction >= 0 && direction < kNumDirections);
    if (direction < 0 || direction >= kNumDirections)
        return -1;
    return m_neighborButtons[direction];
}

void MenuItem::SetPositionItemsBasedOnAnimeshLayer(TrilFXAnimeshScene* scene)
{
    if (m_infoLayerName.empty() || scene == nullptr)
        return;
    const auto layer = scene->m_pathMap.find(Crc32StringA(m_infoLayerName.c_str()));
    if (layer == scene->m_pathMap.end() || layer->second == nullptr)
        return;
    const float(&v)[4][2] = layer->second->m_vertexPos;
    // Corner 2 is the position and corner 1 minus corner 2 the size: corners (100, 200) and (300,
    // 260) give position (100, 200) and size 200 by 60.
    SetPos(v[2][0], v[2][1]);
    SetSize(v[1][0] - v[2][0], v[1][1] - v[2][1]);
}

void glSceneButtonMenuItem::SetPos(float x, float y)
{
    VANTO_ASSERT_MSG(m_node, "theNode");
    if (m_node)
        m_node->SetPos(vantoMath::vector3(x, y, m_node->m_pos.GetZ()));
}

void glSceneButtonMenuItem::SetSize(float w, float h)
{
    VANTO_ASSERT_MSG(m_node, "theNode");
    if (m_node)
        m_node->SetSize(vantoMath::vector3(w, h, 1.0f));
}

void glSceneButtonMenuItem::SetName(const char* name)
{
    // The order must match ScriptIndex, since GetScript uses those values to index the names built
    // here.
    static const char* const kPrefixes[kNumScripts] = {"Enable_",     "Disable_",         "Hover_",
                                                       "Unhover_",    "Click_",           "Activate_",
                                                       "Deactivate_", "Hover_Activated_", "Unhover_Activated_"};
    for (int i = 0; i < kNumScripts; ++i)
        m_scripts[i] = std::string(kPrefixes[i]) + name;
}

std::string glSceneButtonMenuItem::GetScript(int index) const
{
    VANTO_ASSERT_MSG(index >= 0 && index < kNumScripts, "false");
    if (index < 0 || index >= kNumScripts)
        return std::string();
    return m_scripts[index];
}

void glSceneButtonMenuItem::CalculateButtonExtents(const glScene::Node& node, float scaleX, float scaleY)
{
    node.GetAABBox(m_hitBox);
    // Centre and size are taken before the corners are overwritten. With x from 100 to 300 and
    // scaleX 0.5, the box becomes 150 to 250.
    vantoMath::vector3 centre;
    m_hitBox.GetCenter(centre);
    const float w = m_hitBox.BR.GetX() - m_hitBox.TL.GetX();
    const float h = m_hitBox.BR.GetY() - m_hitBox.TL.GetY();
    m_hitBox.TL.SetXYZ(centre.GetX() - 0.5f * w * scaleX, centre.GetY() - 0.5f * h * scaleY, 0.0f);
    m_hitBox.BR.SetXYZ(centre.GetX() + 0.5f * w * scaleX, centre.GetY() + 0.5f * h * scaleY, 0.0f);
}
}
