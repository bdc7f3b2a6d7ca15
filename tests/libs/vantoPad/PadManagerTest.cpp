/*
 * Feeds remote statuses to the pad manager channel by channel and checks which pads it connects,
 * when it reads them, how long rumble lasts and how far a mask reaches. A test queues statuses
 * with Push, runs an update with Frame and then asks the pads. The connection limit and the update
 * switch are static members of PadManager, so a change to them outlives the line that makes it.
 */
#include "libs/vantoPad/PadManager.h"

#include "support/libs/PushedPads.h"

#include <vector>

using vantoPad::Pad;
using vantoPad::PadManager;

namespace
{
class PadManagerTest : public PushedPadsTest
{
};
}

TEST_F(PadManagerTest, FirstConnectedPadIsFound)
{
    Frame();
    EXPECT_EQ(PadManager::GetNextActivePadId(0), -1);
    // With no pad connected, -1 falls back to pad 0 instead of giving null.
    EXPECT_EQ(PadManager::GetPad(-1), &PadAt(0));

    Push(2, Remote());
    Push(3, Remote());
    Frame();
    EXPECT_EQ(PadManager::GetPad(-1), &PadAt(2));
    // The search includes the channel it starts from.
    EXPECT_EQ(PadManager::GetNextActivePadId(3), 3);
    EXPECT_EQ(PadManager::GetPad(4), nullptr);
}

TEST_F(PadManagerTest, ChannelsOverTheLimitAreDroppedEveryUpdate)
{
    PadManager::m_maxConnectedPads = 1;
    for (int frame = 0; frame < 3; ++frame)
    {
        Push(0, Remote(host::kRemoteA));
        // Channel 1 changes from A to B in the second frame, so even a newly pressed button must
        // not get it past the limit.
        Push(1, Remote(frame == 0 ? host::kRemoteA : host::kRemoteB));
        Frame();
        EXPECT_TRUE(PadAt(0).IsConnected()) << frame;
        EXPECT_FALSE(PadAt(1).IsConnected()) << frame;
    }

    // With room again the remote answers once a button goes down on it.
    PadManager::m_maxConnectedPads = 4;
    // B was already down in the last status, so this is no new press and the pad stays out.
    Push(1, Remote(host::kRemoteB));
    Frame();
    EXPECT_FALSE(PadAt(1).IsConnected());
    Push(1, Remote(host::kRemoteB | host::kRemoteA));
    Frame();
    EXPECT_TRUE(PadAt(1).IsConnected());
    EXPECT_TRUE(PadAt(1).IsPressed(Pad::kGo));
}

TEST_F(PadManagerTest, NothingIsReadWhileUpdatesAreOff)
{
    PadManager::m_padUpdateEnable = false;
    Push(0, Remote(host::kRemoteA));
    Frame();
    EXPECT_FALSE(PadAt(0).IsConnected());
    PadManager::m_padUpdateEnable = true;
    // Nothing is pushed again: the status queued while updates were off is still waiting to be
    // read.
    Frame();
    EXPECT_TRUE(PadAt(0).IsPressed(Pad::kGo));
}

TEST_F(PadManagerTest, RumbleRunsOutAfterItsTime)
{
    for (bool allowed : {true, false})
    {
        SCOPED_TRACE(allowed ? "rumble allowed" : "rumble off in the settings");
        m_remotes->SetMotorEnabled(allowed);
        Push(1, Remote());
        Frame();
        // Both passes use the same remote, so commands sent before this point are cut off below.
        const size_t before = m_remotes->MotorCommands(1).size();

        PadAt(1).Rumble_For(0.5f);
        Frame(0.25f);
        // 0.25 + 0.25 uses up exactly 0.5 seconds, yet the motor is not stopped until the update
        // after that.
        Frame(0.25f);
        std::vector<bool> commands = m_remotes->MotorCommands(1);
        commands.erase(commands.begin(), commands.begin() + before);
        EXPECT_EQ(commands, allowed ? std::vector<bool>{true} : std::vector<bool>{});

        // The time is used up: the next update stops the motor, once.
        Frame(0.25f);
        Frame(0.25f);
        commands = m_remotes->MotorCommands(1);
        commands.erase(commands.begin(), commands.begin() + before);
        // With rumble off no start is sent, but the stop still is.
        EXPECT_EQ(commands, allowed ? std::vector<bool>({true, false}) : std::vector<bool>{false});
    }
}

TEST_F(PadManagerTest, MaskAllPadsReachesEveryPad)
{
    PadManager::MaskAllPads(Pad::kHome);
    for (int chan = 0; chan < PadManager::GetMaxControllers(); ++chan)
        Push(chan, Remote(host::kRemoteHome));
    Frame();
    for (int chan = 0; chan < PadManager::GetMaxControllers(); ++chan)
    {
        EXPECT_TRUE(PadAt(chan).IsConnected());
        EXPECT_FALSE(PadAt(chan).IsAnyButtonPressed()) << chan;
    }
}
