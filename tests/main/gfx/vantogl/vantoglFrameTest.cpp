/*
 * Records display lists through the vantoGl calls and checks what a replay makes of them, without
 * looking at pixels. A list is opened by vantoGlStart, filled by draw and state calls and closed
 * by vantoGlEnd, which returns the size that a replay needs. vantoGlCallList and
 * testrenderer::DrawList feed the renderer's null replayer, whose kept draws the tests read
 * through Draws(). Some tests replay into a NullReplayer of their own, so that nothing from
 * earlier lists can help the result. The fixture starts and stops the renderer around each test.
 */
#include "libs/vantogl/vantogl.h"

#include "host/gfx/Gfx.h"
#include "host/gfx/NullReplayer.h"
#include "main/app/DisplayLists.h"
#include "main/app/Trillo.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class VantoGlFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { testrenderer::Start({}); }
    void TearDown() override { testrenderer::Stop(); }

    // The tests expect only the draws of the latest replay here, so read the result before another
    // list is replayed.
    const std::vector<host::gfx::DrawCall>& Draws() { return host::Gfx().NullReplays().Draws(); }

    // Makes an opaque white RGBA texture, four bytes per texel, and returns the id that
    // vantoGlSetTexture takes.
    uint32_t MakeTexture(uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
        return host::Gfx().CreateTexture(width, height, pixels.data(), host::TextureWrap::kClamp);
    }
};
}

TEST_F(VantoGlFrameTest, ListStartsOnA32ByteBoundary)
{
    // The buffer itself is aligned, so buffer + 8 is certain to be misaligned and the next
    // boundary is buffer + 32. The 64 spare bytes leave room for the shift.
    alignas(32) static uint8_t buffer[4096 + 64];
    vantoGlStart(buffer + 8, 4096);
    const uint32_t size = vantoGlEnd();
    host::gfx::RecordHeader first;
    std::memcpy(&first, buffer + 32, sizeof(first));
    EXPECT_EQ(first.op, host::gfx::ListOp::kListStart);
    host::gfx::NullReplayer replayer;
    // The returned size counts from the aligned start, not from the pointer given to vantoGlStart,
    // so start and size must be paired this way for a replay.
    EXPECT_TRUE(replayer.Replay(buffer + 32, size));
}

TEST_F(VantoGlFrameTest, NullBufferOrNegativeSizeStopsTheDebugBuild)
{
    // EXPECT_DEATH runs its statement in a child process, so a failed vantoGlStart leaves no
    // half-open list behind for the fixture.
    alignas(32) static uint8_t buffer[64];
    EXPECT_DEATH(vantoGlStart(nullptr, 64), "Assertion failed: p ");
    EXPECT_DEATH(vantoGlStart(buffer, -1), "size >= 0");
    // Aligning the start takes 24 bytes from a 16-byte buffer.
    EXPECT_DEATH(vantoGlStart(buffer + 8, 16), "size >= 0");
}

TEST_F(VantoGlFrameTest, OverflowNeverWritesPastTheBuffer)
{
    alignas(32) static uint8_t buffer[4096 + 256];
    // The 256 bytes after the 4096 given to the list act as a guard: any of them that no longer
    // holds 0xA5 was overwritten by the recorder.
    std::memset(buffer, 0xA5, sizeof(buffer));
    vantoGlStart(buffer, 4096);
    for (int i = 0; i < 100; ++i)
        vantoGlDrawQuadTL(static_cast<float>(i), 0, 0, 10, 10);
    ::testing::internal::CaptureStdout();
    const uint32_t size = vantoGlEnd();
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("display list needs"), std::string::npos);
    // On overflow vantoGlEnd reports a size above the capacity, although writing stopped inside
    // the buffer. That excess is how the caller learns that the list did not fit.
    EXPECT_GT(size, 4096u) << "the frame loop's size check must fail";
    for (size_t i = 4096; i < sizeof(buffer); ++i)
        ASSERT_EQ(buffer[i], 0xA5) << "byte " << i;

    // Replaying the reported size reads only what was written: the whole draws that fitted.
    vantoGlCallList(buffer, size);
    // Both bounds matter: some draws were kept and some dropped, so the list was cut between draws
    // and neither emptied nor overrun.
    EXPECT_GT(Draws().size(), 0u);
    EXPECT_LT(Draws().size(), 100u);
}

