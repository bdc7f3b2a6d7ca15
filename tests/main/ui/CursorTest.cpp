// The pointer cursor over pushed remote statuses: where it is drawn, how it tilts and the sparks it sheds.
#include "main/ui/Cursor.h"

#include "main/TrilFX/TrilFXBase.h"
#include "support/libs/PushedPads.h"
#include "support/main/TestFx.h"

#include <cmath>

namespace
{
// Drives one cursor through remote statuses: a test calls Point, which feeds the status in and
// updates the cursor, and then reads the cursor's fields directly. The cursor is a member, so each
// test starts with a fresh one.
class CursorTest : public PushedPadsTest
{
protected:
    void SetUp() override
    {
        // This has to come first, because the SetHidden call below switches the pointer of a
        // remote that the base fixture provides.
        PushedPadsTest::SetUp();
        m_cursor.m_PadNumber = 0;
        m_cursor.SetHidden(false, true); // the remote's pointer on
    }
    // The remote pointing at (x, y) of the picture (0..1 each), or away from it.
    void Point(float x, float y, bool atTv = true, float horizonX = 1.0f, float horizonY = 0.0f)
    {
        host::KPADStatus status = Remote();
        // Turns a place in the picture into the remote's range of -1 to 1: 0.25 becomes -0.5 and
        // 0.5 becomes 0.
        status.pos.x = 2.0f * x - 1.0f;
        status.pos.y = 2.0f * y - 1.0f;
        status.horizon.x = horizonX;
        status.horizon.y = horizonY;
        status.dpd_valid_fg = atTv ? 1 : 0;
        // The order matters: the status is queued, the frame takes it in, and only then does the
        // cursor look at the remote.
        Push(0, status);
        Frame();
        m_cursor.Update();
    }

    // The pointer's sparks in the effects manager, oldest first.
    static std::vector<const TrilFXBase*> Sparks(const TestFx& fx)
    {
        std::vector<const TrilFXBase*> sparks;
        // Inserting each effect at the front reverses the list, so the effect at its head ends up
        // last.
        for (const TrilFXBase* effect = fx.fx.m_EffectList; effect; effect = effect->m_Next)
            sparks.insert(sparks.begin(), effect);
        return sparks;
    }
    // The effects manager with the sample disc's two pointer sparks.
    static void AddSparkEffects(TestFx& fx)
    {
        fx.AddEffect("fx/frontend/cursorspark.vfx");
        fx.AddEffect("fx/frontend/cursorspik.vfx");
    }

    // The 75 is the width that the hot spot fractions are taken from; half of it gives the 37.5
    // used below.
    Cursor m_cursor{new TextureRenderer(1), new TextureRenderer(2), 75.0f, 85.0f};
};

// The expected place is the zero offset plus the pointer's share of the width: at the 4:3 right
// edge, 213.5 + 1.0 * 1280 = 1493.5. The height has no offset, so 0.25 of 960 is 240.
TEST_F(CursorTest, FollowsThePointerAcrossTheScreen)
{
    struct Case
    {
        const char* name;
        float width, zeroOffset, pointerX, pointerY;
        float x, y;
    } cases[] = {
        {"16:9 centre", 1707.0f, 0.0f, 0.5f, 0.5f, 853.5f, 480.0f},
        {"16:9 top left", 1707.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"4:3 left edge", 1280.0f, 213.5f, 0.0f, 0.25f, 213.5f, 240.0f},
        {"4:3 right edge", 1280.0f, 213.5f, 1.0f, 1.0f, 1493.5f, 960.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_cursor.SetScreenDimensions(c.width, 960.0f);
        // One cursor serves all the cases, so the offset is set again even when it is 0.
        m_cursor.SetScreenZeroOffset(c.zeroOffset);
        Point(c.pointerX, c.pointerY);
        EXPECT_FLOAT_EQ(m_cursor.GetX(), c.x);
        EXPECT_FLOAT_EQ(m_cursor.GetY(), c.y);
        EXPECT_FLOAT_EQ(m_cursor.m_screenEntity_active.GetPos().GetX(), c.x);
    }
}

TEST_F(CursorTest, TheFirstUpdateTakesThePointerEvenWhenItPointsAway)
{
    Point(0.25f, 0.5f, false);
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 0.25f * 1707.0f);
    // Had this update been followed, x would be 1280.25; it stays at 426.75.
    Point(0.75f, 0.5f, false);
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 0.25f * 1707.0f) << "later updates keep the place while pointing away";
}

TEST_F(CursorTest, HotSpotShiftsTheDrawingNotThePosition)
{
    m_cursor.SetOffsetX(0.5f);
    m_cursor.SetOffsetY(0.2f);
    Point(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 853.5f);
    EXPECT_FLOAT_EQ(m_cursor.GetY(), 480.0f);
    // Both offsets are fractions of the width.
    EXPECT_FLOAT_EQ(m_cursor.m_screenEntity_active.GetPos().GetX(), 853.5f - 37.5f);
    // 0.2 of 75 is 15, while 0.2 of the 85 passed beside it would be 17, so this line shows which
    // of the two the y offset uses.
    EXPECT_FLOAT_EQ(m_cursor.m_screenEntity_active.GetPos().GetY(), 480.0f - 15.0f);
    // The pivot keeps the fraction itself, not the 37.5 units it amounts to.
    EXPECT_FLOAT_EQ(m_cursor.m_screenEntity_active.m_pivotX, 0.5f);
    m_cursor.SetActive(false);
    // No update runs after SetActive, so the change from 853.5 to 816 comes from GetX reading
    // another position.
    EXPECT_FLOAT_EQ(m_cursor.GetX(), 853.5f - 37.5f) << "inactive: where the disabled picture is";
}

