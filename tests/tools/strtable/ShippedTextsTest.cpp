// The text sources the disc is built from use only characters the built-in face draws: text printed small on the
// screen falls to that face, which has Latin-1 only. (Keys and printf conversions are checked by the string-table
// writer itself, see StrtableTest.)
#include "fontwriter/CharacterSets.h"
#include "main/utils/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

TEST(ShippedTextsTest, EveryTextUsesCharactersTheBuiltInFaceDraws)
{
    const std::filesystem::path folder = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";
    const std::vector<unsigned int> drawable = fontwriter::BuiltInCharacters();
    const std::set<unsigned int> builtIn(drawable.begin(), drawable.end());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".txt")
            continue;
        ++files;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number)
        {
            const std::size_t tab = line.find('\t');
            if (line.empty() || line[0] == '#' || tab == std::string::npos)
                continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(number);
            const auto* p = reinterpret_cast<const unsigned char*>(line.c_str() + tab + 1);
            for (unsigned int c = GetNextCharacterQuiet(&p); c != 0; c = GetNextCharacterQuiet(&p))
                EXPECT_EQ(1u, builtIn.count(c)) << where << " uses U+" << std::hex << c;
        }
    }
    EXPECT_GT(files, 0);
}
