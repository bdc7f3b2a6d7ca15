/*
 * Drives the micProbe, micOpen, micRead and micSetVolume calls against microphone services built
 * from setting strings. A test writes its input file, calls Start, then reads through a handle
 * from micOpen; time passes for WAV microphones as the test moves m_nowUs. The SDL tests share the
 * fixture but choose SDL's audio driver through environment variables, which must be set before
 * Start because SDL reads them when its audio starts, and their capture runs in real time.
 */
#include "host/mic/MicLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "host/mic/MicService.h"
#include "host/mic/MicTestWav.h"
#include "support/host/TestHost.h"

namespace
{
// The refused sets further down each change one value of this one. 100 ms at 48000 samples a
// second is the 4800 that CapturesFromADevice allows a read.
const micOpenParam kParams = {1, 16, 100, 48000};

class MicLibraryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The service was handed a clock that captures the fixture, so it has to stop while the
        // fixture still exists.
        host::StopMics();
        for (const std::string& path : m_files)
            std::remove(path.c_str());
    }
    void Start(const std::string& mic1, const std::string& mic2)
    {
        host::StartMics(host::MicService::FromSettings(mic1, mic2, [this] { return m_nowUs; }));
    }
    std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string path = std::string(testhost::ScratchDir()) + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(f);
        if (f)
        {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        m_files.push_back(path);
        return path;
    }
    std::string WriteRampWav()
    {
        // Each sample's value is its position, wrapping to negative after 32767, so a read shows
        // where it began.
        std::vector<short> ramp(48000);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = short(i);
        return WriteFile("mic_ramp.wav", mictest::WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(ramp)));
    }

    long long m_nowUs = 0;
    std::vector<std::string> m_files;
    short m_buffer[48000];
};

TEST_F(MicLibraryTest, SettingsChooseWavOrNothing)
{
    const std::string wav = WriteRampWav();
    Start(wav + "@unplug=1-2", "none");
    micDesc desc;
    EXPECT_EQ(micProbe(0, &desc), MIC_ERR_NONE);
    EXPECT_EQ(micProbe(1, &desc), MIC_ERR_NO_DEVICE);

    // A broken setting loses only that microphone.
    Start("none", wav + "@unplug=2");
    EXPECT_EQ(micProbe(1, &desc), MIC_ERR_NO_DEVICE);
    Start(WriteFile("bad.wav", {1, 2, 3}), wav);
    EXPECT_EQ(micProbe(0, &desc), MIC_ERR_NO_DEVICE);
    EXPECT_EQ(micProbe(1, &desc), MIC_ERR_NONE);
}

TEST_F(MicLibraryTest, ReadsThroughAnOpenHandleOnly)
{
    Start(WriteRampWav(), "none");
    unsigned long bytes = sizeof m_buffer;
    // Before micOpen, 0 is a handle in range with nothing open and gives NO_DEVICE, whereas 5 in
    // the next test gives INVALID_PARAM.
    EXPECT_EQ(micRead(0, m_buffer, &bytes), MIC_ERR_NO_DEVICE);
    EXPECT_EQ(bytes, 0u);

    const long handle = micOpen(0, &kParams);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(micSetVolume(handle, 127), MIC_ERR_NONE);
    m_nowUs = 50000;
    bytes = 1001; // odd room: never more than the room, whole samples only
    EXPECT_EQ(micRead(handle, m_buffer, &bytes), MIC_ERR_NONE);
    EXPECT_EQ(bytes, 1000u);
    bytes = sizeof m_buffer;
    EXPECT_EQ(micRead(handle, m_buffer, &bytes), MIC_ERR_NONE);
    // 50 ms makes 2400 samples due; the first read took 500, so 1900 are left, and they begin with
    // sample 500.
    EXPECT_EQ(bytes, 2u * (2400u - 500u));
    EXPECT_EQ(m_buffer[0], 500);
}

