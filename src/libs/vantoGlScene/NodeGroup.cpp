/*
 * Passes updates, drawing, sizes and world matrices from a group down to its children, which may
 * be groups themselves. Drawing nests through the renderer's matrix and colour, boxes through
 * m_worldMatrix. UpdateWorldMatrix must therefore run on the tree before GetAABBox gives current
 * results. Hiding a group stops its children's drawing but not their updates.
 */
#include "libs/vantoGlScene/NodeGroup.h"

#include "base/vantoAssert.h"
#include "libs/vantogl/vantogl.h"

#include <algorithm>

namespace glScene
{
namespace
{
vantoMath::vector3 Minus(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    return vantoMath::vector3(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

vantoMath::vector3 Plus(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    return vantoMath::vector3(a.GetX() + b.GetX(), a.GetY() + b.GetY(), a.GetZ() + b.GetZ());
}
} // namespace

bool ShouldRender(const NodeGroup& group) { return group.m_visible; }

void UpdateGroupChildren(NodeGroup& group, float dt)
{
    for (Node* n : group.m_children)
    {
        VANTO_ASSERT(n);
        n->Update(dt);
    }
}

void NodeGroup::Update(float dt) { UpdateGroupChildren(*this, dt); }

void NodeGroup::Render()
{
    // Leaves before anything is pushed, so matrix and colour changes stay paired with their
    // undoing below.
    if (!ShouldRender(*this))
        return;
    PushNodeMatrix(*this);
    const u32 previous = vantoGlColorMultiply(GetColor32());
    for (Node* n : m_children)
    {
        VANTO_ASSERT(n);
        n->Render();
    }
    vantoGlColor(previous);
    PopNodeMatrix();
}

void NodeGroup::SetPos(const vantoMath::vector3& pos) { m_pos = pos; }

void NodeGroup::SetSize(const vantoMath::vector3& size)
{
    // The group stores no size of its own; every child gets the same one.
    for (Node* n : m_children)
    {
        VANTO_ASSERT(n);
        n->SetSize(size);
    }
}

void NodeGroup::SetOrigin(const vantoMath::vector3& origin)
{
    // For an unrotated group at scale 1, moving the origin from 0 to 10 takes the group from 100
    // to 110 and a child from 5 to -5: the child still shows at 105. Setting the same origin again
    // changes nothing.
    const vantoMath::vector3 d = Minus(origin, m_origin);
    m_pos = Plus(m_pos, d);
    for (Node* n : m_children)
    {
        VANTO_ASSERT(n);
        n->m_pos = Minus(n->m_pos, d);
    }
    m_origin = origin;
}

void NodeGroup::UpdateWorldMatrix(const vantoMath::Matrix44& parent)
{
    // The group's own matrix comes first, since the children take it as their parent.
    Node::UpdateWorldMatrix(parent);
    for (Node* n : m_children)
    {
        VANTO_ASSERT(n);
        n->UpdateWorldMatrix(m_worldMatrix);
    }
}

void NodeGroup::GetAABBox(vantoMath::AABBox& box) const
{
    if (m_children.empty())
    {
        Node::GetAABBox(box);
        return;
    }
    bool first = true;
    for (const Node* n : m_children)
    {
        VANTO_ASSERT_MSG(n, "*it");
        vantoMath::AABBox child(0, 0, 0, 0, 0, 0);
        n->GetAABBox(child);
        if (first)
        {
            // The first child replaces whatever the caller's box held; later ones only widen it in
            // x and y, so z stays the first child's. Spans 10..20 and 15..40 give 10..40.
            box = child;
            first = false;
            continue;
        }
        box.TL.SetX(std::min(box.TL.GetX(), child.TL.GetX()));
        box.TL.SetY(std::min(box.TL.GetY(), child.TL.GetY()));
        box.BR.SetX(std::max(box.BR.GetX(), child.BR.GetX()));
        box.BR.SetY(std::max(box.BR.GetY(), child.BR.GetY()));
    }
}
} // namespace glScene
