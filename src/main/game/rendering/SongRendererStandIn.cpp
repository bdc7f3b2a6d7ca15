#include "main/game/rendering/SongRendererStandIn.h"

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/ScoringEffectsStandIn.h"

namespace rendererstandin
{
int GetTrueIndex(unsigned int player, bool singleMicDuet)
{
    const MainGameData& game = g_pDataStore->maingame;
    if (!singleMicDuet && game.m_academyMode == AcademyMode_Off)
        return static_cast<int>(player);
    const Player* owner = player < MainGameData::kMaxPlayers ? game.m_players[player] : nullptr;
    const SongData::Song* song = owner ? owner->GetSongData() : nullptr;
    if (!song || owner->GetCurrentPage() >= song->m_pages.size())
        return static_cast<int>(player);
    const int holder = song->m_pages[owner->GetCurrentPage()].m_MicHolder;
    return holder >= 1 && holder <= 3 ? holder - 1 : static_cast<int>(player);
}
} // namespace rendererstandin

namespace rendererstandin
{
bool FindSceneLayer(const char*, const char*, float*) { return false; }
} // namespace rendererstandin

namespace rendererstandin
{
TrilFXAnimeshScene* GetAnimesh(const char*) { return nullptr; }
bool IsAnimeshPlaying(const char*) { return false; }
bool AnimeshHolds(const char*) { return false; }
void PlayAnimesh(const char* name, float x, float y, float z, AnimeshMode mode)
{
    fxstandin::PlayAnimesh(name, x, y, z, static_cast<int>(mode));
}
void StopAnimesh(const char* name) { fxstandin::StopAnimesh(name); }
void SetFlairUp(int, int) {}
uint32_t AvatarTexture(int) { return 0; }
void AnchorPoints(const char*, float anchors[4])
{
    for (int i = 0; i < 4; ++i)
        anchors[i] = 0.0f;
}
bool FindSongTitle(const std::string&, SongTitle&) { return false; }
} // namespace rendererstandin
