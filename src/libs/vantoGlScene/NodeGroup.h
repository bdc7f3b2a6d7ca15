#pragma once

#include "libs/vantoGlScene/Node.h"

#include <list>

namespace glScene
{
// A node whose children are drawn in its frame and colour. The world owns the children; the group only lists them.
class NodeGroup : public Node
{
public:
    using Node::Node;

    void Update(float dt) override;
    void Render() override;
    void SetPos(const vantoMath::vector3& pos) override;
    void SetSize(const vantoMath::vector3& size) override;
    // Moves the pivot: the group moves by the change and its children back by it, so the picture stays put.
    void SetOrigin(const vantoMath::vector3& origin) override;
    void UpdateWorldMatrix(const vantoMath::Matrix44& parent) override;
    void GetAABBox(vantoMath::AABBox& box) const override;

    std::list<Node*> m_children;
};

bool ShouldRender(const NodeGroup& group);
void UpdateGroupChildren(NodeGroup& group, float dt);
} // namespace glScene
