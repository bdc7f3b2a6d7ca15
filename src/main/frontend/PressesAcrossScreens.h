#pragma once

namespace vantoPad
{
class Pad;
}

namespace Frontend
{
class Screen;

// A page takes input only once it has come on. Presses the player makes while it comes on (a key or a click just
// after a page change) are kept and pressed again as it takes input, so that each is taken once rather than lost.
class PressesAcrossScreens
{
public:
    // Once a frame, after the screens have run: the page that is active, and whether something beside the pages
    // (the main menu, a message box) read this frame's presses.
    void Update(const Screen* active, vantoPad::Pad* pad, bool readElsewhere);

private:
    int m_kept = 0;
    bool m_goByKey = false;
    const Screen* m_watched = nullptr;
    bool m_watching = false;
};
}
