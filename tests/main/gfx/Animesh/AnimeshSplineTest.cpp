/*
 * Checks the two kinds of corner track, linear and cardinal, and the keyed curve CSpline. The
 * fixture packs plain keys into a track, and the tests then ask for positions at chosen times and
 * compare them with hand-worked values. A track remembers the segment it last used, so the order
 * of questions matters inside it but must not change the answers. The curve tests need no fixture
 * and look at key order and the links between neighbours.
 */
#include "main/gfx/Animesh/AnimeshSpline.h"
#include "main/gfx/Animesh/CSpline.h"

#include "libs/vantoFormats/TasFile.h"
#include "main/memory/AssetMemory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AnimeshSpline;

namespace
{
struct Key
{
    float x, y, t;
};

class AnimeshSplineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        // Everything a test places in asset memory lies above this mark and is given back in one
        // go.
        m_mark = PlaceAssetMemoryWaterMark();
    }
    void TearDown() override
    {
        // The tracks live in asset memory, so they are destroyed in place and not deleted. This
        // has to come before the mark is restored, while their memory is still theirs.
        for (Spline* s : m_made)
            s->~Spline();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    Spline* Make(SplineType type, const std::vector<Key>& keys)
    {
        Spline* s = Spline::Create(type, uint32_t(keys.size()), 0.5f);
        for (size_t i = 0; i < keys.size(); ++i)
        {
            s->m_pVertices[i].sx = tas::PackKeyPosition(keys[i].x);
            s->m_pVertices[i].sy = tas::PackKeyPosition(keys[i].y);
            tas::PackKeyTime(keys[i].t, &s->m_pVertices[i].timeStamp);
        }
        // Tangents are differences between neighbouring keys, so they can be worked out only once
        // every key is stored.
        if (type == kSplineType_Cardinal)
            static_cast<CardinalSpline*>(s)->GenerateTangents();
        m_made.push_back(s);
        return s;
    }

    uint32_t m_mark = 0;
    std::vector<Spline*> m_made;
};

// Besides reading a position, this moves the track's m_lastVertHint.
outVertex At(Spline* s, float time)
{
    outVertex v{};
    s->Interpolate(time, v);
    return v;
}
} // namespace

TEST_F(AnimeshSplineTest, LinearTrackFollowsItsKeysAndHoldsItsEnds)
{
    struct Case
    {
        float time, x, y, stamp;
    } cases[] = {
        {0.5f, 8, 4, 0.5f},   {1.0f, 16, 8, 1.0f},  {1.75f, 28, 14, 1.75f},
        {2.0f, 32, 16, 2.0f}, {2.5f, 32, 16, 2.0f}, // past the last key: the last key with its own time
        {-1.0f, 0, 0, 0.0f},                        // before 0: the first key
    };
    // Whole-number positions survive packing into sixteenths unchanged. At 1.75 s, x is 16 + 0.75
    // * 16 = 28.
    Spline* s = Make(kSplineType_Linear, {{0, 0, 0}, {16, 8, 1}, {32, 16, 2}});
    for (const Case& c : cases)
    {
        const outVertex v = At(s, c.time);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.time;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.time;
        EXPECT_FLOAT_EQ(v.timeStamp, c.stamp) << c.time;
    }
}

TEST_F(AnimeshSplineTest, PositionsAndTimesKeepTheirPackedPrecision)
{
    // Positions are stored as an offset from 853.5 that reaches at most 2047, so 3000 is held at
    // 2900.5. The offset of 0.03 is -853.47, cut to -853.4375, which reads back as 0.0625.
    Spline* s = Make(kSplineType_Linear, {{3000, 0.03f, 0}, {3000, 0.03f, 1.0f / 3.0f}});
    const outVertex v = At(s, 1.0f);
    EXPECT_FLOAT_EQ(v.x, 853.5f + 2047.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0625f);               // cut to whole sixteenths towards 853.5
    EXPECT_FLOAT_EQ(v.timeStamp, 21.0f / 64.0f); // 1/3 s kept as 21/64 s
}

TEST_F(AnimeshSplineTest, PlayHeadBeforeALateFirstKeyExtendsTheFirstSegmentBackwards)
{
    Spline* s = Make(kSplineType_Linear, {{0, 0, 0.5f}, {16, 0, 1.5f}});
    // The segment climbs 16 units a second and the time lies 0.25 s before its first key, so x is
    // -0.25 * 16 = -4. Only times below 0 hold the first key.
    EXPECT_FLOAT_EQ(At(s, 0.25f).x, -4.0f);
}

