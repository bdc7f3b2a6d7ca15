#pragma once

#include <string>

namespace Frontend
{
// The debug program's jump into the song road (mode ident, part selection, song summary) arrives without a song
// chosen: the current match gets the catalogue's first song, sung by one singer, or its first duet, by two, for the
// part selection, and the ident leads on as the song selection would have it.
void PrepareSongRoadJump(const std::string& screen);
}
