#include "main/game/rendering/SongRendererStandIn.h"

#include "main/game/logic/ScoringEffectsStandIn.h"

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
bool FindSceneLayer(const char*, const char*, float*) { return false; }
void AnchorPoints(const char*, float anchors[4])
{
    for (int i = 0; i < 4; ++i)
        anchors[i] = 0.0f;
}
void SetFlairUp(int, int) {}
uint32_t AvatarTexture(int) { return 0; }
bool FindSongTitle(const std::string&, SongTitle&) { return false; }
} // namespace rendererstandin
