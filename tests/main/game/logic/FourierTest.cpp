/*
 * Checks the power spectrum of one block of samples, for a tone that falls exactly on a bin and
 * for a signal reaching up to the Nyquist bin. PowerOf sets up the pitch tables before it uses the
 * shared transform.
 */
#include "main/game/logic/Fourier.h"
#include "main/game/logic/PitchDetection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

std::vector<float> PowerOf(const std::vector<float>& input)
{
    InitPitchTables();
    // Power cannot be negative, so a bin left unwritten would still show -1.
    std::vector<float> power(Fourier::kSize, -1.0f);
    StaticSingleton<Fourier>::Instance().ComputePower(input.data(), power.data());
    return power;
}

TEST(FourierTest, ACosineOnABinGivesItsUnscaledPowerThere)
{
    std::vector<float> input(Fourier::kSize);
    for (unsigned int n = 0; n < Fourier::kSize; ++n)
    {
        input[n] = std::cos(2.0f * 3.14159265f * 20.0f * n / Fourier::kSize);
    }
    const std::vector<float> power = PowerOf(input);
    // No window and no scaling: a unit cosine on bin 20 carries (256 / 2)^2.
    EXPECT_NEAR(16384.0f, power[20], 1.0f);
    EXPECT_NEAR(0.0f, power[19], 1e-3f);
    EXPECT_NEAR(0.0f, power[0], 1e-3f);
}

TEST(FourierTest, BinsAboveNyquistAreAlwaysEmpty)
{
    std::vector<float> input(Fourier::kSize);
    for (unsigned int n = 0; n < Fourier::kSize; ++n)
    {
        // The alternating part adds up to 256 in bin 128, a power of about 65536. The sine falls
        // between bins and spreads over the others, so an ordinary full spectrum would have
        // mirrored values above 128.
        input[n] = (n % 2 == 0 ? 1.0f : -1.0f) + 0.25f * std::sin(0.3f * n);
    }
    const std::vector<float> power = PowerOf(input);
    EXPECT_GT(power[128], 60000.0f);
    for (unsigned int k = 129; k < Fourier::kSize; ++k)
    {
        ASSERT_EQ(0.0f, power[k]) << "bin " << k;
    }
}

TEST(FourierTest, InitialisingTwiceStopsTheDebugBuild)
{
    Fourier fourier;
    fourier.Init();
    // The death is matched on the text of the failed assertion, so this needs a build with
    // assertions on.
    EXPECT_DEATH(fourier.Init(), "!m_initialised");
}

} // namespace
