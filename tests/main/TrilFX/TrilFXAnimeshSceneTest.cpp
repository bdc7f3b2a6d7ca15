/*
 * Writes scene files byte by byte, loads them with LoadAnimeshSceneFile and inspects the layer
 * list that comes out. The loader puts each layer in front of the previous ones, so the list runs
 * backwards through the file and the head, the last layer read, answers for the whole scene. The
 * tests step the layers themselves, without a catalogue. The rest covers how the file name is
 * derived and how damaged files are refused.
 */
#include "main/TrilFX/TrilFXAnimeshScene.h"

#include "libs/vantoFormats/Crc32.h"
#include "support/main/AnimeshFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using animeshfiles::MovingRect;
using animeshfiles::Named;

class TrilFXAnimeshSceneTest : public ::testing::Test
{
protected:
    TrilFXAnimeshSceneTest() : m_stage("animesh-scene") {}

    // The path locates the file, while the name is only what the scene calls itself. The caller
    // owns the result, which is null when the file is missing or refused.
    std::unique_ptr<TrilFXAnimeshScene> Load(const char* path, const char* name)
    {
        return std::unique_ptr<TrilFXAnimeshScene>(LoadAnimeshSceneFile(path, name));
    }

    animeshfiles::Stage m_stage;
};
} // namespace

TEST_F(TrilFXAnimeshSceneTest, LayersArePrependedAndTheHeadAnswersForTheScene)
{
    // Three layers: the file's last (two seconds long) becomes the head.
    m_stage.Write("animesh/Test/three.tas",
                  animeshfiles::SceneBytes({Named(MovingRect(0, 0, 10, 10, 0, 0), "Back"),
                                            Named(MovingRect(0, 0, 10, 10, 0, 0), "Same"),
                                            Named(MovingRect(0, 0, 10, 10, 0, 0, 60), "Same")}));
    auto scene = Load("animesh/Test/three.ams", "catalogue name");
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->m_SceneName, "catalogue name");
    // 60 frames at 30 a second, taken from the head. The other two layers last one second.
    EXPECT_FLOAT_EQ(scene->GetSceneLength(), 2.0f);
    EXPECT_EQ(scene->m_Layers->m_Layer->m_frameCount, 60);
    EXPECT_EQ(scene->m_Layers->m_Next->m_Next->m_Layer->m_crcName, Crc32StringA("Back"));
    EXPECT_EQ(scene->m_Layers->m_Next->m_Next->m_Next, nullptr);
    // Two layers of one name: the map keeps the later one in the file.
    ASSERT_EQ(scene->m_pathMap.size(), 2u);
    EXPECT_EQ(scene->m_pathMap.at(Crc32StringA("Same")), scene->m_Layers->m_Layer);

    scene->Reset(ANIMESH_MODE_PLAYANDSTICK);
    // Each layer gets its own update: 1.5 seconds is past the end of the two short layers, which
    // stick, but not past that of the head.
    for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
        node->m_Layer->Update(1.5f, 0);
    EXPECT_FLOAT_EQ(scene->GetPlayHead(), 1.5f);
    EXPECT_FALSE(scene->SceneHeld()); // the head runs two seconds
    EXPECT_TRUE(scene->m_Layers->m_Next->m_Layer->IsHeld());
    // Holding does not wait for the end: the head is held at once, though it has half a second
    // left.
    EXPECT_TRUE(scene->HoldScene());
    EXPECT_TRUE(scene->SceneHeld());
    // Moving the play head reaches every layer down to the tail and also releases the hold.
    scene->SetPlayHead(0.25f);
    EXPECT_FLOAT_EQ(scene->m_Layers->m_Next->m_Next->m_Layer->GetPlayHead(0), 0.25f);
    EXPECT_FALSE(scene->SceneHeld());
}

