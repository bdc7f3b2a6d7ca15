// Runs the string-table writer on small sources and reads its output back with the game's reader.
#include "libs/vantoFormats/Crc32.h"
#include "main/utils/Language.h"
#include "support/host/ScratchDisc.h"
#include "support/main/TestLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
class StrtableTest : public ::testing::Test
{
protected:
    void SetUp() override { Language::Shutdown(); }
    void TearDown() override { testlang::RestoreLanguage(); }

    std::string Source(const std::string& name, const std::string& text)
    {
        const std::string path = m_disc.Root() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    int Run(const std::string& arguments, const std::string& errorsPath = "/dev/null")
    {
        const std::string command =
            std::string(TRILLO_BINARY_DIR) + "/tools/strtable/strtable " + arguments + " 2>" + errorsPath;
        return std::system(command.c_str());
    }

    std::string Text(const char* label) { return Language::GetString(static_cast<int>(Crc32StringA(label))); }

    ScratchDisc m_disc;
};
} // namespace

TEST_F(StrtableTest, LanguagesFallBackToEnglishTexts)
{
    const std::string english = Source("english.txt", "\xEF\xBB\xBF# menu\r\n"
                                                      "MENU_Play\tPlay\r\n"
                                                      "MENU_Quit\tQuit\\nnow\n"
                                                      "\n"
                                                      "0x1F5B3B93\tYes\n"
                                                      "MENU_Score\tScore: %d\n");
    const std::string french = Source("french.txt", "MENU_Play\tJouer\n"
                                                    "0x1f5b3b93\tOui\n"
                                                    "MENU_Score\tScore : %s\n");
    const std::string bins = m_disc.Root() + "/strings/LangFiles/";
    ASSERT_EQ(Run("table " + bins + "ENGLISH_NTSC_Strings.bin " + english), 0);
    ASSERT_EQ(Run("table " + bins + "FRENCH_NTSC_Strings.bin " + english + " " + french), 0);
    ASSERT_EQ(Run("enum " + m_disc.Root() + "/LanguageStrings.lua " + english), 0);

    Language::Init();
    EXPECT_EQ(Text("MENU_Play"), "Play");
    EXPECT_EQ(Text("menu_quit"), "Quit \nnow");
    EXPECT_STREQ(Language::GetString(0x1F5B3B93), "Yes");
    Language::SetLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(Text("MENU_Play"), "Jouer");
    EXPECT_EQ(Text("MENU_Quit"), "Quit \nnow");
    EXPECT_STREQ(Language::GetString(0x1F5B3B93), "Oui");
    EXPECT_EQ(Text("MENU_Score"), "Score : %s"); // written, with a warning about its conversions

    std::ifstream enumeration(m_disc.Root() + "/LanguageStrings.lua");
    const std::string lua((std::istreambuf_iterator<char>(enumeration)), std::istreambuf_iterator<char>());
    EXPECT_NE(lua.find("[\"MENU_Play\"] = 0x"), std::string::npos) << lua;
}

TEST_F(StrtableTest, FaultySourcesAreRefused)
{
    const char* const kSources[] = {
        "MENU_Play\n",                         // no tab
        "MENU_Play\t\n",                       // empty text
        "\tPlay\n",                            // no key
        "MENU_Play\tPlay\nmenu_play\tAgain\n", // the same id twice
    };
    const std::string out = m_disc.Root() + "/out.bin";
    for (const char* text : kSources)
    {
        EXPECT_NE(Run("table " + out + " " + Source("bad.txt", text)), 0) << text;
    }
    EXPECT_NE(Run("table " + out + " " + m_disc.Root() + "/missing.txt"), 0);
    EXPECT_NE(Run("bogus " + out), 0);
}

// The writer only warns about a translation whose printf conversions differ from English (the game then refuses
// it) or whose key English lacks (no screen asks for it); the disc's own sources must have neither.
TEST_F(StrtableTest, TheDiscTranslationsKeepTheEnglishKeysAndConversions)
{
    const std::filesystem::path sources = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";
    const std::string english = (sources / "english.txt").string();
    const std::string warnings = m_disc.Root() + "/warnings.txt";
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sources))
    {
        if (entry.path().extension() != ".txt" || entry.path().filename() == "english.txt")
        {
            continue;
        }
        ++languages;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(Run("table " + m_disc.Root() + "/out.bin " + english + " " + entry.path().string(), warnings), 0)
            << name;
        std::ifstream file(warnings);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "") << name;
    }
    EXPECT_GT(languages, 0) << sources;
}
