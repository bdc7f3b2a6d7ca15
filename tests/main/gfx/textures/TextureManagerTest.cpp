#include "main/gfx/textures/TextureManager.h"

#include "libs/vantoFormats/TplEncoder.h"
#include "libs/vantogl/vantogl.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// An RGBA8 texture file of a flat colour; its size is 64 header bytes plus 64 per 4x4 tile.
std::vector<uint8_t> TextureFile(uint32_t width, uint32_t height)
{
    tpl::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(size_t(width) * height * 4, 0x80);
    std::vector<uint8_t> file;
    std::string error;
    tpl::Encode(picture, tpl::EncodeOptions(), &file, &error);
    return file;
}

const char kDefault[] = "frontend/common/textures/default.tex";
const uint32_t kDefaultSize = 128; // 4 x 4
const uint32_t kSmallSize = 320;   // 8 x 8

class TextureManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start(testrenderer::Options());
        m_disc.reset(new TestDisc("textures"));
        InitAssetMemory();
        m_disc->Write(kDefault, TextureFile(4, 4));
        for (const char* name : {"a.tex", "b.tex", "c.tex"})
            m_disc->Write(name, TextureFile(8, 8));
        m_disc->Write("tiny.tex", TextureFile(4, 4));
        m_disc->Write("tall.tex", TextureFile(4, 20)); // 384 bytes
        m_disc->Write("big.tex", TextureFile(16, 16)); // 1088 bytes
        m_disc->Write("damaged.tex", std::string(200, 'x'));
    }
    void TearDown() override
    {
        TRIL_SetTextureManager(nullptr);
        m_manager.reset();
        m_disc.reset();
        testrenderer::Stop();
    }

    void Start(uint32_t blockSize)
    {
        m_manager.reset(new TextureManager());
        m_manager->Init(blockSize);
        TRIL_SetTextureManager(m_manager.get());
    }
    const TextureRecord& Record(uint32_t handle) { return *m_manager->FindByHandle(handle); }

    std::unique_ptr<TestDisc> m_disc;
    std::unique_ptr<TextureManager> m_manager;
};
}

TEST_F(TextureManagerTest, NamesIgnoreCaseAndShareOneTexture)
{
    Start(4096);
    const uint32_t byDefault = m_manager->DefaultTexture()->theHandle;
    EXPECT_EQ(LoadTexture("FRONTEND/Common/Textures/DEFAULT.TEX"), byDefault);
    EXPECT_EQ(Record(byDefault).m_refCount, 2);

    const uint32_t a = LoadTexture("a.tex");
    EXPECT_EQ(LoadTexture("A.TEX"), a);
    EXPECT_EQ(Record(a).m_refCount, 2);
    EXPECT_EQ(m_manager->TotalUsedMemory(), kDefaultSize + kSmallSize);
    DeleteTexture(a);
    DeleteTexture(a);
    EXPECT_EQ(m_manager->FindByHandle(a), nullptr);
    EXPECT_EQ(m_manager->TotalFreeMemory(), 4096 - kDefaultSize);
}

// Missing and damaged files both give the default texture; a damaged file's room is given back. The debug program
// names a missing file; the release programs say nothing.
TEST_F(TextureManagerTest, UnloadableFilesGiveTheDefaultTexture)
{
    Start(4096);
    const uint32_t byDefault = m_manager->DefaultTexture()->theHandle;
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadTexture("missing.tex"), byDefault);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot find texture <missing.tex>"), std::string::npos);
    {
        ScopedEdition release(kEuropeEdition);
        testing::internal::CaptureStdout();
        EXPECT_EQ(LoadTexture("missing.tex"), byDefault);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("cannot find"), std::string::npos);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadTexture("damaged.tex"), byDefault);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Texture 'damaged.tex' could not be made"),
              std::string::npos);
    EXPECT_EQ(Record(byDefault).m_refCount, 4);
    EXPECT_EQ(m_manager->TotalFreeMemory(), 4096 - kDefaultSize);
    for (int i = 0; i < 3; ++i)
        DeleteTexture(byDefault);
    EXPECT_EQ(Record(byDefault).m_refCount, 1);
}

TEST_F(TextureManagerTest, WithoutADefaultAMissingFileGivesNoTexture)
{
    std::remove((m_disc->Root() + "/" + kDefault).c_str());
    Start(4096);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadTexture("missing.tex"), TextureManager::kNoTexture);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: default texture wasn't loaded!"),
              std::string::npos);
}

