/*
 * Lets the first pad close a text field that is showing, and cuts text set from outside to the
 * length limit.
 */
#include "main/ui/SoftwareKeyboardStandIn.h"

#include "libs/vantoPad/PadManager.h"

void SoftwareKeyboardStandIn::Update(float)
{
    if (m_hidden)
        return;
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    if (pad == nullptr)
        return;
    // Tested before kGo, so cancelling wins when both are pressed.
    if (pad->IsPressed(vantoPad::Pad::kBack))
    {
        m_text.clear();
        Hide();
    }
    else if (pad->IsPressed(vantoPad::Pad::kGo))
    {
        Hide();
    }
}

void SoftwareKeyboardStandIn::Draw() {}

void SoftwareKeyboardStandIn::SetText(const char16_t* text)
{
    m_text = text;
    // A limit of 0 means no limit.
    if (m_maxLength > 0 && m_text.size() > m_maxLength)
        m_text.resize(m_maxLength);
}
