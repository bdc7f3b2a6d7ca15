/*
 * Keeps the program's factory in one pointer and forwards the factory calls to the USB factory
 * inside it; InitNewMicFactory must run before GetNewMicFactory.
 */
#include "main/microphone/MicFactoryWii.h"

#include "base/vantoAssert.h"

namespace Audio
{
namespace
{
NewMicFactory* g_fac = nullptr;
}

void MicFactoryWii::Update(float dt) { m_logitech.Update(dt); }

unsigned int MicFactoryWii::GetNum() const { return m_logitech.GetNum(); }

NewMic* MicFactoryWii::GetMic(unsigned int id) const { return m_logitech.GetMic(id); }

void InitNewMicFactory()
{
    VANTO_ASSERT(!g_fac);
    g_fac = new MicFactoryWii();
}

NewMicFactory* GetNewMicFactory()
{
    VANTO_ASSERT(g_fac);
    return g_fac;
}

// The replaced factory is not deleted, so a second call can put it back.
NewMicFactory* ReplaceNewMicFactoryForTests(NewMicFactory* factory)
{
    NewMicFactory* previous = g_fac;
    g_fac = factory;
    return previous;
}
}
