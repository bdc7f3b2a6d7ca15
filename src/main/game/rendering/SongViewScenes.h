#pragma once

class TrilFXAnimeshScene;

// The animated-mesh scenes the song view's plates, docks, bars and title sit in, asked of the effects manager
// by name. Without a manager (tools, some tests) no scene exists and every element takes its fallback.
namespace songviewscenes
{
enum AnimeshMode
{
    kPlayAndEnd = 0,
    kPlayAndStick = 1,
    kLoop = 2,
};

TrilFXAnimeshScene* GetAnimesh(const char* name);
bool IsAnimeshPlaying(const char* name);
// The scene has played to its last frame and stays there.
bool AnimeshHolds(const char* name);
void PlayAnimesh(const char* name, float x, float y, float z, AnimeshMode mode);
void StopAnimesh(const char* name);
// The four corner points of a layer of a scene, as eight floats; false when the scene or the layer is missing.
bool FindSceneLayer(const char* scene, const char* layer, float corners[8]);
// The scene's first two anchor points (x, y, x, y); zero without the scene.
void AnchorPoints(const char* scene, float anchors[4]);
// The flair-up effect of a singer reaching a new flair level.
void SetFlairUp(int player, int level);
void CreateParticleEffect(const char* name, float x, float y, float z);
} // namespace songviewscenes
