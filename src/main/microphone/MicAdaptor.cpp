/*
 * Passes a microphone's sample count and sample pointer straight through to a sample chain,
 * copying and buffering nothing.
 */
#include "main/microphone/MicAdaptor.h"

#include "base/vantoAssert.h"
#include "main/microphone/NewMic.h"

namespace Audio
{
MicAdaptor::MicAdaptor(NewMic* mic) : m_mic(mic) { VANTO_ASSERT(m_mic); }

void MicAdaptor::Update(float) {}

unsigned long MicAdaptor::NumValues() const { return m_mic->NumValues(); }

const float* MicAdaptor::GetValues() const { return m_mic->GetValues(); }
}
