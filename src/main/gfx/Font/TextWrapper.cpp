/*
 * Breaks a UTF-8 text into at most 32 lines by greedy word wrap. Format walks the text through the
 * face's decoder, adds up the current line's width glyph by glyph, and on overflow goes back to
 * the start of the last word and decodes it again on the next line. Its results stay in m_line and
 * m_nrTextLines until the next Format, and Line reads them from there. The lines point into the
 * caller's text, so that text must outlive their use.
 */
#include "main/gfx/Font/TextWrapper.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "main/gfx/Font/TypeFace.h"

namespace
{

const unsigned int kSpace = 32;
const unsigned int kLineFeed = 10;

} // namespace

CTextWrapper::CTextWrapper() : m_nrTextLines(0), m_line() {}

const CTextWrapper::_LINE& CTextWrapper::Line(int line) const
{
    VANTO_ASSERT_MSG(line >= 0 && line < (int)m_nrTextLines, "line >=0 && line < m_nrTextLines && \"Out of bounds!!\"");
    if (line < 0 || line >= int(m_nrTextLines))
        return m_line[0];
    return m_line[line];
}

bool CTextWrapper::StartNextLine(unsigned long& current)
{
    // With 32 lines, index 30 may still move on to 31, but 31 is refused and Format stops.
    if (current + 1 >= kMaxLines)
        return false;
    ++current;
    m_line[current] = _LINE{nullptr, 0, 0};
    return true;
}

unsigned long CTextWrapper::Format(unsigned int maxWidth, const CTypeFace* pTypeFace, const char* pStr)
{
    // The later code state keeps a space that begins a line as part of the line.
    const bool leadingSpaceCounts = CurrentEdition().laterCodeState;
    unsigned long current = 0;
    m_line[0] = _LINE{nullptr, 0, 0};
    m_nrTextLines = 1;
    if (pTypeFace == nullptr || pStr == nullptr)
        return m_nrTextLines;

    const char* pPtr = pStr;
    const char* pLast = pPtr;
    const char* pLastWord = nullptr;
    unsigned long fullWordLength = 0;
    unsigned int fullWordWidth = 0;
    unsigned long lastLength = 0;
    unsigned int lastWidth = 0;
    bool bIsEmptyLine = true;
    const CTypeFace::_XGLYPH* pLastGlyph = nullptr;

    unsigned int c = pTypeFace->UTF8GetNextCharacter(&pPtr);
    while (c != 0)
    {
        _LINE& line = m_line[current];
        // A space normally ends a word. In the later code state, a space that opens a line counts
        // as the start of a word instead.
        const bool opensWord = c != kSpace || (leadingSpaceCounts && line.nrCharacters == 0);
        if (!opensWord)
        {
            pLastWord = nullptr;
        }
        else if (pLastWord == nullptr)
        {
            // The line as it stood before this word, spaces included; an overflow puts the line
            // back to this.
            fullWordLength = line.nrCharacters;
            fullWordWidth = line.width;
            // pPtr is already past the character, so pLast is where it begins.
            pLastWord = pLast;
        }
        if (line.pStr == nullptr)
        {
            line.pStr = pLast;
            line.nrCharacters = 0;
            line.width = 0;
            bIsEmptyLine = true;
        }

        if (c == kLineFeed)
        {
            // Spaces before a line feed are dropped: "ab" with two spaces after it counts 2
            // characters.
            line.nrCharacters = bIsEmptyLine ? 0 : lastLength;
            line.width = bIsEmptyLine ? 0 : lastWidth;
            if (!StartNextLine(current))
                return m_nrTextLines = kMaxLines;
            pLastWord = nullptr;
            pLastGlyph = nullptr;
        }
        else if (const CTypeFace::_XGLYPH* glyph = pTypeFace->Glyph(c))
        {
            unsigned int width = line.width;
            // The previous glyph was added with its bare width; now that another follows, its
            // advance and kerning replace that. With advance 10, width 8, kerning -1 and a next
            // width of 7, the line goes from 8 to 8 + 1 + 7 = 16. A negative correction works
            // through unsigned wrap-around.
            if (pLastGlyph != nullptr)
                width += unsigned(pLastGlyph->xadvance - pLastGlyph->width + pLastGlyph->Kerning(c));
            width += unsigned(glyph->width);
            // The line's first word is never moved, even when too wide: it would overflow the next
            // line in the same way, and the loop would not advance.
            if (c != kSpace && pLastWord != nullptr && pLastWord != line.pStr && line.nrCharacters != 0 && width != 0 &&
                width > maxWidth)
            {
                // The word moves to the next line; this line keeps the spaces before it.
                line.nrCharacters = fullWordLength;
                line.width = fullWordWidth;
                if (!StartNextLine(current))
                    return m_nrTextLines = kMaxLines;
                pPtr = pLastWord;
                pLastWord = nullptr;
                pLastGlyph = nullptr;
            }
            else
            {
                line.width = width;
                pLastGlyph = glyph;
                ++line.nrCharacters;
                if (c != kSpace || (leadingSpaceCounts && line.nrCharacters == 1))
                {
                    // Remembers the end of the last character that is not a trailing space, which
                    // is where a line feed or the end of the text cuts the line.
                    lastLength = line.nrCharacters;
                    lastWidth = line.width;
                    bIsEmptyLine = false;
                }
            }
        }
        else
        {
            // Without a glyph the character adds no width but still counts, because lines are
            // measured in characters of the text.
            ++line.nrCharacters;
        }
        pLast = pPtr;
        c = pTypeFace->UTF8GetNextCharacter(&pPtr);
    }

    // The last line drops trailing spaces as at a line feed. After a final line feed pStr is still
    // null, while bIsEmptyLine describes the line before, so both are tested: "ab" and a line feed
    // give two lines, the second empty.
    _LINE& last = m_line[current];
    if (last.pStr == nullptr || bIsEmptyLine)
    {
        last.nrCharacters = 0;
        last.width = 0;
    }
    else
    {
        last.nrCharacters = lastLength;
        last.width = lastWidth;
    }
    return m_nrTextLines = current + 1;
}