TEST_F(VantoGlFrameTest, FrameLoopStopsOnAListThatDoesNotFit)
{
    // All the set-up stays inside the death statement, so the asset memory and display lists are
    // made in the child process alone. One strip of 9000 vertices fits the pool, but every draw
    // copies its vertices into the list, so four draws need room for 36000.
    EXPECT_DEATH(
        {
            InitAssetMemory();
            InitDisplayLists();
            const int strip = vantoGlGetBuffer(9000);
            StartRender();
            for (int i = 0; i < 4; ++i)
                vantoGlDrawBuffer(strip);
            EndRender();
        },
        "size < GetDisplayListSize\\(\\)");
}

TEST_F(VantoGlFrameTest, VerticesAreCopiedWhenRecorded)
{
    const int strip = vantoGlGetBuffer(3);
    vantoGlVertex* v = vantoGlLockBuffer(strip);
    v[0] = {1, 2, 3, 0xFF0000FFu, 0.0f, 0.0f};
    v[1] = {4, 5, 6, 0x00FF00FFu, 1.0f, 0.0f};
    v[2] = {7, 8, 9, 0x0000FFFFu, 0.0f, 1.0f};
    vantoGlUnlockBuffer(strip);

    // DrawList replays after the lambda has finished, so the write to x at its end falls between
    // recording and replay. A list that held only a reference to the strip would show 100 instead
    // of 1.
    testrenderer::DrawList([&] {
        vantoGlColor(0x80808080u);
        vantoGlDrawBufferVertexColour(strip);
        vantoGlDrawBuffer(strip);
        // Rewritten while the list waits for its turn.
        vantoGlLockBuffer(strip)[0].x = 100.0f;
    });
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].kind, host::gfx::DrawKind::kStripVertexColour);
    EXPECT_EQ(Draws()[1].kind, host::gfx::DrawKind::kStrip);
    // The current colour goes with the plain strip draw, while the vertex-colour draw uses the
    // colours stored in the strip.
    EXPECT_EQ(Draws()[1].colour, 0x80808080u);
    ASSERT_EQ(Draws()[0].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(Draws()[0].vertices[0].x, 1.0f);
    EXPECT_EQ(Draws()[0].vertices[2].col, 0x0000FFFFu);
    vantoGlReleaseBuffer(strip);
}

TEST_F(VantoGlFrameTest, SpritesAreQuadsOfTheWholeOrPartOfTheTexture)
{
    // x0, y0 and x2, y2 are the expected top-left and bottom-right corners. The C forms take the
    // position as the centre: 10 - 30 / 2 = -5 and 20 - 40 / 2 = 0, with the far corner at 25, 40.
    // The TL forms add the size to the position, giving 40, 60.
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        float x0, y0, x2, y2, u1, v1, u2, v2;
    } cases[] = {
        {"TL", [] { vantoGlDrawSpriteTL(10, 20, 0, 30, 40); }, 10, 20, 40, 60, 0, 0, 1, 1},
        {"C", [] { vantoGlDrawSpriteC(10, 20, 0, 30, 40); }, -5, 0, 25, 40, 0, 0, 1, 1},
        {"TLUV", [] { vantoGlDrawNonRotatableSpriteTLUV(10, 20, 0, 30, 40, 0.25f, 0.5f, 0.75f, 1.0f); }, 10, 20, 40, 60,
         0.25f, 0.5f, 0.75f, 1.0f},
        {"CUV", [] { vantoGlDrawSpriteCUV(10, 20, 0, 30, 40, 0.0f, 1.0f, 1.0f, 0.0f); }, -5, 0, 25, 40, 0, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        testrenderer::DrawList(c.draw);
        ASSERT_EQ(Draws().size(), 1u);
        const host::gfx::DrawCall& d = Draws()[0];
        EXPECT_EQ(d.kind, host::gfx::DrawKind::kSprite) << c.name;
        // Corners top-left, top-right, bottom-right, bottom-left.
        EXPECT_FLOAT_EQ(d.vertices[0].x, c.x0) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[0].y, c.y0) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[2].x, c.x2) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[2].y, c.y2) << c.name;
        // Corners 1 and 3 mix the two coordinate pairs, so checking them catches a swapped u and v
        // or a reversed winding. The CUV case also runs v from 1 down to 0, which must come
        // through unsorted.
        EXPECT_FLOAT_EQ(d.vertices[1].tu, c.u2) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[1].tv, c.v1) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[3].tu, c.u1) << c.name;
        EXPECT_FLOAT_EQ(d.vertices[3].tv, c.v2) << c.name;
    }
}

