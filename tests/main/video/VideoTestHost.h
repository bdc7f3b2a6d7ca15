#pragma once

#include "host/audio/Audio.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Video tests read the test videos built beside the disc, with a fresh virtual clock and the null sound output
// tapped.
class VideoTestHost : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the disc at the test videos (the sample disc's files are then out of reach).
    static void UseTestDisc();
    static void UseSampleDisc();
    // Moves the virtual clock on by whole fields.
    static void AdvanceFields(int fields);
};

// The frame number (from 0) the test videos carry in the blocks along the top of an RGBA picture.
int ReadFrameNumber(const uint8_t* rgba, unsigned int width);
// The same from a decoded luma plane.
int ReadFrameNumberFromLuma(const uint8_t* luma, unsigned int width);
// The strongest frequency of the tap's left channel, by counting rising zero crossings.
double DominantFrequency(const std::vector<float>& tap);
