#pragma once

#include <string>
#include <vector>

// Stand-in until the scene graph lands: only what localisation reads of a scene's
// components (a text node's label lines and its shown text).
namespace glScene
{
class Component
{
public:
    Component() = default;
    explicit Component(const std::string& name) : m_name(name) {}
    virtual ~Component() = default;

    std::string m_name;
};

class Node : public Component
{
public:
    using Component::Component;
};

class Text : public Node
{
public:
    using Node::Node;

    std::string m_text;
    std::vector<std::string> m_textvect;
};
} // namespace glScene