TEST_F(VantoGlFrameTest, EveryListOpensWithTheFullState)
{
    const uint32_t texture = MakeTexture(4, 4);
    alignas(32) static uint8_t first[8192];
    alignas(32) static uint8_t second[8192];
    // This list is recorded but not replayed. Its settings can reach the second list only through
    // the state that the recorder keeps between lists.
    vantoGlStart(first, sizeof(first));
    vantoSetBlendmode(2);
    vantoGlClearColor(0x11223344u);
    vantoGlSetViewport(10, 20, 300, 200);
    vantoGlSetTexture(texture);
    // Half of the viewport would be 150 x 100, so the full 300 x 200 found at the end shows that
    // the scissor, unlike the other settings, is not carried over.
    vantoGlSetScissorRegion(0.0f, 0.5f, 0.0f, 0.5f);
    vantoGlEnd();

    vantoGlStart(second, sizeof(second));
    vantoGlDrawQuadTL(0, 0, 0, 1, 1);
    const uint32_t size = vantoGlEnd();

    // Replayed alone, with nothing before it.
    host::gfx::NullReplayer fresh;
    ASSERT_TRUE(fresh.Replay(second, size));
    ASSERT_EQ(fresh.Draws().size(), 1u);
    const host::gfx::RenderState& s = fresh.Draws()[0].state;
    EXPECT_EQ(s.blend, 2u);
    EXPECT_EQ(s.clearColor, 0x11223344u);
    EXPECT_EQ(s.viewport.x, 10);
    EXPECT_EQ(s.viewport.width, 300);
    EXPECT_EQ(s.texture.id, texture);
    // A new list starts with the scissor over the whole viewport.
    EXPECT_EQ(s.scissor.x, 10);
    EXPECT_EQ(s.scissor.width, 300);
    EXPECT_EQ(s.scissor.height, 200);
}

