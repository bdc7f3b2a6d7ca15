#include "main/gfx/Font/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"

namespace textfit
{
namespace
{
// A frame rarely prints more than a few dozen lines; what does not fit here goes unchecked.
const int kMaxFrameLines = 384;
const int kExcerptBytes = 64;
const int kMaxReports = 1024;
const float kSameBox = 0.25f;
// Glyph boxes that meet within a pixel only touch.
const float kTouchPixels = 1.0f;
// A glyph may reach past its box by a pixel of rounding, or by a letter's own overhang (a J's hook), a share of the
// text's size.
const float kOverhangPixels = 1.5f;
const float kOverhangShare = 0.12f;

struct Line
{
    Rect ink;
    uint32_t textHash;
    int print;
    char excerpt[kExcerptBytes];
};

struct Report
{
    uint32_t key;
    float width, height;
};

struct State
{
    bool enabled = false;
    bool wideScreen = true;
    int developerTexts = 0;
    int prints = 0;
    int lines = 0;
    Line frame[kMaxFrameLines];
    float viewportWidth = 0.0f, viewportHeight = 0.0f;
    Report reported[kMaxReports] = {};
    int reportCount = 0;
};

State& Get()
{
    static State s_state;
    return s_state;
}

// Digits count as one: a number counting up in its box is one text.
uint32_t Hash(const char* text)
{
    uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        h = (h ^ (*p >= '0' && *p <= '9' ? '0' : *p)) * 16777619u;
    return h;
}

// True the first time a finding is met; the same finding is logged once per run. A text in a box of quite another
// size is another finding, but one whose box only swells or sways a little (a hovered button) is the same.
bool FirstTime(uint32_t key, float boxWidth, float boxHeight)
{
    State& s = Get();
    for (int i = 0; i < s.reportCount; ++i)
    {
        const Report& r = s.reported[i];
        if (r.key == key && std::fabs(r.width - boxWidth) <= kSameBox * r.width &&
            std::fabs(r.height - boxHeight) <= kSameBox * r.height)
            return false;
    }
    if (s.reportCount < kMaxReports)
        s.reported[s.reportCount++] = Report{key, boxWidth, boxHeight};
    return true;
}

// The start of the text on one line, cut whole at a character.
void Excerpt(const char* text, char (&out)[kExcerptBytes])
{
    int n = 0;
    for (; text[n] != 0 && n < kExcerptBytes - 1; ++n)
        out[n] = text[n] == '\n' ? ' ' : text[n];
    if (text[n] != 0)
        while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80)
            --n;
    out[n] = 0;
}

// Viewport pixels as positions of the 1707 x 960 virtual screen.
void VirtualPosition(float px, float py, int& x, int& y)
{
    const State& s = Get();
    const float width = s.wideScreen ? 1707.0f : 1280.0f;
    const float left = s.wideScreen ? 0.0f : 213.5f;
    x = s.viewportWidth > 0.0f ? static_cast<int>(left + px * width / s.viewportWidth) : 0;
    y = s.viewportHeight > 0.0f ? static_cast<int>(py * 960.0f / s.viewportHeight) : 0;
}

bool OnScreen(const Rect& r)
{
    const State& s = Get();
    return r.right > 0.0f && r.bottom > 0.0f && r.left < s.viewportWidth && r.top < s.viewportHeight;
}

Rect Clipped(const Rect& r)
{
    const State& s = Get();
    return Rect{std::max(r.left, 0.0f), std::max(r.top, 0.0f), std::min(r.right, s.viewportWidth),
                std::min(r.bottom, s.viewportHeight)};
}
} // namespace

void Enable(bool on, bool wideScreen)
{
    State& s = Get();
    s.enabled = on;
    s.wideScreen = wideScreen;
    s.lines = 0;
    s.reportCount = 0;
}

bool Enabled() { return Get().enabled; }

