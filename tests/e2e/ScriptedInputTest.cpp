// Runs the debug program with the scripted-input options and checks what it says about the script.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string RunDebugProgram(const std::string& arguments)
{
    return RunProgram("trillo_debug -skipSplash " + arguments, "TRILLO_EXIT_AFTER=5").output;
}
}

TEST(ScriptedInputTest, CommandLineChoosesTheScript)
{
    const struct
    {
        const char* arguments;
        const char* expected; // a line the run prints, or null when none of the AutoPad lines may appear
    } cases[] = {
        {"-autoPlay autotest/missing.lua", "AutoPad: no script 'autotest/missing.lua', scripted input stays off"},
        {"-autoPlayOnce", "AutoPad: running 'autotest/default.lua'"},
        {"-autoPlay", "AutoPad: running 'autotest/default.lua'"}, // given last, without a value
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        const std::string output = RunDebugProgram(c.arguments);
        SCOPED_TRACE(c.arguments);
        ASSERT_NE(output.find("----Pads\n"), std::string::npos) << output;
        if (c.expected)
            EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        else
            EXPECT_EQ(output.find("AutoPad:"), std::string::npos) << output;
    }
}
