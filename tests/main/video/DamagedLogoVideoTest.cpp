#include "main/video/VideoWii.h"

#include "base/Edition.h"
#include "host/audio/Audio.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "main/io/FileHelpers.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"
#include "support/main/VideoFlags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

// The sample disc's logo video damaged as a worn or badly copied disc damages it, played as the logo screen of
// the NTSC release program plays it (streamed, decoded on the worker thread) with its picture drawn by OpenGL, a
// few times over since what a damaged file meets depends on how the worker's decode and the frame loop fall: each
// ends, at worst early or without a picture, and leaves nothing behind. The sanitizer builds run this too. (A
// namespace of its own: test files compile in batches.)
namespace damaged_logo_video
{
const std::string kDisc = std::string(TRILLO_BINARY_DIR) + "/disc/";
constexpr int kRounds = 2;
// The logo runs a few seconds; a damaged one may lose its end and run to this limit.
constexpr int kFrameLimit = 600;

std::string ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string Cut(const std::string& logo, const std::string&) { return logo.substr(0, logo.size() / 2); }

// A byte in every fortieth from the first quarter on, past the file's head.
std::string BitFlipped(const std::string& logo, const std::string&)
{
    std::string flipped = logo;
    for (size_t at = logo.size() / 4; at < logo.size(); at += logo.size() / 40)
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    return flipped;
}

// The logo's first half, then the middle of a song's video with other tracks and longer clusters.
std::string Spliced(const std::string& logo, const std::string& song)
{
    return logo.substr(0, logo.size() / 2) + song.substr(song.size() / 3, logo.size());
}

// The logo with its middle fifth gone.
std::string Gapped(const std::string& logo, const std::string&)
{
    return logo.substr(0, logo.size() * 2 / 5) + logo.substr(logo.size() * 3 / 5);
}

std::string Empty(const std::string&, const std::string&) { return std::string(); }

struct Damage
{
    const char* name;
    std::string (*make)(const std::string& logo, const std::string& song);
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedLogoVideoTest : public ::testing::TestWithParam<Damage>
{
protected:
    void SetUp() override
    {
        testrenderer::Start({host::GfxForm::kOpenGl, true, host::kTvNtsc, {}});
        if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        {
            testrenderer::Stop();
            GTEST_SKIP() << "no OpenGL context";
        }
        const std::string logo = ReadHostFile(kDisc + "frontend/common/videos/vantoLogo/vantoLogo.vid");
        const std::string song = ReadHostFile(kDisc + "songs/MorningScale/video.vid");
        ASSERT_FALSE(logo.empty());
        ASSERT_FALSE(song.empty());
        m_disc = std::make_unique<ScratchDisc>();
        m_disc->Write("videos/logo.vid", GetParam().make(logo, song));
        host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kTest));
        IO_Init();
        testhost::RestartClock();
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        m_system.Init();
        m_started = true;
    }
    void TearDown() override
    {
        if (!m_started)
            return;
        m_system.Destroy();
        testhost::RestartAudio();
        testrenderer::Stop();
        host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
        IO_Init();
        m_disc.reset();
    }

    ScopedEdition m_edition{kNtscEdition};
    VideoSystemWii m_system;
    std::unique_ptr<ScratchDisc> m_disc;
    bool m_started = false;
};

TEST_P(DamagedLogoVideoTest, PlaysToAnEndWithItsPictureDrawnAndLeavesNothingBehind)
{
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        Video* video = m_system.CreateVideo("videos/logo.vid", kStreamInThread, 0);
        // A file that cannot be opened gives no video, which the logo screen takes as finished.
        if (video == nullptr)
            continue;
        video->Play();
        int frames = 0;
        for (; frames < kFrameLimit && !video->m_finishedPlaying; ++frames)
        {
            m_system.Update();
            testrenderer::RunFrame([&] {
                m_system.DrawVideoTextures();
                video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, 60.0f);
            });
        }
        EXPECT_TRUE(video->m_finishedPlaying) << "still playing after " << frames << " frames";
        m_system.RemoveVideo(video);
        EXPECT_EQ(nullptr, m_system.m_videos[0]);
        EXPECT_EQ(0u, host::Audio().VoiceCount());
        EXPECT_EQ(-1, m_system.m_textureInUse[0]);
        EXPECT_EQ(0xFFFFFFFFu, getGlobalInput()->Pos()) << "a file is still open on the disc";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedLogoVideoTest,
                         ::testing::Values(Damage{"Cut", &Cut}, Damage{"BitFlipped", &BitFlipped},
                                           Damage{"Spliced", &Spliced}, Damage{"Gapped", &Gapped},
                                           Damage{"Empty", &Empty}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
} // namespace damaged_logo_video
