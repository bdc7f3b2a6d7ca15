// The text sources the disc is built from: every translation keys an English text and keeps its printf
// conversions (the game shows a translation whose conversions differ as plain text), and every character is one
// the built-in face draws: text printed small on the screen falls to that face, which has Latin-1 only.
#include "fontwriter/CharacterSets.h"
#include "main/utils/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Text
{
    int line;
    std::string text;
};

std::map<std::string, Text> ReadTexts(const std::filesystem::path& path)
{
    std::map<std::string, Text> texts;
    std::ifstream file(path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        // Keys are hashed without regard to case.
        std::string key = line.substr(0, tab);
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        texts[key] = Text{number, line.substr(tab + 1)};
    }
    return texts;
}

// The conversion letters of a printf format, in order; "%%" is none.
std::string Conversions(const std::string& text)
{
    std::string letters;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789.hlLzjt", text[j]) != nullptr)
            ++j;
        if (j < text.size() && text[j] != '%')
            letters += text[j];
        i = j;
    }
    return letters;
}
} // namespace

TEST(ShippedTextsTest, TranslationsKeyEnglishTextsKeepTheirConversionsAndUseDrawableCharacters)
{
    const std::filesystem::path folder = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";
    const std::map<std::string, Text> english = ReadTexts(folder / "english.txt");
    ASSERT_FALSE(english.empty());
    const std::vector<unsigned int> drawable = fontwriter::BuiltInCharacters();
    const std::set<unsigned int> builtIn(drawable.begin(), drawable.end());

    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string language = entry.path().filename().string();
        for (const auto& [key, translation] : ReadTexts(entry.path()))
        {
            const std::string where = language + ":" + std::to_string(translation.line) + " " + key;
            const auto original = english.find(key);
            if (original == english.end())
            {
                ADD_FAILURE() << where << " has no English text";
                continue;
            }
            EXPECT_EQ(Conversions(original->second.text), Conversions(translation.text)) << where;
            const auto* p = reinterpret_cast<const unsigned char*>(translation.text.c_str());
            for (unsigned int c = GetNextCharacterQuiet(&p); c != 0; c = GetNextCharacterQuiet(&p))
                EXPECT_EQ(1u, builtIn.count(c)) << where << " uses U+" << std::hex << c;
        }
    }
}