TEST_F(CursorTest, TiltsWithTheRemotesRoll)
{
    struct Case
    {
        // The angle is that of the horizon vector in degrees. The pair (1, 1) is longer than one
        // unit and still gives 45, so only the direction counts.
        float horizonX, horizonY, orientation;
    } cases[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 90.0f}, {0.0f, -1.0f, -90.0f}, {1.0f, 1.0f, 45.0f}};
    for (const Case& c : cases)
    {
        Point(0.5f, 0.5f, true, c.horizonX, c.horizonY);
        EXPECT_NEAR(m_cursor.m_screenEntity_active.m_orientation, c.orientation, 1e-4) << c.horizonX << c.horizonY;
    }
}

// Moves on a 1024-unit screen, so every step is exact in floats.
TEST_F(CursorTest, SparksComeInRunsAlongTheMove)
{
    // Five units make one spark-worth: 5 leaves nothing over, and 3 + 3 = 6 leaves 1. A move of 10
    // holds two and sheds one spark. A move of 100 holds twenty, yet sheds only 9 and still leaves
    // nothing over.
    struct Case
    {
        std::vector<float> moves; // units right, one update each
        size_t sparks;
        float accumulated;
    } cases[] = {
        {{5.0f}, 0u, 0.0f},   {{10.0f}, 1u, 0.0f},
        {{100.0f}, 9u, 0.0f}, {{3.0f, 3.0f}, 0u, 1.0f}, // one spark-worth sheds nothing and leaves the rest
        {{0.0f}, 0u, 0.0f},
    };
    TestFx fx;
    AddSparkEffects(fx);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sparks);
        m_cursor.SetScreenDimensions(1024.0f, 1024.0f);
        // Without this, a remainder from the case before, such as the 1 left by 3 + 3, would count
        // towards the next one.
        m_cursor.m_CursorMoveAccum = 0.0f;
        // Makes the first Point below start a new trail. Otherwise the jump back to 256, which is
        // 100 units after the third case, would shed sparks of its own.
        m_cursor.m_PreviousActivity = false;
        float x = 256.0f;
        Point(x / 1024.0f, 0.5f);
        // Sparks of earlier cases are still in the list, so they are counted here and cut off the
        // front below.
        const size_t before = Sparks(fx).size();
        for (float move : c.moves)
        {
            x += move;
            Point(x / 1024.0f, 0.5f);
        }
        std::vector<const TrilFXBase*> sparks = Sparks(fx);
        sparks.erase(sparks.begin(), sparks.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(sparks.size(), c.sparks);
        EXPECT_FLOAT_EQ(m_cursor.m_CursorMoveAccum, c.accumulated);
        if (!sparks.empty())
        {
            // The first spark of a run sits at the new place, offset right and down.
            EXPECT_FLOAT_EQ(sparks.front()->m_Position.GetX(), x + 20.0f);
            EXPECT_FLOAT_EQ(sparks.front()->m_Position.GetY(), 512.0f + 20.0f);
            EXPECT_GT(sparks.front()->m_Velocity.GetX(), 0.0f);
        }
    }
}

TEST_F(CursorTest, NoSparksWhileHiddenOrInactive)
{
    TestFx fx;
    AddSparkEffects(fx);
    Point(0.25f, 0.5f);
    m_cursor.SetActive(false);
    Point(0.75f, 0.5f);
    EXPECT_TRUE(Sparks(fx).empty());
    // The inactive update clears this flag, which is why the jump back after SetActive(true) sheds
    // nothing although it spans half the screen.
    EXPECT_FALSE(m_cursor.m_PreviousActivity);
    m_cursor.SetActive(true);
    Point(0.25f, 0.5f);
    EXPECT_TRUE(Sparks(fx).empty()) << "the first active update only starts the trail";
}

TEST_F(CursorTest, HidingSwitchesThePointerOnceUnlessForced)
{
    m_cursor.SetHidden(true, false);
    EXPECT_FALSE(m_remotes->IsPointerEnabled(0));
    // Switches the pointer on without the cursor knowing, so that a repeated switch by SetHidden
    // would show.
    vantoPad::PadManager::GetPad(0)->EnablePointer(true);
    m_cursor.SetHidden(true, false);
    EXPECT_TRUE(m_remotes->IsPointerEnabled(0)) << "already hidden: nothing to do";
    m_cursor.SetHidden(true, true);
    EXPECT_FALSE(m_remotes->IsPointerEnabled(0));
    m_cursor.SetHidden(false, false);
    EXPECT_TRUE(m_remotes->IsPointerEnabled(0));
}
}
