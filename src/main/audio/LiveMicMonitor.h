#pragma once

#include "host/audio/EngineTypes.h"

namespace Audio
{
class AutoGainSource;

// Plays one singer's microphone through the speakers: a one-second looping 16-bit sound at 32000 Hz into which
// each frame's newest samples are written a short way ahead of the engine's play cursor.
class Playback2
{
public:
    static constexpr unsigned long kCapacity = 4000;
    static constexpr unsigned int kSampleRate = 32000;
    static constexpr unsigned int kSoundBytes = kSampleRate * 2;
    static constexpr unsigned int kPrimingUpdates = 6;

    explicit Playback2(unsigned int micID);
    ~Playback2();
    Playback2(const Playback2&) = delete;
    Playback2& operator=(const Playback2&) = delete;

    void Update();
    // Mean square of the gain stage's last update.
    float GetLoudness() const;
    void SetChannelVolume(float volume);

    unsigned int GetWriteHead() const { return m_writeHead; }
    bool IsPrimed() const { return m_primed; }

private:
    void TakeData();
    void Convert();
    void KeepLead();
    void WriteToSample();
    void WriteToBlock(void* span, unsigned int bytes);
    void WriteSilence();
    // Nothing came this frame: once the play cursor has passed what was written, writing starts again at the cursor.
    void CatchUpWithCursor();
    unsigned int SilenceBytes() const;
    bool MicConnected() const;

    unsigned int m_micIndex;
    FMOD::Sound* m_sound = nullptr;
    FMOD::Channel* m_channel = nullptr;
    unsigned int m_writeHead = 0; // byte offset inside the sound, always even
    float m_buf[kCapacity];
    unsigned long m_idxRawMicData = 0;
    short m_cnvBuf[kCapacity];
    unsigned long m_index = 0;
    unsigned long m_capacity = kCapacity;
    short m_lastSample = 0;
    AutoGainSource* m_gain = nullptr;
    unsigned int m_initialFrameCount = 0;
    bool m_primed = false;
};

constexpr unsigned int NUM_PLAYBACKS = 2;

// Module state; tests read it back and reset it with ShutdownMicPlayback2.
extern bool ENABLED;
extern Playback2* g_playbacks[NUM_PLAYBACKS];
extern float g_vol[NUM_PLAYBACKS];
extern bool g_micMuted;
extern float g_micUnmuteTimer;

// The engine's lead limit in bytes: three frames of engine samples, taken as bytes.
unsigned int CalculateMaxDiff();

void InitMicPlayback2(unsigned int num);
void UpdateMicPlayback2(float dt);
void ShutdownMicPlayback2();
void SetMicPlayback2Vol(unsigned int mic, float vol, bool immediately);
float GetMicPlayback2Vol(unsigned int mic);
float GetMicPlayback2Loudness(unsigned int mic);
bool GetMicsMuted();
void MuteMics();
// The microphones come back 0.2 s later, so a closing pop-up's own sound is not picked up.
void UnMuteMics();
void ActuallyUnMuteMics();
void AssertAndReport(FMOD_RESULT res, const char* file, int line);
}
