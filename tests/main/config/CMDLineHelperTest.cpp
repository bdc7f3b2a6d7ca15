#include "main/config/CMDLineHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Parses a fresh table. The argument list is copied without its terminating null,
// so a read past argc would be caught by the sanitizers.
class CommandLine
{
public:
    explicit CommandLine(std::vector<std::string> args) : m_args(std::move(args))
    {
        for (std::string& arg : m_args)
        {
            m_argv.push_back(arg.data());
        }
        CMDLineHelper::Init();
        CMDLineHelper::ProcessCommands(m_argv.data(), static_cast<int>(m_argv.size()));
    }

private:
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
};

using C = CMDLineHelper;
} // namespace

TEST(CMDLineHelperTest, EveryOptionIsRecognised)
{
    struct OptionCase
    {
        const char* text;
        C::commands command;
        bool takesValue;
    };
    const OptionCase kOptions[] = {
        {"-mute", C::kCMDMute, false},
        {"-skipSplash", C::kCMDSkipSplash, false},
        {"-songJump", C::kCMDSongJump, true},
        {"-fullScreen", C::kCMDFullScreen, true},
        {"-width", C::kCMDScreenWith, true},
        {"-height", C::kCMDScreenHeight, true},
        {"-jumpToScreen", C::kCMDJumpToScreen, true},
        {"-fakeMic", C::kCMDFakeMicrophones, false},
        {"-autoPlay", C::kAutoPlay, true},
        {"-autoPlayOnce", C::kAutoPlayOnce, false},
        {"-test", C::kDoTesting, false},
        {"-log", C::kCreateLogFile, false},
        {"-fastLoad", C::kFastLoad, false},
    };
    for (const OptionCase& option : kOptions)
    {
        CommandLine line({"trillo_debug", option.text, "value"});
        for (const OptionCase& other : kOptions)
        {
            EXPECT_EQ(C::isCMDSet(other.command), other.command == option.command) << option.text;
        }
        EXPECT_EQ(C::getCMDValue(option.command) != nullptr, option.takesValue) << option.text;
        if (option.takesValue)
        {
            EXPECT_STREQ(C::getCMDValue(option.command), "value");
        }
    }
}

TEST(CMDLineHelperTest, ValuesRepeatsAndUnknownArguments)
{
    {
        CommandLine line({"trillo_debug", "-jumpToScreen", "-mute", "-MUTE", "--mute", "-autoPlay"});
        EXPECT_STREQ(C::getCMDValue(C::kCMDJumpToScreen), "-mute"); // a value is taken as it stands
        EXPECT_FALSE(C::isCMDSet(C::kCMDMute));
        EXPECT_TRUE(C::isCMDSet(C::kAutoPlay)); // given last: set, without a value
        EXPECT_EQ(C::getCMDValue(C::kAutoPlay), nullptr);
    }
    {
        // A repeated option is matched once; its second value then stands as an argument of its own.
        CommandLine line({"trillo_debug", "-mute", "-mute", "-width", "640", "-width", "-log"});
        EXPECT_TRUE(C::isCMDSet(C::kCMDMute));
        EXPECT_STREQ(C::getCMDValue(C::kCMDScreenWith), "640");
        EXPECT_TRUE(C::isCMDSet(C::kCreateLogFile));
    }
}
