#pragma once

#include <cstdint>
#include <string>

class TrilFXAnimeshScene;

// What the song view's elements need of neighbours that have not landed: the effects manager's animated-mesh
// scenes and flair-up effect, the content catalogue's song titles and the front end's avatars. Until then
// no scene exists, so everything placed by a scene layer takes its fallback.
namespace rendererstandin
{
enum AnimeshMode
{
    kPlayAndEnd = 0,
    kPlayAndStick = 1,
    kLoop = 2,
};

TrilFXAnimeshScene* GetAnimesh(const char* name);
bool IsAnimeshPlaying(const char* name);
bool AnimeshHolds(const char* name);
void PlayAnimesh(const char* name, float x, float y, float z, AnimeshMode mode);
void StopAnimesh(const char* name);
// The four corner points of a layer of a scene, as eight floats.
bool FindSceneLayer(const char* scene, const char* layer, float corners[8]);
// The scene's first two anchor points (x, y, x, y); zero without the scene.
void AnchorPoints(const char* scene, float anchors[4]);

// The effects manager's flair-up effect for a singer reaching a new flair level.
void SetFlairUp(int player, int level);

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
