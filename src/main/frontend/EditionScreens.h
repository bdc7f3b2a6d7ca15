#pragma once

#include <vector>

namespace Frontend
{
class Screen;

// Screens only one program has live in that program's own code (src/editions/<name>). It adds a maker here before
// the program starts; the front end makes its screens with the intro screens. A maker answers null in a program
// that does not show its screen.
typedef Screen* (*EditionScreenMaker)();

// Always true, so a maker can be added from a static initialiser.
bool AddEditionScreenMaker(EditionScreenMaker maker);
std::vector<Screen*> MakeEditionScreens();
}
