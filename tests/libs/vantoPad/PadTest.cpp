/*
 * Follows a single pad from the status pushed for its remote to the answers its queries give: held
 * buttons, press and release edges, masks, pointer and motion values. Edges come from comparing
 * one update with the one before, so the number of Frame calls between a Push and a check matters.
 * Channel 0 is used throughout, and a status stands until a newer one is read.
 */
#include "libs/vantoPad/Pad.h"

#include "support/libs/PushedPads.h"

#include <vector>

using vantoPad::Pad;

namespace
{
class PadTest : public PushedPadsTest
{
};

// One update: the remote bits pushed for it and the three answers expected for the A button
// afterwards.
struct EdgeFrame
{
    uint32_t hold;
    bool held;
    bool pressed;
    bool released;
};
}

TEST_F(PadTest, HeldButtonReportsOnePressAndOneRelease)
{
    // A goes down in frame 1, the only frame with a press; frames 2 and 3 merely hold it. Frame 4
    // gives the release, which is gone again in frame 5.
    const std::vector<EdgeFrame> frames = {
        {0, false, false, false},
        {host::kRemoteA, true, true, false},
        {host::kRemoteA, true, false, false},
        {host::kRemoteA, true, false, false},
        {0, false, false, true},
        {0, false, false, false},
    };
    for (size_t i = 0; i < frames.size(); ++i)
    {
        Push(0, Remote(frames[i].hold));
        Frame();
        EXPECT_EQ(PadAt(0).IsHeld(Pad::kGo), frames[i].held) << "frame " << i;
        EXPECT_EQ(PadAt(0).IsPressed(Pad::kGo), frames[i].pressed) << "frame " << i;
        EXPECT_EQ(PadAt(0).IsReleased(Pad::kGo), frames[i].released) << "frame " << i;
    }
}

TEST_F(PadTest, RemoteBitsMapToButtons)
{
    const struct
    {
        uint32_t remote;
        int button;
    } table[] = {
        {host::kRemoteUp, Pad::kUp},       {host::kRemoteDown, Pad::kDown},    {host::kRemoteLeft, Pad::kLeft},
        {host::kRemoteRight, Pad::kRight}, {host::kRemoteA, Pad::kGo},         {host::kRemoteB, Pad::kBack},
        {host::kRemoteOne, Pad::kOne},     {host::kRemoteTwo, Pad::kTwo},      {host::kRemoteHome, Pad::kHome},
        {host::kRemotePlus, Pad::kStart},  {host::kRemoteMinus, Pad::kSelect},
    };
    // The 19 lowest bits; each row takes its own button out to check that no other one came with
    // it.
    const int everyButton = 0x7FFFF;
    for (const auto& row : table)
    {
        Push(0, Remote(row.remote));
        Frame();
        EXPECT_TRUE(PadAt(0).IsHeld(row.button)) << std::hex << row.remote;
        EXPECT_FALSE(PadAt(0).IsHeld(everyButton & ~row.button)) << std::hex << row.remote;
        // An empty status lets go of the button, so the next row starts with nothing held.
        Push(0, Remote(0));
        Frame();
    }
    // Bits the remote has no button for produce nothing.
    Push(0, Remote(0x60E0u | 0x10000u));
    Frame();
    EXPECT_FALSE(PadAt(0).IsAnyButtonPressed());
}

TEST_F(PadTest, SoftwarePressLastsOneUpdate)
{
    Push(0, Remote(host::kRemoteOne));
    Frame();
    // Set between two updates, the press shows from the next one on. No new status is pushed in
    // this test, so One stays down all along.
    PadAt(0).SetPressed(Pad::kGo);
    Frame();
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kGo));
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kGo));
    // Readers of the raw status (the HOME menu) see the press as the remote's own, beside the real buttons.
    host::KPADStatus raw{};
    PadAt(0).GetPadData(&raw);
    EXPECT_EQ(raw.hold, static_cast<uint32_t>(host::kRemoteOne | host::kRemoteA));
    // The software press is gone after one update, which makes A a release here, while the raw
    // status is back to One alone.
    Frame();
    PadAt(0).GetPadData(&raw);
    EXPECT_EQ(raw.hold, static_cast<uint32_t>(host::kRemoteOne));
    EXPECT_FALSE(PadAt(0).IsHeld(Pad::kGo));
    EXPECT_FALSE(PadAt(0).IsPressed(Pad::kGo));
    EXPECT_TRUE(PadAt(0).IsReleased(Pad::kGo));
    Frame();
    EXPECT_FALSE(PadAt(0).IsReleased(Pad::kGo));
}

TEST_F(PadTest, MaskHidesEveryQuery)
{
    PadAt(0).SetButtonMask(Pad::kHome);
    Push(0, Remote(host::kRemoteHome));
    Frame();
    EXPECT_FALSE(PadAt(0).IsHeld(Pad::kHome));
    EXPECT_FALSE(PadAt(0).IsPressed(Pad::kHome));
    EXPECT_FALSE(PadAt(0).IsAnyButtonPressed());
    // No update runs between here and the checks below: the mask filters the answers and leaves
    // the stored buttons alone, so even the press edge is back at once.
    PadAt(0).ClearButtonMask();
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kHome));
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kHome));
}

