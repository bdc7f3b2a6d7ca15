/*
 * Gives the scene library a print function that builds a font from face, size and colour on each
 * call and prints with it.
 */
#include "main/scene/SceneText.h"

#include "libs/vantoGlScene/Text.h"
#include "main/gfx/Font/Font.h"

namespace
{
void PrintSceneText(unsigned int face, int size, unsigned int colour, unsigned int flags, int width, int height,
                    const char* text)
{
    CFont font(face, size);
    font.m_colour = colour;
    Print(font, static_cast<int>(flags), 0, 0, width, height, text);
}
} // namespace

void InstallSceneTextPrinter() { glScene::Text::SetPrinter(PrintSceneText); }
