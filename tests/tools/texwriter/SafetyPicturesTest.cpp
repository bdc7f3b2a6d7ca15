// The health-and-safety pictures of the sample disc fill a 16:9 screen, of which a 4:3 set shows only the middle
// three quarters: their words are drawn into them, so no check of the printed texts sees them. Each picture is drawn
// with and without its words; outside the middle three quarters (and a margin) the two must not differ.
#include "texwriter/Description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
const std::filesystem::path kFolder = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "textures" / "safety";

tpl::Picture Drawn(const std::string& description, const std::string& where)
{
    texwriter::Description d;
    std::string error;
    EXPECT_TRUE(texwriter::ParseDescription(description, &d, &error)) << where << ": " << error;
    return d.picture;
}
}

TEST(SafetyPicturesTest, TheirWordsStayInsideThePartA43SetShows)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
    {
        if (entry.path().extension() != ".txt")
            continue;
        ++pictures;
        const std::string where = entry.path().filename().string();
        std::ifstream file(entry.path());
        std::string line, withWords, withoutWords;
        while (std::getline(file, line))
        {
            withWords += line + "\n";
            if (line.rfind("text ", 0) != 0 && line.rfind("bold ", 0) != 0)
                withoutWords += line + "\n";
        }
        const tpl::Picture words = Drawn(withWords, where);
        const tpl::Picture ground = Drawn(withoutWords, where);
        ASSERT_EQ(words.rgba.size(), ground.rgba.size()) << where;
        // The middle three quarters of the width, less 16 pixels a side of the 848 the pictures have.
        const uint32_t margin = words.width * 16 / 848;
        const uint32_t first = words.width / 8 + margin;
        const uint32_t last = words.width - words.width / 8 - margin;
        int outside = 0;
        for (uint32_t y = 0; y < words.height; ++y)
        {
            for (uint32_t x = 0; x < words.width; ++x)
            {
                const size_t at = (size_t(y) * words.width + x) * 4;
                if ((x < first || x >= last) && words.rgba[at] != ground.rgba[at])
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << where << ": its words reach past the columns " << first << " to " << last;
    }
    EXPECT_EQ(pictures, 10);
}