TEST_F(MicLibraryTest, RefusesBadArguments)
{
    Start(WriteRampWav(), "none");
    micDesc desc;
    EXPECT_EQ(micProbe(2, &desc), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micProbe(-1, &desc), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micProbe(0, nullptr), MIC_ERR_INVALID_PARAM);

    const micOpenParam bad[] = {{2, 16, 100, 48000}, {1, 8, 100, 48000}, {1, 16, 0, 48000}, {1, 16, 100, 44100}};
    for (const micOpenParam& params : bad)
        EXPECT_EQ(micOpen(0, &params), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micOpen(0, nullptr), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micOpen(1, &kParams), MIC_ERR_NO_DEVICE);

    unsigned long bytes = sizeof m_buffer;
    EXPECT_EQ(micRead(5, m_buffer, &bytes), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micRead(0, nullptr, &bytes), MIC_ERR_INVALID_PARAM);
    EXPECT_EQ(micRead(0, m_buffer, nullptr), MIC_ERR_INVALID_PARAM);
}

// SDL capture needs the audio subsystem to itself to pick a driver.
class SdlCaptureTest : public MicLibraryTest
{
protected:
    void SetUp() override
    {
        if (SDL_WasInit(SDL_INIT_AUDIO))
            GTEST_SKIP() << "SDL audio already in use";
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The text from getenv may not outlive a later setenv, so it is copied; m_hadDriver tells
        // an unset variable from an empty one.
        m_savedDriver = driver ? driver : "";
        m_hadDriver = driver != nullptr;
    }
    void TearDown() override
    {
        MicLibraryTest::TearDown();
        if (m_hadDriver)
        {
            setenv("SDL_AUDIODRIVER", m_savedDriver.c_str(), 1);
        }
        else
        {
            unsetenv("SDL_AUDIODRIVER");
        }
        unsetenv("SDL_DISKAUDIOFILEIN");
    }

    std::string m_savedDriver;
    bool m_hadDriver = false;
};

TEST_F(SdlCaptureTest, DummyDriverHasNoMicrophones)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Start("", "");
    micDesc desc;
    EXPECT_EQ(micProbe(0, &desc), MIC_ERR_NO_DEVICE);
    EXPECT_EQ(micProbe(1, &desc), MIC_ERR_NO_DEVICE);
}

TEST_F(SdlCaptureTest, CapturesFromADevice)
{
    // SDL's disk driver captures from a raw file: one device, samples in order.
    std::vector<unsigned char> raw;
    for (int i = 0; i < 48000; ++i)
        mictest::PutLe(raw, uint16_t(i), 2);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", WriteFile("mic_capture.raw", raw).c_str(), 1);
    Start("", "");
    micDesc desc;
    ASSERT_EQ(micProbe(0, &desc), MIC_ERR_NONE);
    const long handle = micOpen(0, &kParams);
    ASSERT_GE(handle, 0);
    // The one device is taken, so the second microphone finds none.
    EXPECT_EQ(micProbe(1, &desc), MIC_ERR_NO_DEVICE);

    unsigned long bytes = 0;
    // Waits up to 200 times 10 ms, about two seconds, for the first samples. micRead overwrites
    // `bytes` with what it delivered, so the room is set again before each try.
    for (int tries = 0; tries < 200 && bytes == 0; ++tries)
    {
        SDL_Delay(10);
        bytes = sizeof m_buffer;
        ASSERT_EQ(micRead(handle, m_buffer, &bytes), MIC_ERR_NONE);
    }
    ASSERT_GT(bytes, 0u);
    EXPECT_LE(bytes, 2u * 4800u);
    for (unsigned long i = 1; i < bytes / 2; ++i)
    {
        // Taken as a short, the step stays 1 across the wrap from 32767 to -32768.
        ASSERT_EQ(short(m_buffer[i] - m_buffer[i - 1]), 1) << i;
    }
}
}
