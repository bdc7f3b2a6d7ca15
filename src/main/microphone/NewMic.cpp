/*
 * Makes destroying a microphone or a factory fail an assertion.
 */
#include "main/microphone/NewMic.h"

#include "base/vantoAssert.h"

namespace Audio
{
NewMic::~NewMic() { VANTO_ASSERT_MSG(false, "new_mics_cannot_be_deleted"); }

NewMicFactory::~NewMicFactory() { VANTO_ASSERT_MSG(false, "mic_factory_cannot_be_deleted"); }
}
