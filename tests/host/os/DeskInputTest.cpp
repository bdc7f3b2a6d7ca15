/*
 * Checks the parser that turns a line of timed desk events into SDL events. Items are separated by
 * commas, each with a time in seconds, and come back in microseconds and sorted by time. One bad
 * item makes the whole text fail with no events.
 */
#include "host/os/DeskInput.h"

#include <gtest/gtest.h>

namespace
{
std::vector<host::DeskEvent> Parse(const std::string& text)
{
    std::vector<host::DeskEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseDeskInput(text, events, error)) << error;
    return events;
}
}

TEST(DeskInputTest, TapsComeDownAndUpAndEverythingComesInTimeOrder)
{
    // Key and click each give a press and, 100 ms later, a release, so four items make six events.
    // The two taps overlap: the key goes up at 2.6 s, between the click's down at 2.55 and up at
    // 2.65.
    const std::vector<host::DeskEvent> events = Parse("2.5:key=Return,1:mouse=640x-3,2.55:click,0.5:wheel=-2");
    ASSERT_EQ(events.size(), 6u);
    const struct
    {
        uint64_t atUs;
        Uint32 type;
    } expected[] = {{500000, SDL_MOUSEWHEEL},       {1000000, SDL_MOUSEMOTION}, {2500000, SDL_KEYDOWN},
                    {2550000, SDL_MOUSEBUTTONDOWN}, {2600000, SDL_KEYUP},       {2650000, SDL_MOUSEBUTTONUP}};
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].atUs, expected[i].atUs) << i;
        EXPECT_EQ(events[i].event.type, expected[i].type) << i;
    }
    EXPECT_EQ(events[0].event.wheel.y, -2);
    EXPECT_EQ(events[1].event.motion.x, 640);
    EXPECT_EQ(events[1].event.motion.y, -3);
    EXPECT_EQ(events[2].event.key.keysym.scancode, SDL_SCANCODE_RETURN);
    EXPECT_EQ(events[3].event.button.button, SDL_BUTTON_LEFT);
    EXPECT_TRUE(Parse("").empty());
}

TEST(DeskInputTest, MalformedItemsAreRefusedWhole)
{
    for (const char* text : {"key=Return", "1:key=NoSuchKey", "-1:click", "1:click=2", "1:mouse=10", "1:mouse=ax2",
                             "1:wheel=", "1:hover", "nan:click", "1e9:click"})
    {
        std::vector<host::DeskEvent> events;
        std::string error;
        EXPECT_FALSE(host::ParseDeskInput(text, events, error)) << text;
        EXPECT_TRUE(events.empty()) << text;
        EXPECT_NE(error.find("bad desk event"), std::string::npos) << text;
    }
}
