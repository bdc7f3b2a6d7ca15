/*
 * Prints the lyric lines and measures text along them, so that other code can find the x of a
 * syllable. Printing and measuring both take their font size from SetupFontSize and centre on the
 * same x, which keeps measured positions over the printed letters. Colour and alpha are chosen
 * only when printing.
 */
#include "main/game/rendering/Lyrics.h"

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/Font/Font.h"

namespace lyrics
{
int LineY(unsigned int player, unsigned int line)
{
    if (player == 0)
        return line == 1 ? 795 : 850;
    return line == 1 ? 105 : 60;
}
} // namespace lyrics

namespace
{
// One-microphone duets and lessons fill with the colour of whoever holds the microphone on the page.
unsigned int FillColour(unsigned int player)
{
    // The holder is read from the first player's chart and page, whichever singer is asked for. A
    // missing player, a page past the end or a holder outside the range falls back to the singer's
    // own colour.
    const MainGameData& game = g_pDataStore->maingame;
    const GameSkin& skin = InGameSkin();
    const bool byHolder = game.m_duetMode == DuetMode_SingleMicrophone ||
                          g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kAcademy;
    if (byHolder)
    {
        const Player* first = game.m_players[0];
        const SongData::Song* song = first ? first->GetSongData() : nullptr;
        if (song && first->GetCurrentPage() < song->m_pages.size())
        {
            const int holder = song->m_pages[first->GetCurrentPage()].m_MicHolder;
            if (holder >= Player::PlayerMicHolder_Player1 && holder <= Player::PlayerMicHolder_Together)
                return skin.GetLyricFillColor(static_cast<unsigned int>(holder - 1));
        }
    }
    return skin.GetLyricFillColor(player);
}
} // namespace

void SetupFontSize(CFont& font, unsigned int line, bool) { font.m_size = line == 1 ? 50 : 42; }

void RenderLyrics(const std::string& text, unsigned int player, unsigned int line, bool filled)
{
    CFont font(lyrics::kDefaultFace, 50);
    SetupFontSize(font, line, filled);
    // The low byte is the alpha. It is cleared here so that the line's own alpha, 255 or 136, can
    // be put in.
    const unsigned int colour = filled ? FillColour(player) & 0xFFFFFF00u : 0xFFFFFF00u;
    font.m_colour = colour | (line == 1 ? lyrics::kFirstLineAlpha : lyrics::kSecondLineAlpha);
    Print(font, kPrintCentreX, 0, lyrics::LineY(player, line), lyrics::kLineBoxWidth, lyrics::kLineBoxHeight,
          text.c_str());
}

float GetXPosAtPartialPointInLine(const std::string& line, const std::string& prefix, unsigned int lineNumber)
{
    CFont font(lyrics::kDefaultFace, 50);
    SetupFontSize(font, lineNumber, false);
    const float start = lyrics::kLineCentreX - 0.5f * static_cast<float>(font.StringWidth(line.c_str()));
    if (prefix.empty())
        return start;
    return start + static_cast<float>(font.StringWidth(prefix.c_str()));
}

float GetIndividualWordWidth(std::string word)
{
    CFont font(lyrics::kDefaultFace, 50);
    SetupFontSize(font, 1, false);
    return static_cast<float>(font.StringWidth(word.c_str()));
}
