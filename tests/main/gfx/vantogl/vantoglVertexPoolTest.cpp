/*
 * Checks how vertex buffers are handed out from one fixed pool through a fixed table of handles,
 * and what is printed when either runs out or a handle is bad. The rolling quad buffers take the
 * start of the pool when the renderer starts, so every position expected here is counted from
 * behind them. Printed messages are compared whole, line breaks included.
 */
#include "libs/vantogl/vantogl.h"
#include "libs/vantogl/vantoglInternal.h"

#include "host/gfx/Gfx.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VantoGlVertexPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { testrenderer::Start({}); }
    void TearDown() override { testrenderer::Stop(); }

    // Reads the handle table directly and without a range check, so pass only handles that were
    // really given out.
    u32 FirstVertex(int h) { return g_VertexHandles[h].m_Index; }
};

// Returns what the action writes to stdout. Google Test allows one stdout capture at a time, so
// calls must not be nested.
std::string Printed(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}
}

TEST_F(VantoGlVertexPoolTest, QuadBuffersComeFirstThenRunsFollowNextFit)
{
    // The 768 quad buffers of four vertices fill 0 to 3071, which puts the last at 767 * 4 = 3068
    // and the first free vertex at 3072.
    EXPECT_EQ(FirstVertex(gRollingQuadBuffers[0]), 0u);
    EXPECT_EQ(FirstVertex(gRollingQuadBuffers[767]), 3068u);
    const int a = vantoGlGetBuffer(4);
    EXPECT_EQ(FirstVertex(a), 3072u);
    const int b = vantoGlGetBuffer(100);
    EXPECT_EQ(FirstVertex(b), 3076u);
    const int c = vantoGlGetBuffer(10);
    EXPECT_EQ(FirstVertex(c), 3176u);

    // The freed run is passed by: the search goes on from where the last one stopped.
    vantoGlReleaseBuffer(a);
    const int d = vantoGlGetBuffer(4);
    EXPECT_EQ(FirstVertex(d), 3186u);

    // Once the search wraps round it reaches the freed run.
    ASSERT_GE(vantoGlGetBuffer(static_cast<int>(kVertexPoolSize) - 3190), 0);
    const int e = vantoGlGetBuffer(4);
    EXPECT_EQ(FirstVertex(e), 3072u);
}

TEST_F(VantoGlVertexPoolTest, RequestLargerThanAnyRunFailsSilently)
{
    const int a = vantoGlGetBuffer(4000);
    // The second buffer stays between the freed run and the tail of the pool, which keeps the two
    // from joining.
    const int b = vantoGlGetBuffer(4000);
    ASSERT_GE(b, 0);
    vantoGlReleaseBuffer(a);
    // 4000 + 1216 vertices are free, but not in one run.
    EXPECT_EQ(Printed([] { EXPECT_EQ(vantoGlGetBuffer(4500), -1); }), "");
}

TEST_F(VantoGlVertexPoolTest, HandleExhaustionIsReported)
{
    int taken = 0;
    std::string printed = Printed([&] {
        // Empty buffers use up handles but no vertices, so the table runs out before the pool. The
        // failing call ends the loop and prints both lines once.
        while (vantoGlGetBuffer(0) >= 0)
            ++taken;
    });
    EXPECT_EQ(taken, kVertexHandleCount - 2 - kRollingQuadBufferCount);
    EXPECT_EQ(printed, "!** no vertex handles available\n!** vgl::vantoGlGetBuffer() - no handles left in pool\n");
}

TEST_F(VantoGlVertexPoolTest, BadHandlesPrintTheirMessages)
{
    // This handle is within the table but no longer active, which must give other messages than
    // one out of range. No buffer is requested afterwards, so it is not handed out again during
    // the cases.
    const int released = vantoGlGetBuffer(8);
    vantoGlReleaseBuffer(released);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"lock -1", [] { EXPECT_EQ(vantoGlLockBuffer(-1), nullptr); },
         "!** vgl::vantoGlLockBuffer() - invalid handle\n"},
        {"lock other -1", [] { EXPECT_EQ(vantoGlLockOtherBuffer(-1), nullptr); },
         "!** vgl::vantoGlLockOtherBuffer() - invalid handle\n"},
        {"unlock -1", [] { vantoGlUnlockBuffer(-1); }, "!** vgl::vantoGlUnlockBuffer() - invalid handle\n"},
        {"draw -1", [] { vantoGlDrawBuffer(-1); }, "!** vgl::vantoGlDrawBuffer() - invalid handle\n"},
        {"draw colours -1", [] { vantoGlDrawBufferVertexColour(-1); },
         "!** vgl::vantoGlDrawBuffer() - invalid handle\n"},
        {"past the table", [] { EXPECT_EQ(vantoGlLockBuffer(kVertexHandleCount), nullptr); },
         "!** vgl::vantoGlLockBuffer() - invalid handle\n"},
        {"lock released", [&] { EXPECT_EQ(vantoGlLockBuffer(released), nullptr); },
         "!** - vantoGlLockBuffer on NULL buffer\n"},
        {"draw released", [&] { vantoGlDrawBuffer(released); }, "!** - vantoGlLockBuffer on NULL buffer\n"},
        {"release -1", [] { vantoGlReleaseBuffer(-1); }, "!** vgl::vantoGlReleaseBuffer() - invalid handle\n"},
        {"release twice", [&] { vantoGlReleaseBuffer(released); },
         "!** vgl::vantoGlReleaseBuffer() - vertex handle is not active\n"},
        {"release the pool's head", [] { vantoGlReleaseBuffer(1); },
         "!** vgl::vantoGlReleaseBuffer() - invalid handle\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printed(c.call), c.message) << c.name;
}

TEST_F(VantoGlVertexPoolTest, QuadsPerListStopAt767)
{
    // Four vertices of x, y, z, u, v in strip order: top-left, top-right, bottom-left,
    // bottom-right.
    const float quad[20] = {0, 0, 0, 0, 0, 10, 0, 0, 1, 0, 0, 10, 0, 0, 1, 10, 10, 0, 1, 1};
    std::string printed;
    testrenderer::DrawList([&] {
        printed = Printed([&] {
            for (int i = 0; i < 770; ++i)
                vantoGlDrawQuad(quad);
        });
    });
    EXPECT_EQ(printed, "768 is too many quads for this frame\n769 is too many quads for this frame\n"
                       "770 is too many quads for this frame\n");
    // The limit is one less than the number of quad buffers: calls 768 to 770 each print their
    // number and draw nothing.
    EXPECT_EQ(host::Gfx().NullReplays().Draws().size(), 767u);

    // The count starts again with the next list.
    testrenderer::DrawList([&] { printed = Printed([&] { vantoGlDrawQuad(quad); }); });
    EXPECT_EQ(printed, "");
    const host::gfx::DrawCall& draw = host::Gfx().NullReplays().Draws().back();
    EXPECT_EQ(draw.kind, host::gfx::DrawKind::kStrip);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(draw.vertices[1].x, 10.0f);
    EXPECT_FLOAT_EQ(draw.vertices[3].tv, 1.0f);
    // The quad array holds no colours, so this value can only come from the pool.
    EXPECT_EQ(draw.vertices[0].col, 0x00FFFFFFu) << "the pool's colour is kept";
}
