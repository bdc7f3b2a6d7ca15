#include "host/gfx/TextureTable.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using host::TextureImage;
using host::TextureTable;

namespace
{
TextureImage Image(uint32_t width, uint32_t height)
{
    TextureImage image;
    image.width = width;
    image.height = height;
    image.levels.assign(1, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0x80));
    return image;
}
}

TEST(TextureTableTest, RefusesImagesWhoseSizeDoesNotMatch)
{
    TextureTable table;
    TextureImage wrong = Image(4, 4);
    wrong.height = 5;
    EXPECT_EQ(table.Create(wrong), 0u);
    EXPECT_EQ(table.Create(TextureImage()), 0u);
    EXPECT_NE(table.Create(Image(1, 1)), 0u);
}

TEST(TextureTableTest, DestroyWaitsForTheListsThatUseTheTexture)
{
    TextureTable table;
    const uint32_t unused = table.Create(Image(2, 2));
    const uint32_t used = table.Create(Image(2, 2));
    table.GlObject(used, [](const TextureImage&) { return 42u; });
    table.MarkRecorded(used, 5);

    table.Destroy(unused);
    table.Destroy(used);
    uint32_t w, h;
    EXPECT_FALSE(table.GetSize(unused, w, h)) << "never recorded: goes at once";
    EXPECT_TRUE(table.GetSize(used, w, h));
    EXPECT_FALSE(table.Exists(used));
    EXPECT_EQ(table.LiveCount(), 0u);

    table.ListReplayed(4);
    EXPECT_TRUE(table.GetSize(used, w, h)) << "list 5 has not replayed yet";
    EXPECT_TRUE(table.TakeDeadGlObjects().empty());
    table.ListReplayed(5);
    EXPECT_FALSE(table.GetSize(used, w, h));
    EXPECT_EQ(table.TakeDeadGlObjects(), std::vector<uint32_t>{42u});
}

TEST(TextureTableTest, PixelsGoOnceTheGlObjectHoldsThemOrWhenNothingDraws)
{
    int made = 0;
    auto makeObject = [&made](const TextureImage& image) {
        ++made;
        return image.levels.empty() ? 0u : 7u;
    };
    uint32_t w = 0, h = 0;

    TextureTable drawing;
    const uint32_t drawn = drawing.Create(Image(4, 2));
    EXPECT_EQ(drawing.GlObject(drawn, makeObject), 7u);
    EXPECT_EQ(drawing.GlObject(drawn, makeObject), 7u);
    EXPECT_EQ(made, 1) << "made from the pixels once";
    drawing.ForgetGlObjects();
    EXPECT_EQ(drawing.GlObject(drawn, makeObject), 0u) << "the pixels went with the lost object";
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(drawing.GetSize(drawn, w, h));

    TextureTable headless;
    headless.KeepNoPixels();
    const uint32_t kept = headless.Create(Image(4, 2));
    EXPECT_NE(kept, 0u);
    EXPECT_EQ(headless.Create(Image(0, 2)), 0u) << "still checked before the pixels go";
    TextureImage sizeAlone = Image(4, 2);
    sizeAlone.levels.clear();
    EXPECT_NE(headless.Create(sizeAlone), 0u);
    EXPECT_EQ(drawing.Create(sizeAlone), 0u);
    ASSERT_TRUE(headless.GetSize(kept, w, h));
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(headless.GlObject(kept, makeObject), 0u);
    EXPECT_EQ(made, 1);
}

TEST(TextureTableTest, IdsStayUniqueAcrossThreads)
{
    TextureTable table;
    std::vector<std::vector<uint32_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& mine : ids)
        threads.emplace_back([&table, &mine] {
            for (int i = 0; i < 200; ++i)
            {
                mine.push_back(table.Create(Image(1, 1)));
                if (i % 2)
                    table.Destroy(mine.back());
            }
        });
    for (auto& t : threads)
        t.join();
    std::vector<uint32_t> all;
    for (const auto& mine : ids)
        all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 1u);
    EXPECT_EQ(table.LiveCount(), 400u);
}
