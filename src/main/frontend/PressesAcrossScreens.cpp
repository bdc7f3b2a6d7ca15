#include "main/frontend/PressesAcrossScreens.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Screen.h"

namespace Frontend
{
namespace
{
using P = vantoPad::Pad;

// HOME opens its menu over any page at once; the other buttons wait for the page.
const int kKeptButtons =
    P::kUp | P::kRight | P::kDown | P::kLeft | P::kGo | P::kBack | P::kOne | P::kTwo | P::kStart | P::kSelect;

bool ComingOn(const Screen& screen)
{
    const Screen::ScreenState state = screen.GetScreenState();
    return state == Screen::Screen_TransitionOnLeft || state == Screen::Screen_TransitionOnRight;
}
}

void PressesAcrossScreens::Update(const Screen* active, vantoPad::Pad* pad, bool readElsewhere)
{
    if (pad == nullptr || active == nullptr)
        return;
    if (active != m_watched)
    {
        // A new page: what is pressed until it takes input is kept for it.
        m_watched = active;
        m_watching = true;
        m_kept = 0;
    }
    if (!m_watching)
        return;
    // The frame a page comes fully on it does not read the pad yet either.
    const int pressed = readElsewhere ? 0 : pad->PlayerPresses() & kKeptButtons;
    if ((pressed & P::kGo) != 0)
        m_goByKey = pad->WasGoPressedByKey();
    m_kept |= pressed;
    if (ComingOn(*active))
        return;
    if (active->GetScreenState() == Screen::Screen_Active && m_kept != 0)
        pad->PressAgain(m_kept, m_goByKey);
    m_watching = false;
    m_kept = 0;
}
}