TEST_F(VantoGlFrameTest, TextureBindingRules)
{
    const uint32_t a = MakeTexture(4, 4);
    const uint32_t b = MakeTexture(8, 2);
    EXPECT_EQ(vantoGlGetTextureWidth(b), 8u);
    EXPECT_EQ(vantoGlGetTextureHeight(b), 2u);
    // The filter choice belongs to the texture and is set before any bind; the bind record of b
    // must carry it.
    vantoGlSetMipMapTexture(b, true);

    // Records one list and returns the texture records that the draw function itself caused. Every
    // list opens with the full state, which includes a texture record, so the first one is dropped
    // before counting.
    auto bindsIn = [](const std::function<void()>& draw) {
        alignas(32) static uint8_t list[8192];
        vantoGlStart(list, sizeof(list));
        draw();
        const uint32_t size = vantoGlEnd();
        struct Counter : host::gfx::NullReplayer
        {
            std::vector<host::gfx::TextureRecord> binds;
            void Texture(const host::gfx::TextureRecord& t) override { binds.push_back(t); }
        } counter;
        counter.Replay(list, size);
        counter.binds.erase(counter.binds.begin()); // the opening state
        return counter.binds;
    };

    EXPECT_EQ(bindsIn([&] {
                  vantoGlSetTexture(a);
                  vantoGlSetTexture(a);
              }).size(),
              1u)
        << "binding the bound texture does nothing";
    // Texture a is still current from the list before, so without the 0 there would be nothing new
    // to bind. The 0 adds no texture record of its own, which is why the count is one.
    EXPECT_EQ(bindsIn([&] {
                  vantoGlSetTexture(0);
                  vantoGlSetTexture(a);
              }).size(),
              1u)
        << "0 forgets the binding, so the same texture loads again";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(bindsIn([&] { vantoGlSetTexture(0xFFFFFFFFu); }).size(), 0u) << "a failed load binds nothing";
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("does not exist"), std::string::npos);
    const auto withFilter = bindsIn([&] { vantoGlSetTexture(b); });
    ASSERT_EQ(withFilter.size(), 1u);
    EXPECT_EQ(withFilter[0].id, b);
    EXPECT_EQ(withFilter[0].mipmapped, 1u);
}

TEST_F(VantoGlFrameTest, DeletedTextureLivesUntilItsListHasReplayed)
{
    const uint32_t texture = MakeTexture(2, 2);
    alignas(32) static uint8_t list[8192];
    vantoGlStart(list, sizeof(list));
    vantoGlSetTexture(texture);
    vantoGlDrawSpriteTL(0, 0, 0, 1, 1);
    const uint32_t size = vantoGlEnd();

    // The delete comes after recording and before replay. The id must stay valid through that gap,
    // because the list refers to the texture by id, and the replay is what finally lets it go.
    vantoGlDeleteTextureRef(texture);
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(host::Gfx().Textures().GetSize(texture, w, h)) << "still used by the waiting list";
    vantoGlCallList(list, size);
    EXPECT_FALSE(host::Gfx().Textures().GetSize(texture, w, h));

    // A later list does not bind it again through its opening state.
    testrenderer::DrawList([] { vantoGlDrawSpriteTL(0, 0, 0, 1, 1); });
    // The deleted texture was the last one bound, so the opening state would name a dead id if
    // deletion did not clear the binding too.
    EXPECT_EQ(Draws()[0].state.texture.id, 0u);
}

TEST_F(VantoGlFrameTest, TextureFilesWrapByTheirSize)
{
    // Mirroring needs both sides to be powers of two, and 1 counts as one: 1 x 64 mirrors, while
    // 60 x 64 and 1 x 100 clamp because of a single side.
    struct Case
    {
        uint32_t width, height;
        host::TextureWrap wrap;
    } cases[] = {
        {64, 64, host::TextureWrap::kMirror},
        {60, 64, host::TextureWrap::kClamp},
        {1, 100, host::TextureWrap::kClamp},
        {1, 64, host::TextureWrap::kMirror},
    };
    for (const Case& c : cases)
    {
        // The texture points into this vector instead of copying it, so the file must outlive the
        // texture. The delete at the end of the loop body comes before the vector goes out of
        // scope.
        std::vector<uint8_t> file = testrenderer::RawTextureFile(
            c.width, c.height, std::vector<uint32_t>(static_cast<size_t>(c.width) * c.height, 0xFFFFFFFFu));
        const uint32_t t = vantoGlCreateTextureRef(file.data(), static_cast<u32>(file.size()));
        ASSERT_NE(t, 0u);
        EXPECT_EQ(vantoGlGetTextureData(t), file.data()) << "the file image is kept in place";
        EXPECT_EQ(host::Gfx().Textures().GetWrap(t), c.wrap) << c.width << " x " << c.height;
        vantoGlDeleteTextureRef(t);
    }
}
