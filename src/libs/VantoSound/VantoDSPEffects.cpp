/*
 * Creates the engine unit behind each effect and sets the few parameters that need a starting
 * value; the others keep the engine's defaults until a setter is called. The multiply effect is
 * the exception, as it owns a second unit and must wire, remove and release the pair itself.
 */
#include "libs/VantoSound/VantoDSPEffects.h"

#include "host/audio/EngineDsp.h"
#include "libs/VantoSound/VantoSoundErrors.h"

namespace VantoSound
{
namespace
{
// Set by the constructors where the encore screens never set it themselves.
constexpr float kFilterResonance = 0.15f;
constexpr float kEchoDecayRatio = 0.025f;
constexpr float kNormalizeFadeTimeMs = 2500.0f;
constexpr float kNormalizeThreshold = 0.05f;
}

VantoDSPFlange::VantoDSPFlange() : VantoDSPEffect(DSPEffectTypeFlange) {}

VantoDSPPitchShift::VantoDSPPitchShift() : VantoDSPEffect(DSPEffectTypePitchShift) {}

VantoDSPChorus::VantoDSPChorus() : VantoDSPEffect(DSPEffectTypeChorus) {}

VantoDSPHighPass::VantoDSPHighPass() : VantoDSPEffect(DSPEffectTypeHighpass) { SetResonance(kFilterResonance); }

// Parameter 1 is set by number, as this class has no resonance setter.
VantoDSPLowPass::VantoDSPLowPass() : VantoDSPEffect(DSPEffectTypeLowpass) { SetParameter(1, kFilterResonance); }

VantoDSPEcho::VantoDSPEcho() : VantoDSPEffect(DSPEffectTypeEcho) { SetDecayRatio(kEchoDecayRatio); }

VantoDSPNormalize::VantoDSPNormalize() : VantoDSPEffect(DSPEffectTypeNormalize)
{
    SetParameter(0, kNormalizeFadeTimeMs);
    SetParameter(1, kNormalizeThreshold);
}

// The same source is connected twice and the mixer adds its inputs, so a sample of 0.25 leaves as
// 0.5. The second unit is activated here because the linking steps in the base class activate
// m_DSPFilter alone.
VantoDSPMultiply::VantoDSPMultiply() : VantoDSPEffect(DSPEffectTypeMixer), m_MixFilter(CreateUnit(DSPEffectTypeMixer))
{
    VANTO_SOUND_CHECK(m_MixFilter->addInput(m_DSPFilter, nullptr));
    VANTO_SOUND_CHECK(m_MixFilter->addInput(m_DSPFilter, nullptr));
    m_MixFilter->setActive(true);
    m_MixFilter->setBypass(false);
}

VantoDSPMultiply::~VantoDSPMultiply()
{
    // Here, while the effect is still a multiply: the base destructor would take out the first unit alone.
    Detach();
    if (m_MixFilter)
        m_MixFilter->release();
}

// Bridges across both units at once and keeps the double connection between them, so the effect
// still doubles when attached again.
void VantoDSPMultiply::RemoveFromNetwork() { Bridge(m_DSPFilter, m_MixFilter); }

VantoDSPCompress::VantoDSPCompress() : VantoDSPEffect(DSPEffectTypeCompressor) {}

VantoDSPEqualise::VantoDSPEqualise() : VantoDSPEffect(DSPEffectTypeParamEQ) {}

VantoDSPSFXReverb::VantoDSPSFXReverb() : VantoDSPEffect(DSPEffectTypeSFXReverb) {}
}
