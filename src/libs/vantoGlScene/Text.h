#pragma once

#include "libs/vantoGlScene/Node.h"

#include <string>
#include <vector>

namespace glScene
{
class Font;

// A text box. Every scene text prints in the game's "default" face; the font the script names is only recorded.
class Text : public Node
{
public:
    // How a text reaches the game's fonts: face name hash, size (0: the face's own), colour 0xRRGGBBAA, the box
    // alignment flags, the box size and the text, drawn at the origin of the current matrix.
    typedef void (*PrintFunc)(unsigned int face, int size, unsigned int colour, unsigned int flags, int width,
                              int height, const char* text);
    static const unsigned int kDefaultFace = 0xE35E00DFu;

    using Node::Node;

    void Render() override;
    void SetGlobalFade(float value) override { m_globalFade = value; }
    void SetSize(const vantoMath::vector3& size) override { m_size = size; }

    // Installed by the game once its fonts are up; without one, texts draw nothing.
    static void SetPrinter(PrintFunc print) { ms_print = print; }

    std::string m_text;
    // The label lines the script gave, localised into m_text after the scene is built.
    std::vector<std::string> m_textvect;
    float m_fontSize = -1.0f; // above 0: replaces the face's own size
    vantoMath::vector3 m_size;
    unsigned int m_fontFlags = 10; // centred both ways
    float m_globalFade = 0.0f;
    Font* m_font = nullptr;

private:
    static PrintFunc ms_print;
};

bool ShouldRender(const Text& text);
} // namespace glScene
