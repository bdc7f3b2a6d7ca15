/*
 * Returns fixed fallbacks, a zero handle and false, and touches no output.
 */
#include "main/game/rendering/SongRendererStandIn.h"

namespace rendererstandin
{
uint32_t AvatarTexture(int) { return 0; }
bool FindSongTitle(const std::string&, SongTitle&) { return false; }
} // namespace rendererstandin
