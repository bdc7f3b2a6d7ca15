#pragma once

#include <cstdint>
#include <string>

class TrilFXAnimeshScene;

// What the song view's elements need of the song renderer before it lands: the plate whose colours a
// singer uses. Replaced by the renderer's own when it is merged.
namespace rendererstandin
{
int GetTrueIndex(unsigned int player, bool singleMicDuet);
}

namespace rendererstandin
{
// The four corner points of a layer of an animated-mesh scene, as eight floats, once the scenes exist; until
// then there is no layer and callers take their fallback.
bool FindSceneLayer(const char* scene, const char* layer, float corners[8]);
} // namespace rendererstandin

namespace rendererstandin
{
enum AnimeshMode
{
    kPlayAndEnd = 0,
    kPlayAndStick = 1,
    kLoop = 2,
};

// No scene exists until the effects manager's scenes land.
TrilFXAnimeshScene* GetAnimesh(const char* name);
bool IsAnimeshPlaying(const char* name);
bool AnimeshHolds(const char* name);
void PlayAnimesh(const char* name, float x, float y, float z, AnimeshMode mode);
void StopAnimesh(const char* name);
// The effects manager's flair-up effect for a singer reaching a new flair level.
void SetFlairUp(int player, int level);
// The front end's avatar picture of a profile slot (-1: the everyone picture); 0 while there is no front end.
uint32_t AvatarTexture(int singer);
// The scene's first two anchor points (x, y, x, y); zero without the scene.
void AnchorPoints(const char* scene, float anchors[4]);

struct SongTitle
{
    std::string name;
    std::string artist;
    bool smallText = false;
};
// The catalogue's song of that id; false while there is no catalogue to ask.
bool FindSongTitle(const std::string& songId, SongTitle& out);
} // namespace rendererstandin
