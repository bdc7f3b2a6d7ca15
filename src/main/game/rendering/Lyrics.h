#pragma once

#include <string>

class CFont;

// The lyric lines of the song view: each singer's current page as one centred line, and the next page as a
// smaller, dimmer preview.
namespace lyrics
{
const unsigned int kDefaultFace = 0xE35E00DF;
const float kLineCentreX = 853.5f;
const int kLineBoxWidth = 1707;
const int kLineBoxHeight = 40;
const unsigned int kFirstLineAlpha = 255;
const unsigned int kSecondLineAlpha = 136;

// Where a singer's line sits, top of its box.
int LineY(unsigned int player, unsigned int line);
} // namespace lyrics

void SetupFontSize(CFont& font, unsigned int line, bool filled);
void RenderLyrics(const std::string& text, unsigned int player, unsigned int line, bool filled);
// The x where `prefix` ends inside `line` printed centred at the size of line number `lineNumber`.
float GetXPosAtPartialPointInLine(const std::string& line, const std::string& prefix, unsigned int lineNumber);
float GetIndividualWordWidth(std::string word);
