// The text sources the disc is built from use only characters the built-in face draws: text printed small on the
// screen falls to that face, which has Latin-1 only; and every language has a text of its own for every English
// one, since a missing one shows in English. (Keys and printf conversions are checked by the string-table writer
// itself, see StrtableTest.)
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

namespace
{
std::set<std::string> Keys(const std::filesystem::path& file)
{
    std::set<std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        const std::size_t tab = line.find('\t');
        if (!line.empty() && line[0] != '#' && tab != std::string::npos)
            keys.insert(line.substr(0, tab));
    }
    return keys;
}
}

TEST(ShippedTextsTest, EveryLanguageHasATextForEveryEnglishOne)
{
    const std::filesystem::path folder = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";
    const std::set<std::string> english = Keys(folder / "english.txt");
    ASSERT_FALSE(english.empty());
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".txt" || entry.path().stem() == "english")
            continue;
        ++languages;
        const std::set<std::string> keys = Keys(entry.path());
        for (const std::string& key : english)
            EXPECT_EQ(1u, keys.count(key)) << entry.path().filename().string() << " has no text for " << key;
    }
    EXPECT_EQ(languages, 8);
}