TEST_F(PadTest, PressAloneFlagRefusesPressesTogether)
{
    Push(0, Remote(host::kRemoteA | host::kRemoteB));
    Frame();
    // A and B went down in the same update. Asking for A alone is refused because B was pressed
    // too, while asking for both passes, as no press lies outside the question.
    EXPECT_FALSE(PadAt(0).IsPressed(Pad::kGo, Pad::kPressedAlone));
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kGo, 0));
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kGo | Pad::kBack, Pad::kPressedAlone));

    // A has to come up first, or the next status would only hold it and give no press.
    Push(0, Remote(0));
    Frame();
    Push(0, Remote(host::kRemoteA));
    Frame();
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kGo, Pad::kPressedAlone));
}

TEST_F(PadTest, ClearingEdgesKeepsHeldButtons)
{
    Push(0, Remote(host::kRemoteA | host::kRemoteB));
    Frame();
    PadAt(0).ClearPressedFlag(Pad::kGo);
    EXPECT_FALSE(PadAt(0).IsPressed(Pad::kGo));
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kBack));
    // Despite its name this drops the edges only; both buttons still count as held below.
    PadAt(0).ClearAllButtons();
    EXPECT_FALSE(PadAt(0).IsPressed(Pad::kBack));
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kGo | Pad::kBack));
}

TEST_F(PadTest, StatusErrorsDecideWhatIsTaken)
{
    // Four statuses follow one another on the same pad, each with a different error, so every
    // check also depends on what the earlier ones left behind.
    host::KPADStatus first = Remote(host::kRemoteA);
    first.pos = {0.0f, 0.0f};
    first.dpd_valid_fg = 1;
    PadAt(0).EnablePointer(true);
    Push(0, first);
    Frame();

    // A corrupted status still moves the pointer and the motion values.
    host::KPADStatus corrupted = Remote(host::kRemoteA);
    corrupted.wpad_err = host::kPadErrCorrupted;
    corrupted.pos = {0.5f, -1.0f};
    corrupted.acc = {0.25f, -0.5f, 1.0f};
    corrupted.horizon = {0.0f, 1.0f};
    corrupted.dpd_valid_fg = 1;
    Push(0, corrupted);
    Frame();
    // The remote's -1 to 1 becomes 0 to 1: (0.5 + 1) / 2 = 0.75 across and (-1 + 1) / 2 = 0 down.
    EXPECT_FLOAT_EQ(PadAt(0).GetPointerX(), 0.75f);
    EXPECT_FLOAT_EQ(PadAt(0).GetPointerY(), 0.0f);
    // The acceleration's x and y are read as the right stick; the left stick stays at rest.
    EXPECT_FLOAT_EQ(PadAt(0).GetAxisValue(Pad::kRightStick, Pad::kXAxis), 0.25f);
    EXPECT_FLOAT_EQ(PadAt(0).GetAxisValue(Pad::kRightStick, Pad::kYAxis), -0.5f);
    EXPECT_FLOAT_EQ(PadAt(0).GetAxisValue(Pad::kLeftStick, Pad::kXAxis), 0.0f);
    EXPECT_FLOAT_EQ(PadAt(0).GetHorizonY(), 1.0f);
    EXPECT_TRUE(PadAt(0).IsPointingAtTV());

    // A busy remote: its buttons are not read (A stays held), nor its pointer.
    host::KPADStatus busy = Remote(0);
    busy.wpad_err = host::kPadErrBusy;
    busy.pos = {-1.0f, -1.0f};
    Push(0, busy);
    Frame();
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kGo));
    // Had the busy status been taken, its x of -1 would have moved the pointer to 0.
    EXPECT_FLOAT_EQ(PadAt(0).GetPointerX(), 0.75f);
    EXPECT_TRUE(PadAt(0).IsConnected());

    // Gone: not connected, pointer invalid, buttons kept as last read.
    host::KPADStatus gone = Remote(0);
    gone.wpad_err = host::kPadErrNoController;
    Push(0, gone);
    Frame();
    EXPECT_FALSE(PadAt(0).IsConnected());
    EXPECT_FALSE(PadAt(0).IsPointingAtTV());
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kGo));
}

TEST_F(PadTest, PointerNeedsTheRemotesCamera)
{
    host::KPADStatus pointing = Remote();
    pointing.pos = {0.0f, 0.5f};
    pointing.dpd_valid_fg = 1;
    Push(0, pointing);
    Frame();
    // A valid camera flag in the status is not enough while the pointer is off.
    EXPECT_FALSE(PadAt(0).IsPointingAtTV());

    PadAt(0).EnablePointer(true);
    Push(0, pointing);
    Frame();
    EXPECT_TRUE(PadAt(0).IsPointingAtTV());
    // (0 + 1) / 2 = 0.5 and (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(PadAt(0).GetPointerX(), 0.5f);
    EXPECT_FLOAT_EQ(PadAt(0).GetPointerY(), 0.75f);
}

TEST_F(PadTest, NewestOfSeveralStatusesCounts)
{
    Push(0, Remote(host::kRemoteA));
    host::KPADStatus newest = Remote(host::kRemoteB);
    newest.dist = 1.5f;
    Push(0, newest);
    // Two statuses wait for this one update. Only the later is used, so A never shows as held, and
    // the raw copy below is the later one as well.
    Frame();
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kBack));
    EXPECT_FALSE(PadAt(0).IsHeld(Pad::kGo));
    host::KPADStatus copy{};
    PadAt(0).GetPadData(&copy);
    EXPECT_EQ(copy.hold, static_cast<uint32_t>(host::kRemoteB));
    EXPECT_FLOAT_EQ(copy.dist, 1.5f);

    // Nothing new arrives: the last status stands.
    Frame();
    EXPECT_TRUE(PadAt(0).IsHeld(Pad::kBack));
}
