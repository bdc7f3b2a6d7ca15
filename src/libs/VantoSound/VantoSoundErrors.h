#pragma once

#include "base/StaticSingleton.h"

namespace VantoSound
{
// Every engine result of the library passes through here with the caller's file and line. Any error stops the
// debug program; release programs carry on with whatever the engine left.
class VantoSoundErrors : public StaticSingleton<VantoSoundErrors>
{
public:
    virtual ~VantoSoundErrors() {}
    virtual void ErrorCheck(int result, const char* file, int line);
};
}

#define VANTO_SOUND_CHECK(result) VantoSound::VantoSoundErrors::Instance().ErrorCheck((result), __FILE__, __LINE__)
