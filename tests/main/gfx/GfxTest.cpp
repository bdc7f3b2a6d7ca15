/*
 * Checks that the television format in the host settings decides the picture height and gamma of
 * the graphics config, that capture settings are carried over, and that a format outside the known
 * ones stops the program when the renderer starts.
 */
#include "host/gfx/Gfx.h"

#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

TEST(GfxTest, PictureAndGammaFollowTheTelevisionFormat)
{
    struct Case
    {
        host::TvFormat tv;
        uint32_t height;
        float gamma;
    } cases[] = {
        {host::kTvNtsc, 480, 1.0f},
        {host::kTvPal, 528, 1.1f},
        {host::kTvMpal, 480, 1.1f},
        {host::kTvEurgb60, 480, 1.1f},
    };
    for (const Case& c : cases)
    {
        host::HostSettings settings = testhost::DefaultSettings();
        settings.tvFormat = c.tv;
        settings.captureFrames = {10, 20};
        const host::GfxConfig config = host::GfxConfigFromSettings(settings, host::GfxForm::kNull);
        EXPECT_EQ(config.pictureWidth, 640u);
        EXPECT_EQ(config.pictureHeight, c.height) << "tv " << c.tv;
        EXPECT_FLOAT_EQ(config.gamma, c.gamma) << "tv " << c.tv;
        EXPECT_EQ(config.captureFrames, (std::set<uint32_t>{10, 20}));
        EXPECT_EQ(config.captureDir, settings.hostDir);
    }
}

TEST(GfxTest, UnknownTelevisionFormatStopsStartUp)
{
    host::HostSettings settings = testhost::DefaultSettings();
    // The cast makes a value that none of the four formats above uses. Building the config and
    // starting the service accept it; the stop comes in vantoGlInit, inside the child process, so
    // the service here still has to be stopped.
    settings.tvFormat = static_cast<host::TvFormat>(3);
    testhost::RestartSettings(settings);
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, host::GfxForm::kNull)));
    EXPECT_DEATH(vantoGlInit(), "TV format: Invalid");
    testrenderer::Stop();
}
