/*
 * Gives video tests their surroundings and the means to measure results. The fixture swaps the
 * disc, clock and sound output before each test and puts the sample disc back after it. The free
 * functions turn pictures and tapped sound into numbers that tests can compare.
 */
#include "main/video/VideoTestHost.h"

#include "host/clock/Clock.h"
#include "host/disc/Disc.h"
#include "main/io/FileHelpers.h"

namespace
{
constexpr int kNumberBits = 16;
constexpr int kBlockRow = 20;
}

void VideoTestHost::UseTestDisc()
{
    host::HostSettings settings = testhost::DefaultSettings();
    settings.discRoot = std::string(TRILLO_BINARY_DIR) + "/testdisc";
    testhost::RestartSettings(settings);
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kTest));
    IO_Init();
}

// TearDown ends with this, so later tests in the same process find the default settings again.
void VideoTestHost::UseSampleDisc()
{
    testhost::RestartSettings(testhost::DefaultSettings());
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
    IO_Init();
}

void VideoTestHost::SetUp()
{
    UseTestDisc();
    testhost::RestartClock();
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    host::Audio().SetTapEnabled(true);
}

void VideoTestHost::TearDown()
{
    testhost::RestartAudio();
    UseSampleDisc();
}

void VideoTestHost::AdvanceFields(int fields)
{
    for (int i = 0; i < fields; ++i)
        host::Clock().WaitForRetrace();
}

// Bit 0 is the leftmost block, and the picture needs at least 21 rows since row 20 is sampled.
int ReadFrameNumber(const uint8_t* rgba, unsigned int width)
{
    int number = 0;
    for (int bit = 0; bit < kNumberBits; ++bit)
    {
        // The middle of each block, away from its edges: at width 640, bit 0 reads column 20, bit
        // 1 column 60 and bit 15 column 620.
        unsigned int column = (2 * bit + 1) * width / (2 * kNumberBits);
        const uint8_t* pixel = rgba + (kBlockRow * width + column) * 4;
        if (pixel[0] + pixel[1] + pixel[2] > 3 * 128)
            number |= 1 << bit;
    }
    return number;
}

int ReadFrameNumberFromLuma(const uint8_t* luma, unsigned int width)
{
    int number = 0;
    for (int bit = 0; bit < kNumberBits; ++bit)
    {
        unsigned int column = (2 * bit + 1) * width / (2 * kNumberBits);
        if (luma[kBlockRow * width + column] > 128)
            number |= 1 << bit;
    }
    return number;
}

double DominantFrequency(const std::vector<float>& tap)
{
    size_t frames = tap.size() / host::kAudioChannels;
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < frames; ++i)
    {
        if (tap[(i - 1) * host::kAudioChannels] < 0.0f && tap[i * host::kAudioChannels] >= 0.0f)
        {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    // One crossing bounds no full period, and first would equal last in the division below.
    if (crossings < 2)
        return 0.0;
    // Crossings at frames 100, 200 and 300 span two periods in 200 frames, giving a hundredth of
    // the sample rate.
    return (crossings - 1) * static_cast<double>(host::kAudioSampleRate) / (last - first);
}
