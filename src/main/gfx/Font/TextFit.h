#pragma once

// The debug program's check that its texts fit the screens: a text wider than the box its caller gives it, wrapped
// onto more lines than the box holds, running off the side of the picture, or overlapping another text drawn in the
// same frame is logged once as a line beginning "Text fit:". Off until start-up switches it on; the printer reports
// to it and the frame's end checks.
namespace textfit
{
// wideScreen: the virtual screen's 1707 columns fill the viewport, else its central 1280 (for the positions logged).
// Each call starts afresh: what was logged before may be logged again.
void Enable(bool on, bool wideScreen);
bool Enabled();

// A rectangle in viewport pixels.
struct Rect
{
    float left, top, right, bottom;
};

// What one print laid out: its box and its lines' glyphs on the screen, the caller's units per viewport pixel, and
// the lines its box holds. A text is held to its box at any opacity, however faint it is drawn. A text fainter than half
// its colour is fading in or out, as a page slides by: it counts for no overlap, and may pass over the picture's edge.
struct PrintedText
{
    const char* text;
    Rect box;
    float unitsPerPixelX, unitsPerPixelY;
    float pixelSize; // the text's size on the screen
    int lines, linesTheBoxHolds;
    bool visible;        // at least half its colour
    bool drawn;          // any of its colour
    const Rect* lineInk; // one per line that drew a glyph
    int inkCount;
};
void NotePrint(const PrintedText& printed);

// A panel covers the screen from here on (a message box, the HOME menu, the keyboard): the texts drawn so far are
// checked among themselves and then count as out of sight.
void CoverScreen();
// The end of a frame's drawing: reports the frame's overlapping texts and forgets them.
void EndFrame();

// Texts for the developer (the debug program's help, overlays and build stamps) belong to no screen: printed while one
// of these lives, they are not checked, and in a release program each is logged as a text no player should see.
class DeveloperTexts
{
public:
    DeveloperTexts();
    ~DeveloperTexts();
    DeveloperTexts(const DeveloperTexts&) = delete;
    DeveloperTexts& operator=(const DeveloperTexts&) = delete;
};
} // namespace textfit
