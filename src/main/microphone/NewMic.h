#pragma once

namespace Audio
{
const unsigned int MAX_MICS = 2;

// One microphone. After each Update it holds the samples that arrived since
// the previous one, as floats in -1..1 at its sample rate.
class NewMic
{
public:
    NewMic() = default;
    // Microphones live as long as the program; deleting one is a bug.
    virtual ~NewMic();
    virtual void Update(float dt) = 0;
    virtual unsigned long NumValues() const = 0;
    virtual const float* GetValues() const = 0;
    virtual void SetPlayback(bool playback) = 0;
    virtual bool GetPlayback() const = 0;
    virtual unsigned int GetSampleRate() const = 0;
    virtual bool IsConnected() const = 0;
    virtual void TryConnect() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;

    NewMic(const NewMic&) = delete;
    NewMic& operator=(const NewMic&) = delete;
};

// Owner of the microphones, updated once a frame on the main thread.
class NewMicFactory
{
public:
    NewMicFactory() = default;
    virtual ~NewMicFactory();
    virtual void Update(float dt) = 0;
    virtual unsigned int GetNum() const = 0;
    // The microphone whether or not it is connected; callers test IsConnected.
    virtual NewMic* GetMic(unsigned int id) const = 0;

    NewMicFactory(const NewMicFactory&) = delete;
    NewMicFactory& operator=(const NewMicFactory&) = delete;
};

// Builds the one factory (and with it both microphones). Called once at start.
void InitNewMicFactory();
NewMicFactory* GetNewMicFactory();
// Test hook: puts a factory of the test's own in place and answers the one it replaces.
NewMicFactory* ReplaceNewMicFactoryForTests(NewMicFactory* factory);
}