TEST_F(TrilFXAnimeshSceneTest, LongHeaderGivesAnchorsWithYNegatedAndEventFramesToEveryLayer)
{
    tas::File file;
    // Anchors and event times are in the file only with the long header.
    file.header.longHeader = true;
    file.header.anchors[1][0] = 3.0f;
    file.header.anchors[1][1] = 4.0f;
    // Event 1 lies at frame 25, about 0.83 seconds, so the 0.6 second step below passes event 2 at
    // 0.5 but not this one.
    file.header.eventTimes[1] = 25.0f;
    file.header.eventTimes[2] = 15.0f; // half a second at 30 frames a second
    file.layers = {MovingRect(0, 0, 10, 10, 0, 0), MovingRect(0, 0, 10, 10, 0, 0)};
    m_stage.Write("animesh/Test/long.tas", tas::WriteFile(file));
    auto scene = Load("animesh/Test/long.ams", "long");
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->m_AnchorPoints[1].GetX(), 3.0f);
    // The y axis is flipped on loading: 4 in the file becomes -4 in the scene.
    EXPECT_FLOAT_EQ(scene->m_AnchorPoints[1].GetY(), -4.0f);
    scene->Reset(ANIMESH_MODE_PLAYANDEND);
    for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
    {
        EXPECT_FLOAT_EQ(node->m_Layer->m_eventTimes[2], 15.0f);
        node->m_Layer->Update(0.6f, 0);
    }
    EXPECT_TRUE(scene->EventTriggered(2));
    EXPECT_FALSE(scene->EventTriggered(1));
}

TEST_F(TrilFXAnimeshSceneTest, FileNameIsTheNameUpToItsFirstAmsThenTas)
{
    m_stage.Write("animesh/Test/plain.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0)}));
    m_stage.Write("animesh/Test/odd.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0)}));
    // A name without .ams is used whole and gets .tas added. The doubled extension below is cut at
    // its first .ams, so it opens odd.tas and not odd.ams.tas.
    EXPECT_NE(Load("animesh/Test/plain", "a"), nullptr);
    EXPECT_NE(Load("animesh/Test/odd.ams.ams", "b"), nullptr);
    EXPECT_EQ(Load("animesh/Test/none.ams", "c"), nullptr);
}

TEST_F(TrilFXAnimeshSceneTest, MalformedFilesAreRefusedWithOneLogLine)
{
    // Sound except that its second layer has 0 frames. Its first 20 bytes also serve as the file
    // that is shorter than a header.
    const std::vector<uint8_t> good =
        animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0), MovingRect(0, 0, 1, 1, 0, 0, 0)});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* log;
    } cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 20),
         "!** animesh scene <animesh/Test/bad.tas>: shorter than a header\n"},
        {"second layer without frames", good,
         "!** animesh scene <animesh/Test/bad.tas> layer 1: layer has no frames\n"},
    };
    for (const Case& c : cases)
    {
        m_stage.Write("animesh/Test/bad.tas", c.bytes);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Load("animesh/Test/bad.ams", "bad"), nullptr) << c.what;
        // The texture manager talks about the first layer's texture as well; the scene reports once.
        const std::string log = ::testing::internal::GetCapturedStdout();
        const size_t at = log.find("!**");
        ASSERT_NE(at, std::string::npos) << c.what;
        EXPECT_EQ(log.substr(at, std::strlen(c.log)), c.log) << c.what;
        // A second prefix would mean that the scene reported the same failure twice. The null
        // result shows that one bad layer discards the layers already read.
        EXPECT_EQ(log.find("!**", at + 1), std::string::npos) << log;
    }
    // A count beyond the blocks reads what the file holds.
    std::vector<uint8_t> extra = animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0)});
    // This byte belongs to the layer count, which now promises 9 layers where one block follows.
    extra[35] = 9;
    m_stage.Write("animesh/Test/extra.tas", extra);
    auto scene = Load("animesh/Test/extra.ams", "extra");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->m_Layers->m_Next, nullptr);
}

TEST_F(TrilFXAnimeshSceneTest, WrongMagicStopsTheDebugProgram)
{
    std::vector<uint8_t> bytes = animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0)});
    // Only the magic is changed, so nothing else in the file can be the reason for the stop. The
    // stop happens in a child process, whose error output must contain the expected magic.
    std::memcpy(bytes.data(), "TASX", 4);
    m_stage.Write("animesh/Test/magic.tas", bytes);
    EXPECT_DEATH(Load("animesh/Test/magic.ams", "magic"), "TASF");
}