// First fit from the start of the block: a freed gap takes the next file that fits, a larger one goes after.
TEST_F(TextureManagerTest, FreedGapsTakeTheFirstFileThatFits)
{
    Start(4096);
    const uint32_t a = LoadTexture("a.tex"), b = LoadTexture("b.tex"), c = LoadTexture("c.tex");
    const char* gap = Record(b).m_MemoryBlock;
    const char* afterC = Record(c).m_MemoryBlock + kSmallSize;
    EXPECT_EQ(Record(a).m_MemoryBlock + kSmallSize, gap);
    DeleteTexture(b);

    EXPECT_EQ(Record(LoadTexture("tiny.tex")).m_MemoryBlock, gap);
    EXPECT_EQ(Record(LoadTexture("big.tex")).m_MemoryBlock, afterC);
    EXPECT_EQ(m_manager->TotalUsedMemory(), kDefaultSize + 2 * kSmallSize + 128 + 1088);
}

// Room in total but in no one gap: the message, then the debug program stops and the release programs get nothing.
TEST_F(TextureManagerTest, FragmentedMemoryIsReported)
{
    Start(kDefaultSize + 3 * kSmallSize + 100);
    LoadTexture("a.tex");
    const uint32_t b = LoadTexture("b.tex");
    LoadTexture("c.tex");
    DeleteTexture(b); // 320 + 100 bytes free, in two gaps

    EXPECT_DEATH(
        {
            dup2(2, 1);
            LoadTexture("tall.tex");
        },
        "Fragmentation!");
    EXPECT_DEATH(
        {
            dup2(2, 1);
            LoadTexture("big.tex");
        },
        "No Space Found In Memory");
    ScopedEdition release(kEuropeEdition);
    EXPECT_EQ(LoadTexture("tall.tex"), TextureManager::kNoTexture);
}

// Handle 0 and the failed load's handle free nothing, also after files named like the list's own ends were loaded:
// those are textures of their own, deleted like any other.
TEST_F(TextureManagerTest, DeletingNothingChangesNothing)
{
    m_disc->Write("start", TextureFile(8, 8));
    m_disc->Write("END", TextureFile(8, 8));
    Start(4096);
    const uint32_t start = LoadTexture("Start"), end = LoadTexture("end");
    ASSERT_NE(start, m_manager->DefaultTexture()->theHandle);
    ASSERT_NE(end, TextureManager::kNoTexture);
    EXPECT_NE(start, end);
    const uint32_t free = m_manager->TotalFreeMemory();
    EXPECT_EQ(free, 4096 - kDefaultSize - 2 * kSmallSize);
    testing::internal::CaptureStdout();
    DeleteTexture(0);
    for (int i = 0; i < 3; ++i)
        DeleteTexture(TextureManager::kNoTexture); // what a failed load hands out
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Texture handle zero!"), std::string::npos);
    EXPECT_EQ(log.find("Texture Deleted"), std::string::npos);
    EXPECT_EQ(m_manager->TotalFreeMemory(), free);
    EXPECT_EQ(m_manager->FindByHandle(TextureManager::kNoTexture), nullptr);
    EXPECT_DEATH(DeleteTexture(12345), "Texture Not found");

    DeleteTexture(start);
    DeleteTexture(end);
    EXPECT_EQ(m_manager->TotalFreeMemory(), 4096 - kDefaultSize);
    EXPECT_EQ(Record(LoadTexture("a.tex")).m_MemoryBlock,
              Record(m_manager->DefaultTexture()->theHandle).m_MemoryBlock + kDefaultSize);
}

// A texture deleted while a recorded frame still draws it stays until that frame has been replayed; its file bytes
// stay reachable as the renderer's texture data.
TEST_F(TextureManagerTest, DeletionWaitsForTheFramesThatUseTheTexture)
{
    Start(4096);
    const uint32_t a = LoadTexture("a.tex");
    EXPECT_EQ(vantoGlGetTextureData(a), static_cast<const void*>(Record(a).m_MemoryBlock));

    std::vector<uint8_t> list(4096);
    vantoGlStart(list.data(), static_cast<int>(list.size()));
    vantoGlSetTexture(a);
    vantoGlDrawSpriteTL(0.0f, 0.0f, 0.0f, 8.0f, 8.0f);
    vantoGlSetTexture(0);
    const uint32_t size = vantoGlEnd();

    DeleteTexture(a);
    EXPECT_EQ(m_manager->FindByHandle(a), nullptr);
    EXPECT_EQ(vantoGlGetTextureWidth(a), 8u);
    vantoGlCallList(list.data(), size);
    EXPECT_EQ(vantoGlGetTextureWidth(a), 0u);
}
