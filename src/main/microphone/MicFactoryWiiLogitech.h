#pragma once

#include "main/microphone/NewMic.h"

namespace Audio
{
// Creates both USB microphones and, every frame, reads them and gives each
// connected one its saved volume.
class MicFactoryWiiLogitech : public NewMicFactory
{
public:
    MicFactoryWiiLogitech();

    void Update(float dt) override;
    unsigned int GetNum() const override;
    NewMic* GetMic(unsigned int id) const override;

private:
    NewMic* m_mics[MAX_MICS];
};
}