void NotePrint(const PrintedText& printed)
{
    State& s = Get();
    if (!s.enabled || printed.text == nullptr)
        return;
    if (s.developerTexts > 0)
    {
        // A release program shows its players none of the developer's texts.
        if (!CurrentEdition().debugChecks && printed.drawn && FirstTime(Hash(printed.text) ^ 0x44455645u, 1.0f, 1.0f))
        {
            char excerpt[kExcerptBytes];
            Excerpt(printed.text, excerpt);
            vantoPrintf("Text fit: \"%s\" is a developer's text on a player's screen\n", excerpt);
        }
        return;
    }
    s.viewportWidth = static_cast<float>(vantoGlGetViewportWidth());
    s.viewportHeight = static_cast<float>(vantoGlGetViewportHeight());
    const int print = ++s.prints;
    bool shown = false;
    for (int i = 0; i < printed.inkCount; ++i)
        shown = shown || OnScreen(printed.lineInk[i]);
    if (!shown || !printed.drawn)
        return;

    int x = 0, y = 0;
    VirtualPosition(printed.box.left, printed.box.top, x, y);
    char excerpt[kExcerptBytes];
    Excerpt(printed.text, excerpt);
    const uint32_t hash = Hash(printed.text);
    const float boxW = printed.box.right - printed.box.left;
    const float boxH = printed.box.bottom - printed.box.top;
    const Rect& box = printed.box;
    float overhang = 0.0f, widest = 0.0f;
    for (int i = 0; i < printed.inkCount; ++i)
    {
        const Rect& ink = printed.lineInk[i];
        overhang = std::max(overhang, std::max(box.left - ink.left, ink.right - box.right));
        widest = std::max(widest, ink.right - ink.left);
    }
    const int boxWidth = static_cast<int>(0.5f + (box.right - box.left) * printed.unitsPerPixelX);
    if (overhang > std::max(kOverhangPixels, kOverhangShare * printed.pixelSize) &&
        FirstTime(hash ^ 0x57494445u, boxW, boxH))
        vantoPrintf("Text fit: \"%s\" is %d wide, its box %d (at %d,%d)\n", excerpt,
                    static_cast<int>(0.5f + widest * printed.unitsPerPixelX), boxWidth, x, y);
    float offScreen = 0.0f;
    for (int i = 0; i < printed.inkCount; ++i)
        offScreen = std::max(offScreen, std::max(-printed.lineInk[i].left, printed.lineInk[i].right - s.viewportWidth));
    if (printed.visible && offScreen > kOverhangPixels && FirstTime(hash ^ 0x45444745u, boxW, boxH))
        vantoPrintf("Text fit: \"%s\" runs off the screen (at %d,%d)\n", excerpt, x, y);
    if (printed.lines > printed.linesTheBoxHolds && FirstTime(hash ^ 0x4C494E45u, boxW, boxH))
        vantoPrintf("Text fit: \"%s\" takes %d lines, its box %d high holds %d (at %d,%d)\n", excerpt, printed.lines,
                    static_cast<int>(0.5f + (box.bottom - box.top) * printed.unitsPerPixelY), printed.linesTheBoxHolds,
                    x, y);

    for (int i = 0; printed.visible && i < printed.inkCount && s.lines < kMaxFrameLines; ++i)
    {
        if (!OnScreen(printed.lineInk[i]))
            continue;
        Line& line = s.frame[s.lines++];
        line.ink = Clipped(printed.lineInk[i]);
        line.textHash = hash;
        line.print = print;
        std::memcpy(line.excerpt, excerpt, sizeof(excerpt));
    }
}

void CoverScreen() { EndFrame(); }

DeveloperTexts::DeveloperTexts() { ++Get().developerTexts; }
DeveloperTexts::~DeveloperTexts() { --Get().developerTexts; }

void EndFrame()
{
    State& s = Get();
    for (int i = 0; i < s.lines; ++i)
    {
        for (int j = i + 1; j < s.lines; ++j)
        {
            const Line& a = s.frame[i];
            const Line& b = s.frame[j];
            // A text printed again over itself, as a shadow or a sung line's colour does, shows as one.
            if (a.print == b.print || a.textHash == b.textHash)
                continue;
            const float width = std::min(a.ink.right, b.ink.right) - std::max(a.ink.left, b.ink.left);
            const float height = std::min(a.ink.bottom, b.ink.bottom) - std::max(a.ink.top, b.ink.top);
            if (width <= kTouchPixels || height <= kTouchPixels)
                continue;
            if (!FirstTime(std::min(a.textHash, b.textHash) * 31u + std::max(a.textHash, b.textHash), 1.0f, 1.0f))
                continue;
            int x = 0, y = 0;
            VirtualPosition(std::max(a.ink.left, b.ink.left), std::max(a.ink.top, b.ink.top), x, y);
            vantoPrintf("Text fit: \"%s\" and \"%s\" overlap (at %d,%d)\n", a.excerpt, b.excerpt, x, y);
        }
    }
    s.lines = 0;
}
} // namespace textfit
