#pragma once

#include <string>
#include <vector>

class ScoreKeeper;

// The effects that scoring triggers, until the effects manager lands: note sparks that fly to
// the flair meter and the bonus-page medal animations. Sparks wait in flight until LandSparks,
// which does what a particle's arrival at the meter does.
namespace fxstandin
{

// A spark effect started at a point of the song view; `keeper` is told when it lands.
void CreateParticleEffect(const char* effectFile, float x, float y, float z, ScoreKeeper* keeper);
// Plays an animated-mesh scene once, or holding or looping by mode.
void PlayAnimesh(const char* name, float x, float y, float z, int mode);
void StopAnimesh(const char* name);

void LandSparks();
// A keeper that goes away takes its sparks in flight with it.
void ForgetKeeper(const ScoreKeeper* keeper);

size_t SparksInFlight();
// What was started, in order ("particle <file>", "animesh <name>" or "stop <name>"), for tools and tests.
const std::vector<std::string>& StartedEffects();
void ClearStartedEffects();

} // namespace fxstandin
