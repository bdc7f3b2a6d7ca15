#pragma once

#include <cstdint>
#include <string>

// What the song view needs of neighbours that have not landed: the content catalogue's song titles and the
// front end's avatar pictures.
namespace rendererstandin
{
// The front end's avatar picture of a profile slot (-1: the everyone picture); 0 while there is no front end.
uint32_t AvatarTexture(int singer);

struct SongTitle
{
    std::string name;
    std::string artist;
    bool smallText = false;
};
// The catalogue's song of that id; false while there is no catalogue to ask.
bool FindSongTitle(const std::string& songId, SongTitle& out);
} // namespace rendererstandin
