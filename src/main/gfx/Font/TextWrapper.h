#pragma once

class CTypeFace;

// Lays a text out into lines no wider than a width where words allow. Lives on the stack for one print and
// points into the caller's text; nothing is allocated.
class CTextWrapper
{
public:
    static const unsigned long kMaxLines = 32;

    struct _LINE
    {
        const char* pStr;           // start in the caller's text; null for a line without characters
        unsigned long nrCharacters; // characters, not bytes
        unsigned int width;         // face pixels
    };

    CTextWrapper();
    virtual ~CTextWrapper() {}

    // Answers the line count (at least 1). Text that needs more than 32 lines is cut after the 32nd.
    unsigned long Format(unsigned int maxWidth, const CTypeFace* pTypeFace, const char* pStr);

    const _LINE& Line(int line) const;

private:
    bool StartNextLine(unsigned long& current);

    unsigned long m_nrTextLines;
    _LINE m_line[kMaxLines];
};
