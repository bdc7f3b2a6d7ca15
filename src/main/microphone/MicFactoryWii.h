#pragma once

#include "main/microphone/MicFactoryWiiLogitech.h"

namespace Audio
{
// The console's microphone factory: USB microphones only.
class MicFactoryWii : public NewMicFactory
{
public:
    void Update(float dt) override;
    unsigned int GetNum() const override;
    NewMic* GetMic(unsigned int id) const override;

private:
    MicFactoryWiiLogitech m_logitech;
};
}
