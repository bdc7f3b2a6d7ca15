/*
 * Paints the software keyboard from the manager's state without changing it: a dimmed background,
 * the panel, the text field with its counter, then the current page's keys. The opening level
 * serves both as the alpha of all that is painted and as the distance the panel still has to
 * slide. The key rectangles are the same ones the input side tests, so picture and pointer agree.
 * The blend mode and the model-view matrix are put back at the end.
 */
#include "main/frontend/screens/wii/SoftwareKeyboardManager.h"

#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/TextFit.h"
#include "main/ui/TextEncoding.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace textinput
{
namespace extend
{
namespace memo
{
namespace
{
const unsigned int kDefaultFace = 0xE35E00DF; // "default"
const int kModelView = 2;
const unsigned int kOkText = 0x6AA1BDF0;
const unsigned int kCancelText = 0x804B3E14;

const uint32_t kDim = 0x00000090;
const uint32_t kPanel = 0x1C2F6BFF;
const uint32_t kKey = 0x2E4A9AFF;
const uint32_t kSpecialKey = 0x22386EFF;
const uint32_t kFocus = 0xF08C1EFF;
const uint32_t kField = 0x0B1330FF;
const uint32_t kWhite = 0xFFFFFFFF;
// How far the panel slides up while it opens.
const float kSlide = 60.0f;

// Scales only the alpha in the low byte and keeps the colour bytes. The added half rounds to
// nearest: 255 at 0.5 gives 127.5 and is stored as 128. The factor must stay within 0 to 1, or the
// result would spill into the byte above.
uint32_t Faded(uint32_t colour, float alpha)
{
    const float a = static_cast<float>(colour & 0xFF) * alpha;
    return (colour & 0xFFFFFF00u) | static_cast<uint32_t>(a + 0.5f);
}

void Quad(float x, float y, float w, float h, uint32_t colour, float alpha)
{
    vantoGlColor(Faded(colour, alpha));
    vantoGlDrawQuadTL(x, y, 0.0f, w, h);
}

// Fonts tint by the current colour: it is set to white first.
void Text(const char* text, int size, int flags, float x, float y, float w, float h, float alpha)
{
    CFont font(kDefaultFace, size);
    font.m_colour = Faded(kWhite, alpha);
    vantoGlColor(kWhite);
    Print(font, flags, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), text);
}

std::string Utf8(const std::u16string& text)
{
    char out[256] = {};
    size_t written = 0;
    // One byte is held back for the terminator, so at most 255 bytes of UTF-8 come out.
    ConvertUtf16ToUtf8(text.c_str(), out, sizeof(out) - 1, written);
    out[written] = 0;
    return out;
}

// A character key's label lives in scratch and holds only until scratch changes, so each label
// must be used before the next is asked for.
const char* KeyLabel(const keys::Key& key, bool upper, int page, std::string& scratch)
{
    // Indexed by the page showing, but naming the page the key leads to: page 0 offers the
    // accented letters, page 1 the digits, page 2 the plain letters.
    static const char* const kNextPage[keys::kNumPages] = {"\xC3\x80\xC3\x89", "123", "ABC"}; // "ÀÉ"
    switch (key.kind)
    {
    case keys::Kind::kChar:
        scratch = Utf8(std::u16string(1, upper ? key.upper : key.lower));
        return scratch.c_str();
    case keys::Kind::kShift:
        return upper ? "aA" : "Aa";
    case keys::Kind::kPage:
        return kNextPage[page];
    case keys::Kind::kSpace:
        return "";
    case keys::Kind::kBackspace:
        return "\xC2\xAB"; // «
    case keys::Kind::kCancel:
        return Language::GetString(static_cast<int>(kCancelText));
    case keys::Kind::kOK:
        return Language::GetString(static_cast<int>(kOkText));
    }
    return "";
}
}

void Manager::draw() const
{
    const float alpha = Openness();
    if (m_state == State::kClosed || alpha <= 0.0f)
        return;
    textfit::CoverScreen();
    // The projection has y up; the keyboard is laid out with y down like the rest of the game.
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(kModelView);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlScaleXYZ(1.0f, -1.0f, 1.0f);
    // After the flip a positive y moves down: at an openness of 0.25 the keyboard sits 45 units
    // low, at 1 it is in place.
    vantoGlTranslate(0.0f, kSlide * (1.0f - alpha), 0.0f);
    vantoGlUpdateMatrix();
    const int blend = vantoGetBlendmode();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);

    Quad(-500.0f, -300.0f, 1000.0f, 600.0f, kDim, alpha);
    const keys::Field field = keys::TextField();
    Quad(field.x - 16.0f, field.y - 16.0f, field.w + 32.0f, 360.0f, kPanel, alpha);
    Quad(field.x, field.y, field.w, field.h, kField, alpha);

    // A secret text gives one asterisk per UTF-16 unit, the same unit the counter and the length
    // limit use.
    std::string shown = m_secret ? std::string(m_text.size(), '*') : Utf8(m_text);
    shown += "_"; // the caret
    // The box is 100 narrower than the field, which leaves the right end to the counter.
    Text(shown.c_str(), 32, kPrintCentreY, field.x + 12.0f, field.y, field.w - 100.0f, field.h, alpha);
    char count[16];
    std::snprintf(count, sizeof(count), "%u/%u", static_cast<unsigned int>(m_text.size()), m_maxLength);
    Text(count, 20, kPrintRight | kPrintCentreY, field.x, field.y, field.w - 12.0f, field.h, alpha);

    const std::vector<keys::Key>& keys = keys::PageKeys(m_page);
    std::string scratch;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const keys::Key& key = keys[i];
        const bool focused = static_cast<int>(i) == m_focus;
        if (focused)
            Quad(key.x - 3.0f, key.y - 3.0f, key.w + 6.0f, key.h + 6.0f, kFocus, alpha);
        const bool shiftLit = key.kind == keys::Kind::kShift && m_upper;
        Quad(key.x, key.y, key.w, key.h, key.kind == keys::Kind::kChar && !shiftLit ? kKey : kSpecialKey, alpha);
        if (key.kind == keys::Kind::kSpace)
            Quad(key.x + 24.0f, key.y + key.h - 16.0f, key.w - 48.0f, 4.0f, kWhite, alpha);
        const int size = key.kind == keys::Kind::kChar ? 26 : 20;
        Text(KeyLabel(key, m_upper, m_page, scratch), size, kPrintCentreX | kPrintCentreY, key.x, key.y, key.w, key.h,
             alpha);
    }

    vantoSetBlendmode(blend);
    vantoGlColor(kWhite);
    vantoGlPopMatrix();
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(matrixMode);
}
}
}
}
