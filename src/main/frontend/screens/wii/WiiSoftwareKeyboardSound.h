#pragma once

#include <memory>
#include <vector>

namespace host
{
class AudioVoice;
}

// The software keyboard's sound effects, one at a time. Like the rest of our keyboard they need no archive: each of
// the twenty sounds is made by the program, a short tone of its own pitch (a low buzz for the refusals).
class WiiSoftwareKeyboardSound
{
public:
    static const unsigned long kNumSounds = 20;

    static WiiSoftwareKeyboardSound* GetInstance();

    // `path` names the console's sound archive, which our keyboard does not read.
    void Initialize(const char* path);
    void Update() {}
    // Stops the sound playing, if any, and starts this one; ids past the last are ignored.
    void StartSE(unsigned long soundId);
    void StopSEAll();

    // The sound started last, -1 before any (for tests).
    long LastStarted() const { return m_lastStarted; }

private:
    std::vector<std::vector<float>> m_sounds; // 48 kHz stereo frames
    std::shared_ptr<host::AudioVoice> m_voice;
    long m_lastStarted = -1;
};
