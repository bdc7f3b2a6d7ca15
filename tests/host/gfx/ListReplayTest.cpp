/*
 * Records a short draw list with ListRecorder and plays it back through NullReplayer, once whole
 * and then with one fault at a time. Both tests start from the same two-draw list. The faults in
 * the last draw are placed by counting back from the list's end, so that draw must stay the final
 * record and keep its three vertices.
 */
#include "host/gfx/ListReplay.h"

#include "host/gfx/ListRecorder.h"
#include "host/gfx/NullReplayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace host::gfx;

namespace
{
std::vector<uint8_t> RecordTwoDraws()
{
    std::vector<uint8_t> list(4096);
    ListRecorder recorder;
    recorder.Begin(list.data(), static_cast<uint32_t>(list.size()), 7);
    const ListVertex quad[4] = {};
    recorder.Draw(DrawKind::kUntexturedQuad, 0xFF0000FFu, quad, 4);
    recorder.SetBlend(3);
    recorder.Draw(DrawKind::kStrip, 0x00FF00FFu, quad, 3);
    // End gives the bytes used; cutting the buffer to them makes the list's end the last draw's
    // end, which the offsets below rely on.
    list.resize(recorder.End());
    return list;
}
}

TEST(ListReplayTest, RecordedDrawsComeBackWithTheirState)
{
    std::vector<uint8_t> list = RecordTwoDraws();
    NullReplayer replayer;
    ASSERT_TRUE(replayer.Replay(list.data(), static_cast<uint32_t>(list.size())));
    EXPECT_EQ(replayer.Serial(), 7u);
    ASSERT_EQ(replayer.Draws().size(), 2u);
    EXPECT_EQ(replayer.Draws()[0].state.blend, 0u);
    EXPECT_EQ(replayer.Draws()[1].state.blend, 3u);
    EXPECT_EQ(replayer.Draws()[1].vertices.size(), 3u);
}

TEST(ListReplayTest, DamagedListsStopAtTheFault)
{
    const std::vector<uint8_t> good = RecordTwoDraws();
    const size_t lastDraw = good.size() - (sizeof(RecordHeader) + sizeof(DrawRecord) + 3 * sizeof(ListVertex));
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        // Draws ahead of the fault still count: 1 when the second draw is damaged, 0 when the
        // first record is.
        size_t drawsKept;
    } cases[] = {
        {"cut inside the last draw", [](std::vector<uint8_t>& l) { l.resize(l.size() - 5); }, 1},
        {"record size past the end",
         [&](std::vector<uint8_t>& l) {
             const uint32_t huge = 0x7FFFFFF0u;
             std::memcpy(l.data() + lastDraw + 4, &huge, 4);
         },
         1},
        {"vertex count larger than the record",
         [&](std::vector<uint8_t>& l) {
             // Times a vertex size divisible by four, this count wraps to 0 in 32 bits, so a
             // bounds check multiplying in 32 bits would let it through.
             const uint32_t count = 0x40000000u;
             std::memcpy(l.data() + lastDraw + sizeof(RecordHeader) + 8, &count, 4);
         },
         1},
        {"unknown record", [](std::vector<uint8_t>& l) { l[0] = 0x7F; }, 0},
        {"record size zero", [](std::vector<uint8_t>& l) { std::memset(l.data() + 4, 0, 4); }, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> list = good;
        c.damage(list);
        NullReplayer replayer;
        EXPECT_FALSE(replayer.Replay(list.data(), static_cast<uint32_t>(list.size()))) << c.name;
        EXPECT_EQ(replayer.Draws().size(), c.drawsKept) << c.name;
    }
}
