#include "main/frontend/EditionScreens.h"

namespace Frontend
{
namespace
{
// Built on first use: the makers are added while static objects are still being made.
std::vector<EditionScreenMaker>& Makers()
{
    static std::vector<EditionScreenMaker> s_makers;
    return s_makers;
}
}

bool AddEditionScreenMaker(EditionScreenMaker maker)
{
    Makers().push_back(maker);
    return true;
}

std::vector<Screen*> MakeEditionScreens()
{
    std::vector<Screen*> screens;
    for (EditionScreenMaker maker : Makers())
    {
        if (Screen* screen = maker())
            screens.push_back(screen);
    }
    return screens;
}
}
