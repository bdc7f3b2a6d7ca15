/*
 * Maps an effect type to its starting parameters and to the processor that does its work. The
 * check for known types and the copying of defaults both go through one table lookup. Building a
 * processor uses a separate switch that hands the type to its family's maker, so a new effect
 * needs an entry in both places.
 */
#include "host/audio/EngineEffects.h"

#include "host/audio/EngineTypes.h"

#include <algorithm>
#include <vector>

namespace FMOD
{
namespace
{
struct EffectType
{
    int type;
    std::vector<float> defaults;
};

// Starting values, parameter by parameter (see each unit for what they mean).
const EffectType kEffectTypes[] = {
    {kDspTypeMixer, {}},
    {kDspTypeLowpass, {5000.0f, 1.0f}},
    {kDspTypeHighpass, {5000.0f, 1.0f}},
    {kDspTypeEcho, {500.0f, 0.5f, 0.0f, 1.0f, 1.0f}},
    {kDspTypeFlange, {0.45f, 0.55f, 1.0f, 0.1f}},
    {kDspTypeNormalize, {5000.0f, 0.1f, 20.0f}},
    {kDspTypeParamEQ, {8000.0f, 1.0f, 1.0f}},
    {kDspTypePitchShift, {1.0f, 1024.0f}},
    {kDspTypeChorus, {0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f, 0.0f}},
    {kDspTypeCompressor, {0.0f, 50.0f, 50.0f, 0.0f}},
    {kDspTypeSFXReverb,
     {0.0f, -1000.0f, -100.0f, 0.0f, 1.49f, 0.83f, -2602.0f, 0.007f, 200.0f, 0.011f, 100.0f, 100.0f, 5000.0f, 0.0f,
      250.0f}},
};

const EffectType* Find(int type)
{
    for (const EffectType& known : kEffectTypes)
        if (known.type == type)
            return &known;
    return nullptr;
}
}

bool EffectTypeKnown(int type) { return Find(type) != nullptr; }

void EffectDefaults(int type, float* parameters, size_t count)
{
    // An unknown type leaves the array untouched. The smaller size wins: with room for 3 values
    // the echo gets 500, 0.5 and 0.
    if (const EffectType* known = Find(type))
        std::copy_n(known->defaults.begin(), std::min(count, known->defaults.size()), parameters);
}

std::unique_ptr<EffectProcessor> MakeEffectProcessor(int type, float sampleRate)
{
    switch (type)
    {
    case kDspTypeLowpass:
    case kDspTypeHighpass:
    case kDspTypeParamEQ:
        return MakeFilter(type, sampleRate);
    case kDspTypeEcho:
    case kDspTypeFlange:
    case kDspTypeChorus:
        return MakeDelayEffect(type, sampleRate);
    case kDspTypeNormalize:
    case kDspTypeCompressor:
        return MakeDynamics(type, sampleRate);
    case kDspTypeSFXReverb:
        return MakeReverb(sampleRate);
    case kDspTypePitchShift:
        return MakePitchShift(sampleRate);
    // The mixer lands here although the table knows it, so null alone does not mean an unknown
    // type.
    default:
        return nullptr;
    }
}
}