TEST_F(AnimeshSplineTest, RewindingWalksBackToTheSameAnswerAsAFreshTrack)
{
    const std::vector<Key> keys = {{0, 0, 0}, {10, 5, 0.5f}, {40, 20, 1}, {50, 60, 1.5f}, {90, 70, 2}};
    for (SplineType type : {kSplineType_Linear, kSplineType_Cardinal})
    {
        Spline* used = Make(type, keys);
        Spline* fresh = Make(type, keys);
        // 1.9 s lies between keys 3 and 4, so the hint moves to 3. The next call has to walk it
        // back to segment 0.
        At(used, 1.9f);
        EXPECT_EQ(used->m_lastVertHint, 3u);
        const outVertex back = At(used, 0.1f);
        const outVertex first = At(fresh, 0.1f);
        EXPECT_EQ(used->m_lastVertHint, 0u);
        EXPECT_FLOAT_EQ(back.x, first.x) << type;
        EXPECT_FLOAT_EQ(back.y, first.y) << type;
    }
}

TEST_F(AnimeshSplineTest, CardinalTrackPassesThroughItsKeysAndKeepsStraightLinesStraight)
{
    Spline* line = Make(kSplineType_Cardinal, {{0, 0, 0}, {16, 32, 1}, {32, 64, 2}});
    for (float t : {0.1f, 0.5f, 0.9f, 1.3f, 1.8f})
    {
        const outVertex v = At(line, t);
        // Only the line's slope is checked, not how fast the point travels along it.
        EXPECT_NEAR(v.y, 2.0f * v.x, 1e-3f) << t;
    }
    Spline* bend = Make(kSplineType_Cardinal, {{0, 0, 0}, {100, -50, 0.5f}, {20, 80, 1}, {-30, 10, 2}});
    const Key keys[] = {{0, 0, 0}, {100, -50, 0.5f}, {20, 80, 1}, {-30, 10, 2}};
    for (const Key& k : keys)
    {
        const outVertex v = At(bend, k.t);
        EXPECT_FLOAT_EQ(v.x, k.x) << k.t;
        EXPECT_FLOAT_EQ(v.y, k.y) << k.t;
    }
    // Between keys the curve leaves the straight path: tangents bend it.
    EXPECT_GT(std::abs(At(bend, 0.75f).x - 60.0f), 1.0f);
}

TEST_F(AnimeshSplineTest, TangentsAreNeighbourDifferencesInSixteenths)
{
    // An inner key takes next minus previous: (5 - 0) * 16 = 80 and (3 - 0) * 16 = 48. An end key
    // has one neighbour, so the first gives 1 * 16 = 16 and the last (5 - 1) * 16 = 64.
    auto* s = static_cast<CardinalSpline*>(Make(kSplineType_Cardinal, {{0, 0, 0}, {1, 2, 1}, {5, 3, 2}}));
    EXPECT_EQ(s->m_pTangents[0].sx, 16);
    EXPECT_EQ(s->m_pTangents[1].sx, 80);
    EXPECT_EQ(s->m_pTangents[1].sy, 48);
    EXPECT_EQ(s->m_pTangents[2].sx, 64);
}

TEST(CSplineTest, KeysStayInTimeOrderWithLinksBothWays)
{
    CSpline curve;
    EXPECT_EQ(curve.m_preBehavior, CSpline::CONSTANT);
    curve.Clear(); // nothing to clear
    // Adding the list size marks each key with its turn, so the two keys at 2 s can be told apart:
    // the values are 20, 11, 32 and 23 in order of adding.
    for (float t : {2.0f, 1.0f, 3.0f, 2.0f})
        curve.AddKey(CSplineKey::TCB, t, t * 10 + float(curve.m_keyList.size()), 0, 0, 0, 0, 0, 0, 0);
    std::vector<float> values;
    const CSplineKey* previous = nullptr;
    for (const CSplineKey* key : curve.m_keyList)
    {
        EXPECT_EQ(key->m_pPrev, previous);
        if (previous != nullptr)
        {
            EXPECT_EQ(previous->m_pNext, key);
        }
        values.push_back(key->m_fValue);
        previous = key;
    }
    EXPECT_EQ(previous->m_pNext, nullptr);
    // The second key at 2 s (value 23) goes after the first (value 20).
    EXPECT_EQ(values, (std::vector<float>{11, 20, 23, 32}));

    // Removes the key with value 20, so 11 and 23 must now point at each other.
    curve.DeleteKey(std::next(curve.m_keyList.begin()));
    EXPECT_EQ(curve.m_keyList.front()->m_pNext->m_fValue, 23.0f);
    EXPECT_EQ(curve.m_keyList.front()->m_pNext->m_pPrev, curve.m_keyList.front());
    curve.Clear();
    EXPECT_TRUE(curve.m_keyList.empty());
}
