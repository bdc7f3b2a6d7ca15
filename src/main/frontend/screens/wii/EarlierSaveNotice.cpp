/*
 * Picks between two localised messages. Songs are matched against the lost save's two number lists
 * to build a short title list; an empty list leads to the general message, otherwise the titles
 * are formatted into the longer one.
 */
#include "main/frontend/screens/wii/EarlierSaveNotice.h"

#include "main/awards/SaferPrintf.h"
#include "main/data/ContentPack.h"
#include "main/frontend/screens/menus/personal/HighScoreSongs.h"
#include "main/savegame/LostProgress.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Frontend
{
namespace
{
const size_t kMaxTitles = 3;
const int kMaxMessageLen = 320;

bool Has(const std::vector<int>& numbers, int number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The catalogue's songs the last save had results of, in the catalogue's order.
std::string LostTitles(const LostProgress& lost, const Data::ContentPack& catalogue)
{
    std::string titles;
    size_t named = 0;
    for (const Data::Song* song : catalogue.m_songs)
    {
        // The two lists number songs differently: one by the id read as a number, the other by
        // table index. A hit in either is enough, and a song in both is still named once.
        const bool sung = Has(lost.rosterSongs, std::atoi(song->m_id.c_str())) ||
                          Has(lost.tableSongs, highscores::TableIndexOfSong(catalogue, song->m_id));
        if (!sung)
            continue;
        // The count is compared before it goes up, so the ellipsis needs a fourth match: three
        // songs give "A, B, C", four or more give "A, B, C, …".
        if (named++ == kMaxTitles)
            return titles + ", \u2026";
        titles += (titles.empty() ? "" : ", ") + song->m_name;
    }
    return titles;
}

const char* Text(const char* label) { return Language::GetString(Language::GetStringId(label)); }
}

std::string EarlierSaveNotice(const LostProgress& lost, const Data::ContentPack* catalogue)
{
    // A null catalogue or unreadable lost data leaves the titles empty, so neither is used
    // further.
    const std::string titles = lost.readable && catalogue ? LostTitles(lost, *catalogue) : std::string();
    if (titles.empty())
        return Text("MEMCARD_Earlier_Save_Loaded");
    // The list's format comes from the language file: checked before it is used.
    char msg[kMaxMessageLen];
    SaferPrintf(msg, sizeof(msg), "%s", Text("MEMCARD_Earlier_Save_Loaded_Songs"), titles.c_str());
    return msg;
}
}
