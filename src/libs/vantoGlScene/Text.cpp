/*
 * Prints a text box through the installed printer, at the node's matrix and with the fade worked
 * into its alpha.
 */
#include "libs/vantoGlScene/Text.h"

namespace glScene
{
Text::PrintFunc Text::ms_print = nullptr;

bool ShouldRender(const Text& text) { return text.m_visible; }

void Text::Render()
{
    if (!ShouldRender(*this))
        return;
    // Sizes below 1 also truncate to 0, the face's own size.
    const int size = m_fontSize > 0.0f ? TruncateToInt(m_fontSize) : 0;
    // Alpha and fade multiply before truncation: 0.5 and 0.5 give 63.
    const unsigned int colour =
        (GetColor32() & 0xFFFFFF00u) |
        (static_cast<unsigned int>(TruncateToInt(255.0f * m_color[COLOR_CHANNEL_A] * m_globalFade)) & 0xFFu);
    PushNodeMatrix(*this);
    if (ms_print != nullptr)
        ms_print(kDefaultFace, size, colour, m_fontFlags, TruncateToInt(m_size.GetX()), TruncateToInt(m_size.GetY()),
                 m_text.c_str());
    PopNodeMatrix();
}
} // namespace glScene
