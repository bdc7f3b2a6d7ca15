/*
 * Plays a one-second tone from a WAV file through the whole capture chain and checks that the
 * adaptor hands back the file's samples, in order and scaled to floats. The clock restarts first,
 * then capture starts, then the factory supplies the microphone that the adaptor wraps. Each turn
 * of the loop waits for a retrace, updates the factory and then the adaptor.
 */
#include "main/microphone/MicAdaptor.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "host/clock/Clock.h"
#include "host/mic/MicService.h"
#include "host/mic/MicTestWav.h"
#include "main/microphone/MicFactoryWiiLogitech.h"
#include "support/host/TestHost.h"

namespace Audio
{
namespace
{
// The path a pitch tool reads: a WAV setting under the virtual clock ->
// capture library -> microphone -> adaptor, one retrace at a time.
TEST(MicAdaptorTest, ChainHearsTheWavRetraceByRetrace)
{
    const std::vector<short> wav = mictest::Tone(1000.0, 48000, 48000);
    const std::string path = std::string(testhost::ScratchDir()) + "/adaptor_tone.wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    const std::vector<unsigned char> bytes = mictest::WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(wav));
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    testhost::RestartClock(60);
    host::StartMics(host::MicService::FromSettings(path, "none"));
    static NewMicFactory* factory = new MicFactoryWiiLogitech(); // never deleted
    MicAdaptor adaptor(factory->GetMic(0));

    std::vector<float> heard;
    for (int field = 0; field < 60; ++field)
    {
        host::Clock().WaitForRetrace();
        factory->Update(1.0f / 60.0f);
        adaptor.Update(1.0f / 60.0f);
        const unsigned long count = adaptor.NumValues();
        // A field is 800 samples; the clock's whole microseconds lose one now and then.
        EXPECT_TRUE(count == 800u || count == 799u) << count;
        heard.insert(heard.end(), adaptor.GetValues(), adaptor.GetValues() + count);
    }
    // At 48000 samples a second, one microsecond is 0.048 samples. The total must match the clock
    // to half a sample, so a sample short in one field has to turn up in a later one.
    const double expected = host::Clock().Microseconds() * 0.048;
    EXPECT_NEAR(double(heard.size()), expected, 0.5);
    for (size_t i = 0; i < heard.size(); ++i)
    {
        // Exact comparison works because a 16-bit sample divided by 32768, a power of two, fits a
        // float without rounding.
        ASSERT_EQ(heard[i], wav[i] / 32768.0f) << i;
    }
    EXPECT_GT(mictest::ToneLevel(heard.data(), heard.size(), 1000.0, 48000), 0.45);
    EXPECT_FALSE(factory->GetMic(1)->IsConnected());
    EXPECT_EQ(factory->GetMic(1)->NumValues(), 0u);

    host::StopMics();
    testhost::RestartClock(60);
    std::remove(path.c_str());
}
}
}
