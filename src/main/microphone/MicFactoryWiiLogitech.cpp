/*
 * Starts the capture library, creates a microphone object for each id, connected or not, and
 * drives them from Update. Each Update sets the echo delay first, then reads each microphone and
 * applies its saved volume.
 */
#include "main/microphone/MicFactoryWiiLogitech.h"

#include "base/vantoAssert.h"
#include "host/mic/MicLibrary.h"
#include "main/microphone/MicVolumeSetting.h"
#include "main/microphone/NewMicWiiLogitech.h"

namespace Audio
{
MicFactoryWiiLogitech::MicFactoryWiiLogitech()
{
    const int result = micInit();
    VANTO_ASSERT(result == MIC_ERR_NONE);
    for (unsigned int id = 0; id < MAX_MICS; ++id)
    {
        m_mics[id] = new NewMicWiiLogitech(int(id));
        m_mics[id]->TryConnect();
    }
}

void MicFactoryWiiLogitech::Update(float dt)
{
    // The host's echo canceller expects the program's own sound back as late as the player's television.
    int delayMs = 0;
    if (GetMicDelaySetting(delayMs))
        micSetEchoDelay(delayMs);
    for (unsigned int id = 0; id < MAX_MICS; ++id)
    {
        NewMic* mic = m_mics[id];
        VANTO_ASSERT(mic);
        mic->Update(dt);
        if (mic->IsConnected() && SaveManagerExists())
        {
            // Stays 10, which is full volume, when the setting cannot be read; a saved step of 7
            // becomes 0.7.
            int volume = 10;
            GetMicVolumeSetting(int(id), volume);
            mic->SetVolume(volume / 10.0f);
        }
    }
}

unsigned int MicFactoryWiiLogitech::GetNum() const { return MAX_MICS; }

NewMic* MicFactoryWiiLogitech::GetMic(unsigned int id) const
{
    VANTO_ASSERT(id < MAX_MICS);
    // An id out of range answers null if execution continues past the assertion.
    NewMic* mic = id < MAX_MICS ? m_mics[id] : nullptr;
    VANTO_ASSERT(mic);
    return mic;
}
}
