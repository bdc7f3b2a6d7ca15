#include "main/microphone/NewMic.h"

#include "libs/Platform/vantoAssert.h"

// Stand-in until microphone capture lands: there is no factory yet, so nothing may ask for one.
namespace Audio
{

void InitNewMicFactory() {}

NewMicFactory* GetNewMicFactory()
{
    VANTO_ASSERT_MSG(false, "g_fac");
    return nullptr;
}

} // namespace Audio
