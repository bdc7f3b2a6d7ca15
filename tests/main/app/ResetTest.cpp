/*
 * Checks that a request held in the global g_ResetState ends the process by the exit that belongs
 * to it. Presses on the host reach that global through the callbacks installed in SetUp, and Poll
 * hands its value to TRIL_Reset. The cases that leave run in a death test's child process, so the
 * exit status shows which way was taken and the parent process lives on.
 */
#include "main/app/Reset.h"

#include "host/os/Console.h"
#include "host/os/Os.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class ResetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitResetMutex();
        g_ResetState = TRIL_RESET_NONE;
        OSSetResetCallback(ResetCallback);
        OSSetPowerCallback(PowerCallback);
    }
};

// Carries out the pending request the way every poller does.
void Poll() { TRIL_Reset(g_ResetState); }
}

TEST_F(ResetTest, NothingPendingReturnsAtOnce)
{
    Poll();
    SUCCEED();
}

TEST_F(ResetTest, EachRequestLeavesItsOwnWay)
{
    EXPECT_EXIT(
        {
            host::Os().PressPower();
            Poll();
        },
        ::testing::ExitedWithCode(host::kExitStatusShutdown), "");
    EXPECT_EXIT(
        {
            g_ResetState = TRIL_RESET_MENU;
            Poll();
        },
        ::testing::ExitedWithCode(host::kExitStatusMenu), "");
    EXPECT_EXIT(
        {
            g_ResetState = TRIL_RESET_DATA_MANAGER;
            Poll();
        },
        ::testing::ExitedWithCode(host::kExitStatusDataManager), "");
}

TEST_F(ResetTest, ResetRunsTheProgramAgain)
{
    // Both the status 42 and the text on stderr come from the shell command, so together they show
    // that it really ran.
    EXPECT_EXIT(
        {
            host::Os().SetRestartCommand({"/bin/sh", "-c", "echo restarted >&2; exit 42"});
            host::Os().PressReset();
            Poll();
        },
        ::testing::ExitedWithCode(42), "restarted");
}

TEST_F(ResetTest, LastWriterWinsAndTheRequestIsTakenOnce)
{
    EXPECT_EXIT(
        {
            host::Os().PressReset();
            host::Os().PressPower();
            Poll();
        },
        ::testing::ExitedWithCode(host::kExitStatusShutdown), "");
}

// Closing the window or SIGTERM before start-up has installed the callbacks still powers off.
TEST_F(ResetTest, PowerPressedBeforeTheCallbackIsKept)
{
    // Clearing the callback undoes what SetUp installed; status 1 marks a press that reached
    // g_ResetState before a callback was there to receive it.
    EXPECT_EXIT(
        {
            host::Os().SetPowerCallback(nullptr);
            host::Os().PressPower();
            if (g_ResetState != TRIL_RESET_NONE)
                std::_Exit(1);
            OSSetPowerCallback(PowerCallback);
            Poll();
        },
        ::testing::ExitedWithCode(host::kExitStatusShutdown), "");
}
