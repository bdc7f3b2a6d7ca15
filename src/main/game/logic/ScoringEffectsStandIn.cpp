/*
 * Keeps a log of started effects and a list of keepers with a spark in flight, one entry per
 * spark. Nothing lands by itself: LandSparks must be called to pass the waiting sparks on to their
 * keepers.
 */
#include "main/game/logic/ScoringEffectsStandIn.h"

#include <algorithm>

#include "main/game/logic/ScoreKeeper.h"

namespace fxstandin
{

namespace
{
std::vector<ScoreKeeper*>& Flying()
{
    static std::vector<ScoreKeeper*> s_flying;
    return s_flying;
}

std::vector<std::string>& Started()
{
    static std::vector<std::string> s_started;
    return s_started;
}
} // namespace

void CreateParticleEffect(const char* effectFile, float, float, float, ScoreKeeper* keeper)
{
    Started().push_back(std::string("particle ") + effectFile);
    if (keeper)
        Flying().push_back(keeper);
}

void PlayAnimesh(const char* name, float, float, float, int) { Started().push_back(std::string("animesh ") + name); }

void StopAnimesh(const char* name) { Started().push_back(std::string("stop ") + name); }

void LandSparks()
{
    // Emptying the shared list first keeps this loop valid if a landing starts another spark,
    // which then waits for the next call.
    std::vector<ScoreKeeper*> landing;
    landing.swap(Flying());
    for (ScoreKeeper* keeper : landing)
        keeper->PopSpark();
}

// The list holds plain pointers, so this must run before a keeper is destroyed; it removes all of
// that keeper's entries.
void ForgetKeeper(const ScoreKeeper* keeper)
{
    std::vector<ScoreKeeper*>& flying = Flying();
    flying.erase(std::remove(flying.begin(), flying.end(), keeper), flying.end());
}

size_t SparksInFlight() { return Flying().size(); }

const std::vector<std::string>& StartedEffects() { return Started(); }

void ClearStartedEffects() { Started().clear(); }

} // namespace fxstandin
