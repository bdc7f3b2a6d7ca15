// The microphone settings as the service takes them: a value it cannot use is named in one line on standard error,
// with which capture devices there are when the setting names one that is not.
#include "host/mic/MicService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
TEST(MicServiceTest, ASettingItCannotUseIsNamedInOneLine)
{
    const struct
    {
        const char* setting;
        const char* line; // how the line starts; empty for none
        const char* instead;
    } cases[] = {
        {"Studio Mic 7", "TRILLO_MIC1=\"Studio Mic 7\" is not none, a WAV file, loopback or a capture device present (",
         "); microphone 1 is missing until a device of that name appears\n"},
        {"v.wav@unplug=1-2,3-4", "TRILLO_MIC1=\"v.wav@unplug=1-2,3-4\" is not a form the microphones take",
         "@unplug again for more); microphone 1 is missing\n"},
        {"loopback@voice=/nowhere/sung.wav",
         "TRILLO_MIC1=\"loopback@voice=/nowhere/sung.wav\" is not a loopback with a voice it can read",
         "; microphone 1 is missing\n"},
        {"none", "", ""},
        {"loopback@room=300", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        testing::internal::CaptureStderr();
        host::MicService::FromSettings(c.setting, "none", [] { return 0LL; });
        const std::string said = testing::internal::GetCapturedStderr();
        if (*c.line == '\0')
        {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind(c.line, 0), 0u) << said;
        EXPECT_GE(said.size(), std::string(c.instead).size());
        EXPECT_EQ(said.substr(said.size() - std::min(said.size(), std::string(c.instead).size())), c.instead) << said;
    }
}
}
