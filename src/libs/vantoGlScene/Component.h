#pragma once

#include <list>
#include <string>

// The base of everything a scene world holds: drawn nodes, resources and time curves.
namespace glScene
{
class Component
{
public:
    Component() = default;
    explicit Component(const std::string& name) : m_name(name) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Update(float) {}
    virtual void Render() {}
    virtual void SetGlobalFade(float) {}

    std::string m_name;
};

typedef std::list<Component*> ComponentList;

// Names compare exactly; the first in list order wins.
Component* CmpListFindByName(const ComponentList& list, const std::string& name);
void UpdateComponents(const ComponentList& list, float dt);
void UpdateGlobalFade(const ComponentList& list, float value);
} // namespace glScene
