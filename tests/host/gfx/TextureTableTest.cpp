/*
 * Follows textures through TextureTable from creation to removal: which images are accepted, when
 * pixels and GL objects are dropped, and how updates reach an existing object. No OpenGL context
 * is needed, because the tests pass GlObject callbacks that return made-up object numbers and, in
 * places, count their calls. Order matters throughout: an object exists only once GlObject has
 * asked for it, and a destroyed texture that a list uses lasts until that list is reported
 * replayed.
 */
#include "host/gfx/TextureTable.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using host::TextureImage;
using host::TextureTable;

namespace
{
// One level of four bytes a texel, every byte 0x80, so the alpha is 0x80 too and the image is not
// opaque. A width of 0 gives an empty level.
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
    // The level still holds 4 * 4 * 4 = 64 bytes, while a height of 5 calls for 80.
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
    // Asking for the object first gives the texture number 42 to hand back once it dies; marking
    // it recorded in list 5 is what holds up its removal.
    table.GlObject(used, [](const TextureImage&) { return 42u; });
    table.MarkRecorded(used, 5);

    table.Destroy(unused);
    table.Destroy(used);
    uint32_t w, h;
    EXPECT_FALSE(table.GetSize(unused, w, h)) << "never recorded: goes at once";
    EXPECT_TRUE(table.GetSize(used, w, h));
    // Between Destroy and the replay of list 5 the id is in two states at once: gone for Exists
    // and LiveCount, yet GetSize still answers for the list that will draw it.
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
    // Gives 0 for an image without levels. The count tells apart a callback that was given no
    // pixels from one that was not called at all.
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
    // Still 1, so the 0 above came from the table itself, without calling the callback again.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(drawing.GetSize(drawn, w, h));

    TextureTable headless;
    headless.KeepNoPixels();
    const uint32_t kept = headless.Create(Image(4, 2));
    EXPECT_NE(kept, 0u);
    EXPECT_EQ(headless.Create(Image(0, 2)), 0u) << "still checked before the pixels go";
    // A size with no levels is accepted only by the table that keeps no pixels; the drawing table
    // refuses the same image.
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
    // Each thread writes to its own vector, sized before the threads start, so the table is the
    // only thing they share.
    for (auto& mine : ids)
        threads.emplace_back([&table, &mine] {
            for (int i = 0; i < 200; ++i)
            {
                mine.push_back(table.Create(Image(1, 1)));
                // Odd rounds destroy what they just made: each thread keeps 100 of its 200, so
                // four threads leave 400 live out of 800 ids.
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
    // Ids start at 1, which leaves 0 free to mean a refused image.
    EXPECT_EQ(all.front(), 1u);
    EXPECT_EQ(table.LiveCount(), 400u);
}

TEST(TextureTableTest, AnUpdatedTextureIsRewrittenInPlaceAndKeepsItsPixels)
{
    int made = 0, rewritten = 0;
    auto makeObject = [&made](const TextureImage& image) {
        ++made;
        return image.levels.empty() ? 0u : 9u;
    };
    auto rewriteObject = [&rewritten](const TextureImage&, uint32_t object) {
        EXPECT_EQ(object, 9u);
        ++rewritten;
    };
    TextureTable table;
    const uint32_t picture = table.Create(Image(4, 2));
    const std::vector<uint8_t> next(4 * 2 * 4, 0x40);
    EXPECT_EQ(table.GlObject(picture, makeObject, rewriteObject), 9u);
    EXPECT_TRUE(table.Update(picture, next.data()));
    // Two updates before the next GlObject leave one rewrite to do. The second GlObject after them
    // finds nothing waiting and returns the object as it is.
    EXPECT_TRUE(table.Update(picture, next.data()));
    EXPECT_EQ(table.GlObject(picture, makeObject, rewriteObject), 9u);
    EXPECT_EQ(table.GlObject(picture, makeObject, rewriteObject), 9u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(rewritten, 1) << "once for the pixels waiting, however often they changed";
    table.ForgetGlObjects();
    // Unlike the texture in the earlier test that was never updated, this one can be made again
    // after its object is lost, so the count of objects made rises to 2 while the rewrites stay at
    // 1.
    EXPECT_EQ(table.GlObject(picture, makeObject, rewriteObject), 9u) << "remade from the pixels it kept";
    EXPECT_EQ(made, 2);

    TextureImage mipmapped = Image(4, 2);
    mipmapped.levels.push_back(std::vector<uint8_t>(2 * 1 * 4, 0x80));
    const uint32_t gone = table.Create(Image(4, 2));
    table.Destroy(gone);
    EXPECT_FALSE(table.Update(table.Create(mipmapped), next.data())) << "levels beyond the first would go stale";
    EXPECT_FALSE(table.Update(gone, next.data()));
    EXPECT_FALSE(table.Update(12345, next.data()));

    TextureTable headless;
    headless.KeepNoPixels();
    // An update succeeds even where no pixels are kept, so callers need not treat a headless run
    // differently.
    EXPECT_TRUE(headless.Update(headless.Create(Image(4, 2)), next.data()));
}

TEST(TextureTableTest, OpacityFollowsThePixels)
{
    TextureTable table;
    std::vector<uint8_t> opaque(2 * 2 * 4, 0xFF);
    TextureImage image = Image(2, 2);
    image.levels[0] = opaque;
    const uint32_t id = table.Create(image);
    EXPECT_TRUE(table.IsOpaque(id));
    EXPECT_FALSE(table.IsOpaque(table.Create(Image(2, 2)))) << "alpha 0x80";
    std::vector<uint8_t> oneClearTexel = opaque;
    // Byte 7 is the alpha of the second texel (bytes 4 to 7). One step below 0xFF in a single
    // texel is enough to make the whole texture count as not opaque, and the next update must be
    // able to turn that back.
    oneClearTexel[7] = 0xFE;
    ASSERT_TRUE(table.Update(id, oneClearTexel.data()));
    EXPECT_FALSE(table.IsOpaque(id));
    ASSERT_TRUE(table.Update(id, opaque.data()));
    EXPECT_TRUE(table.IsOpaque(id));
}
