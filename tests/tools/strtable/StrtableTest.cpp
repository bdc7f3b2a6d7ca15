// Runs the string-table writer on small sources and reads its output back with the game's reader.
#include "libs/vantoFormats/Crc32.h"
#include "main/utils/Language.h"
#include "support/host/ScratchDisc.h"
#include "support/main/TestLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Each test writes its sources into a scratch disc, runs the tool on them as a separate process
// and, where it checks texts, loads the resulting tables through Language. GoogleTest destroys the
// fixture after TearDown, so the disc's object outlives the language reset.
class StrtableTest : public ::testing::Test
{
protected:
    // Language is reached through static calls, so its state is shared by the tests of one
    // process; shutting it down lets Init load the tables a test has just written.
    void SetUp() override { Language::Shutdown(); }
    void TearDown() override { testlang::RestoreLanguage(); }

    // Binary mode keeps the byte order mark and the mixed line ends exactly as given. The
    // temporary stream closes at the end of its statement, so the file is complete before the tool
    // opens it.
    std::string Source(const std::string& name, const std::string& text)
    {
        const std::string path = m_disc.Root() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Returns the raw status of std::system, which is why callers compare it with 0 only. The
    // shell splits the arguments, so paths in them must hold no spaces.
    int Run(const std::string& arguments)
    {
        const std::string command =
            std::string(TRILLO_BINARY_DIR) + "/tools/strtable/strtable " + arguments + " 2>/dev/null";
        return std::system(command.c_str());
    }

    // Texts are looked up by the CRC of their label, and case does not count: "menu_quit" finds
    // the text of MENU_Quit.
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
                                                      "MENU_Score\tScore: %d\n"
                                                      "MENU_Start\tPress \\uE000 or \\u00e9\n");
    // Quit and Start are left out to exercise the fallback, and the numeric key has its hex
    // letters in lower case to show that the id counts, not its spelling.
    const std::string french = Source("french.txt", "MENU_Play\tJouer\n"
                                                    "0x1f5b3b93\tOui\n"
                                                    "MENU_Score\tScore : %s\n");
    const std::string bins = m_disc.Root() + "/strings/LangFiles/";
    ASSERT_EQ(Run("table " + bins + "ENGLISH_NTSC_Strings.bin " + english), 0);
    // English comes first as the base; the translation after it replaces the texts it has.
    ASSERT_EQ(Run("table " + bins + "FRENCH_NTSC_Strings.bin " + english + " " + french), 0);
    ASSERT_EQ(Run("enum " + m_disc.Root() + "/LanguageStrings.lua " + english), 0);

    Language::Init();
    EXPECT_EQ(Text("MENU_Play"), "Play");
    // The source has no space before its \n escape, yet the text read back has one before the line
    // break.
    EXPECT_EQ(Text("menu_quit"), "Quit \nnow");
    EXPECT_STREQ(Language::GetString(0x1F5B3B93), "Yes");
    // The escapes come back as UTF-8: U+E000 as three bytes, U+00E9 as C3 A9.
    EXPECT_EQ(Text("MENU_Start"), "Press \xEE\x80\x80 or \xC3\xA9");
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
    // The fourth source shows that duplicates are judged by id, since its two keys differ only in
    // case.
    const char* const kSources[] = {
        "MENU_Play\n",                         // no tab
        "MENU_Play\t\n",                       // empty text
        "\tPlay\n",                            // no key
        "MENU_Play\tPlay\nmenu_play\tAgain\n", // the same id twice
        "MENU_Play\tPress \\uE00 now\n",       // an escape short of its four digits
    };
    const std::string out = m_disc.Root() + "/out.bin";
    for (const char* text : kSources)
    {
        EXPECT_NE(Run("table " + out + " " + Source("bad.txt", text)), 0) << text;
    }
    EXPECT_NE(Run("table " + out + " " + m_disc.Root() + "/missing.txt"), 0);
    EXPECT_NE(Run("bogus " + out), 0);
}

// The writer only warns about a translation whose conversions differ from the English text (the game then shows
// it as plain text) or whose key English lacks; on the disc's own sources any such warning is a fault.
TEST_F(StrtableTest, DiscTranslationsWriteWithoutWarnings)
{
    const std::filesystem::path sources = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";
    const std::string english = (sources / "english.txt").string();
    const std::string log = m_disc.Root() + "/warnings.txt";
    int languages = 0;
    for (const auto& file : std::filesystem::directory_iterator(sources))
    {
        if (file.path().extension() != ".txt" || file.path().filename() == "english.txt")
            continue;
        SCOPED_TRACE(file.path().filename().string());
        ++languages;
        // "2>" truncates the log on each run, so it holds this language's warnings alone. They are
        // checked apart from the status, because a run that only warns still ends with 0.
        const std::string command = std::string(TRILLO_BINARY_DIR) + "/tools/strtable/strtable table " + m_disc.Root() +
                                    "/out.bin " + english + " " + file.path().string() + " 2>" + log;
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream warnings(log);
        const std::string text((std::istreambuf_iterator<char>(warnings)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "");
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(languages, 0);
}
