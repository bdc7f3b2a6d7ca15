/*
 * Looks up components by name and hands elapsed time or fade to a list in its order; what either
 * does is left to each class's override.
 */
#include "libs/vantoGlScene/Component.h"

#include "base/vantoAssert.h"

namespace glScene
{
Component* CmpListFindByName(const ComponentList& list, const std::string& name)
{
    for (Component* c : list)
    {
        VANTO_ASSERT(c);
        if (c != nullptr && c->m_name == name)
            return c;
    }
    // No name matched, so callers must test the result.
    return nullptr;
}

void UpdateComponents(const ComponentList& list, float dt)
{
    for (Component* c : list)
    {
        VANTO_ASSERT(c);
        c->Update(dt);
    }
}

void UpdateGlobalFade(const ComponentList& list, float value)
{
    for (Component* c : list)
    {
        VANTO_ASSERT(c);
        c->SetGlobalFade(value);
    }
}
} // namespace glScene
