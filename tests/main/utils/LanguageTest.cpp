/*
 * Checks how language tables are read from disc files, looked up by text id and switched, and what
 * shows when a text is absent. Most tests write small tables to a scratch disc, call
 * Language::Init and read the texts back; others run on the sample disc, one of them under several
 * program editions. Language keeps global state, so a test that loads a second time calls Shutdown
 * before the next Init, and the normal language is restored at the end.
 */
#include "main/utils/Language.h"

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Text.h"
#include "main/config/Config.h"
#include "main/utils/BuiltInEnglish.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/LanguageFiles.h"
#include "support/main/TestLanguage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned int kHello = 0x00000101u;
// Read lowest byte first, the raw bytes 02 02 00 00 in the cases below spell this id.
const unsigned int kBye = 0x00000202u;
// What GetString gives for an id that neither the current table nor the built-in English holds.
const std::string kUndefined = "error: undefined string";
// What lookups give in place of the text while g_AllStringsW is set.
const std::string kWide(80, 'W');

class LanguageTest : public ::testing::Test
{
protected:
    // Tables left loaded by an earlier test must go, so that the test's own Init reads the files
    // it has just written.
    void SetUp() override { Language::Shutdown(); }
    void TearDown() override
    {
        // The flag is global too: left set, it would turn the texts of later tests into rows of W.
        g_AllStringsW = false;
        testlang::RestoreLanguage();
    }

    // The debug program's three files, each with its own text for kHello.
    void WriteDebugDisc()
    {
        m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin", LanguageRecord(kHello, "Hello"));
        m_disc.Write("strings/LangFiles/FRENCH_NTSC_Strings.bin", LanguageRecord(kHello, "Bonjour"));
        m_disc.Write("strings/LangFiles/SPANISH_NTSC_Strings.bin", LanguageRecord(kHello, "Hola"));
    }

    // Copies into a std::string so that EXPECT_EQ compares the characters and not two pointers.
    std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

    // Destroyed after TearDown has run, so the scratch disc still exists while the language is
    // restored.
    ScratchDisc m_disc;
};
} // namespace

TEST_F(LanguageTest, RecordsAreReadWithoutLeavingTheImage)
{
    struct FileCase
    {
        const char* what;
        std::string bytes;
        const char* hello; // expected text, or null when absent
        const char* bye;
    };
    // A record is an id followed by a text that ends in NUL. The first of two records with one id
    // wins, an empty text counts as absent, and a tail without its NUL is dropped while the
    // records before it stay. The two characters backslash and n become a space and a line feed,
    // so the text keeps its length and can be changed where it lies.
    const FileCase kFiles[] = {
        {"two records", LanguageRecord(kHello, "Hello") + LanguageRecord(kBye, "Bye"), "Hello", "Bye"},
        {"same id twice", LanguageRecord(kHello, "first") + LanguageRecord(kHello, "second"), "first", nullptr},
        {"line break", LanguageRecord(kHello, "one\\ntwo"), "one \ntwo", nullptr},
        {"3 bytes", std::string("\x01\x01\x00", 3), nullptr, nullptr},
        {"id only", LanguageRecord(kHello, "Hello") + std::string("\x02\x02\x00\x00", 4), "Hello", nullptr},
        {"no NUL at the end",
         LanguageRecord(kHello, "Hello") + std::string("\x02\x02\x00\x00"
                                                       "Bye",
                                                       7),
         "Hello", nullptr},
        {"empty text", LanguageRecord(kHello, "") + LanguageRecord(kBye, "Bye"), nullptr, "Bye"},
        {"bytes after the last NUL", LanguageRecord(kBye, "Bye") + "xy", nullptr, "Bye"},
    };
    for (const FileCase& file : kFiles)
    {
        // Drops the previous case's table, which would otherwise still answer for this one.
        Language::Shutdown();
        m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin", file.bytes);
        Language::Init();
        EXPECT_EQ(Language::Exists(static_cast<int>(kHello)), file.hello != nullptr) << file.what;
        EXPECT_EQ(Language::Exists(static_cast<int>(kBye)), file.bye != nullptr) << file.what;
        EXPECT_EQ(Text(kHello), file.hello ? file.hello : kUndefined) << file.what;
        EXPECT_EQ(Text(kBye), file.bye ? file.bye : kUndefined) << file.what;
    }
}

TEST_F(LanguageTest, SwitchingLanguageReadsNoFileAndKeepsOldTexts)
{
    WriteDebugDisc();
    // Replaces the plain "Hello" with a text that needs its line break rewritten, to show below
    // that switching back does not rewrite it again.
    m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin", LanguageRecord(kHello, "a\\nb"));
    Language::Init();
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(Language::GetLanguageCode(), "en");
    // Held across both switches: callers may keep a text's pointer, so the English table must
    // neither move nor be freed when French becomes current.
    const char* english = Language::GetString(static_cast<int>(kHello));

    // With the file gone, "Bonjour" can come only from what Init has already loaded.
    std::remove((m_disc.Root() + "/strings/LangFiles/FRENCH_NTSC_Strings.bin").c_str());
    Language::SetLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(Text(kHello), "Bonjour");
    EXPECT_EQ(Language::GetLanguageCode(), "fr");
    Language::SetLanguage(LANGUAGE_ENGLISH);
    EXPECT_STREQ(english, "a \nb"); // rewritten once, in place
    EXPECT_EQ(Text(kHello), "a \nb");
}

TEST_F(LanguageTest, MissingStartLanguageFallsBackToEnglishThenToNothing)
{
    host::HostSettings settings = testhost::DefaultSettings();
    // The restarted settings replace the old ones, so the scratch disc's root has to be given
    // again beside the console language.
    settings.discRoot = m_disc.Root();
    settings.languageCode = host::kLangFrench;
    testhost::RestartSettings(settings);

    // No French file is written, so Init cannot start in the console's language and takes English.
    m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin", LanguageRecord(kHello, "Hello"));
    Language::Init();
    EXPECT_EQ(Language::GetLanguage(), LANGUAGE_ENGLISH);
    EXPECT_EQ(Text(kHello), "Hello");

    Language::Shutdown();
    std::remove((m_disc.Root() + "/strings/LangFiles/ENGLISH_NTSC_Strings.bin").c_str());
    // The capture encloses just this Init, so the message looked for cannot stem from the first
    // one.
    testing::internal::CaptureStdout();
    Language::Init();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("The English table could not be read; the texts show in the program's built-in English\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Text(kHello), kUndefined) << "an id the program's English lacks too";
    // A label's id is the checksum of its name; this one is in the built-in English, so its text
    // shows without a file.
    EXPECT_STREQ(Language::GetString(static_cast<int>(Crc32StringA("FE_Score_Continue"))), "Continue");
}

// A damaged or short table: a button whose text it lacks shows the program's own English; an id the English source
// lacks too stays undefined.
TEST_F(LanguageTest, TextsADamagedTableLacksShowInEnglish)
{
    const unsigned int kContinue = Crc32StringA("FE_Score_Continue");
    const unsigned int kYes = 0x1F5B3B93u;
    m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin",
                 LanguageRecord(kYes, "Yes please") + std::string("\x01\x01", 2)); // cut short after one record
    m_disc.Write("strings/LangFiles/FRENCH_NTSC_Strings.bin", LanguageRecord(kHello, "Bonjour"));
    Language::Init();
    // The disc's text goes before the built-in one, which for this id is "Yes" and not "Yes
    // please".
    EXPECT_EQ(Text(kYes), "Yes please");
    EXPECT_EQ(Text(kContinue), "Continue");
    // The French table does hold this id, but a lookup falls back to the built-in English and not
    // to another language's table.
    EXPECT_EQ(Text(kHello), kUndefined);
    // Exists asks the loaded table alone, so it is false here although GetString has just given
    // "Continue".
    EXPECT_FALSE(Language::Exists(static_cast<int>(kContinue)));
    Language::SetLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(Text(kContinue), "Continue");
    EXPECT_EQ(Text(kHello), "Bonjour");
}

// The English built into the program is the disc's English table, text for text (quotes, button pictures and
// accented letters survive the trip through the generated source).
TEST(BuiltInEnglishTest, IsTheDiscsEnglishTable)
{
    testlang::UseLanguage(LANGUAGE_ENGLISH);
    // Without this an empty built-in table would pass, since the loop would check nothing.
    ASSERT_GT(kBuiltInEnglishCount, 0u);
    for (unsigned int i = 0; i < kBuiltInEnglishCount; ++i)
    {
        const int id = static_cast<int>(kBuiltInEnglish[i].id);
        // Needed beside the text check: for an id the disc's table lacks, GetString falls back to
        // this same built-in text and would match itself.
        EXPECT_TRUE(Language::Exists(id)) << std::hex << kBuiltInEnglish[i].id;
        EXPECT_STREQ(Language::GetString(id), kBuiltInEnglish[i].text);
    }
    // This test has no fixture to restore the language for it.
    testlang::RestoreLanguage();
}

TEST_F(LanguageTest, WideTextTestAndPlatformLabels)
{
    m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin",
                 LanguageRecord(Crc32StringA("FRONTEND_PadLost_WII"), "Remote lost"));
    Language::Init();
    // GetStringPlatform adds "_WII" to the label before the lookup, so "FRONTEND_PadLost" finds
    // the record written above.
    EXPECT_STREQ(Language::GetStringPlatform("FRONTEND_PadLost"), "Remote lost");
    EXPECT_EQ(Text(kHello), kUndefined);

    g_AllStringsW = true;
    // The flag acts before the lookup's result matters: even an id without a text gives the wide
    // row.
    EXPECT_EQ(Text(kHello), kWide);
    EXPECT_EQ(std::string(Language::GetStringPlatform("FRONTEND_PadLost")), kWide);
    glScene::Text node;
    node.m_textvect = {"FRONTEND_PadLost_WII"};
    Language::ConvertText(&node);
    EXPECT_EQ(node.m_text, kWide);
}

TEST_F(LanguageTest, ConvertTextJoinsLabelLines)
{
    m_disc.Write("strings/LangFiles/ENGLISH_NTSC_Strings.bin",
                 LanguageRecord(Crc32StringA("LABEL_One"), "One") + LanguageRecord(Crc32StringA("LABEL_Two"), "Two"));
    Language::Init();
    struct TextCase
    {
        std::string text;
        std::vector<std::string> lines;
        std::string shown;
    };
    // With label lines, their texts are joined by single spaces and appended to m_text: "Keep "
    // and "label_two" give "Keep Two". Without lines, m_text itself is the label and is replaced
    // by its text. An empty line adds nothing but still gets its space, hence "One " with a space
    // at the end.
    const TextCase kTexts[] = {
        {"", {"LABEL_One"}, "One"},
        {"", {"LABEL_One", "LABEL_Two"}, "One Two"},
        {"", {"LABEL_One", "LABEL_Missing"}, "One " + kUndefined},
        {"Keep ", {"label_two"}, "Keep Two"}, // appended; labels ignore case
        {"LABEL_Two", {}, "Two"},
        {"LABEL_Missing", {}, kUndefined},
        {"", {}, ""}, // an empty text names no string
        {"", {"LABEL_One", ""}, "One "},
    };
    std::list<glScene::Component*> components;
    // Owns the nodes, while components holds bare pointers to them. Each node has its own
    // allocation, so those pointers stay good when this vector grows.
    std::vector<std::unique_ptr<glScene::Text>> nodes;
    for (const TextCase& c : kTexts)
    {
        nodes.push_back(std::make_unique<glScene::Text>());
        nodes.back()->m_text = c.text;
        nodes.back()->m_textvect = c.lines;
        components.push_back(nodes.back().get());
    }
    // The list may hold components that are not texts; SetupComponentsString has to pass over this
    // one.
    glScene::Component plain("not a text");
    components.push_back(&plain);
    Language::SetupComponentsString(components);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        EXPECT_EQ(nodes[i]->m_text, kTexts[i].shown) << i;
    }
    // A null node must be accepted; the test passes if the call returns.
    Language::ConvertText(nullptr);
}

TEST_F(LanguageTest, CodesFollowTheLanguageNumbers)
{
    // Indexed by the value of E_Language, so the order matters: 0 is "en", 6 is "dk", 9 is "se". A
    // language added to the enum needs its code here as well, because the loop runs up to
    // NUMBER_OF_LANGUAGES.
    const char* const kCodes[] = {"en", "fr", "es", "nl", "de", "it", "dk", "no", "ru", "se", "pl", "br"};
    m_disc.Write("strings/LangFiles/ANY_Strings.bin", LanguageRecord(kHello, "x"));
    for (int lang = 0; lang < NUMBER_OF_LANGUAGES; ++lang)
    {
        // Loading comes first because SetLanguage asserts on a language without a table. The name
        // "ANY" leads to ANY_Strings.bin, so one file serves all the numbers.
        Language::LoadLang("ANY", static_cast<E_Language>(lang));
        Language::SetLanguage(static_cast<E_Language>(lang));
        EXPECT_EQ(Language::GetLanguageCode(), kCodes[lang]);
    }
}

TEST_F(LanguageTest, CountMismatchIsReportedAndTheTableStillUsed)
{
    // Each of these tables holds a single record, far from the count the program expects, which
    // sets off the report.
    WriteDebugDisc();
    testing::internal::CaptureStdout();
    Language::Init();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("= !!ACHTUNG!!                    =\n"), std::string::npos) << log;
    EXPECT_NE(log.find("= language.lua. A text the table =\n= lacks shows in the built-in    =\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("The table of language 0 holds 1 texts; the program has "), std::string::npos) << log;
    EXPECT_EQ(log.find("crash"), std::string::npos) << "nothing crashes on a text the table lacks: " << log;
    EXPECT_EQ(Text(kHello), "Hello");
}

TEST(LanguageDeathTest, MisuseStopsTheDebugProgram)
{
    // The debug program has no Russian file, so no table stands behind this number. EXPECT_DEATH
    // runs the call in a child process, and the state here is untouched.
    EXPECT_DEATH(Language::SetLanguage(LANGUAGE_RUSSIAN), "m_Data != NULL");
    // Done in the parent, so that the child of the next check starts without an initialised
    // Language.
    Language::Shutdown();
    EXPECT_DEATH(Language::GetString(1), "g_Initialised");
    testlang::RestoreLanguage();
}

TEST(LanguageStartTest, EachProgramStartsInItsLanguage)
{
    struct StartCase
    {
        const Edition* edition;
        host::ConsoleLanguage console;
        E_Language expected;
        const char* yes; // the language's own answer, so the program's own file is the one read
    };
    // A console language the edition has no table for starts in English: German does so in the
    // debug program but starts German in kEuropeEdition. The Spanish and Italian answers differ
    // only in the accent's last byte, AD against AC. "Ja" serves several languages, so the check
    // on GetLanguage is what tells those apart.
    const StartCase kCases[] = {
        {&kDebugEdition, host::kLangFrench, LANGUAGE_FRENCH, "Oui"},
        {&kDebugEdition, host::kLangSpanish, LANGUAGE_SPANISH, "S\xC3\xAD"},
        {&kDebugEdition, host::kLangGerman, LANGUAGE_ENGLISH, "Yes"},
        {&kDebugEdition, host::kLangJapanese, LANGUAGE_ENGLISH, "Yes"},
        {&kNtscEdition, host::kLangFrench, LANGUAGE_FRENCH, "Oui"},
        {&kNtscEdition, host::kLangDutch, LANGUAGE_ENGLISH, "Yes"},
        {&kNordicEdition, host::kLangFrench, LANGUAGE_ENGLISH, "Yes"},
        {&kNordicEdition, host::kLangEnglish, LANGUAGE_ENGLISH, "Yes"},
        {&kEuropeEdition, host::kLangGerman, LANGUAGE_GERMAN, "Ja"},
        {&kEuropeEdition, host::kLangFrench, LANGUAGE_FRENCH, "Oui"},
        {&kEuropeEdition, host::kLangSpanish, LANGUAGE_SPANISH, "S\xC3\xAD"},
        {&kEuropeEdition, host::kLangItalian, LANGUAGE_ITALIAN, "S\xC3\xAC"},
        {&kEuropeEdition, host::kLangDutch, LANGUAGE_DUTCH, "Ja"},
        {&kEuropeEdition, host::kLangJapanese, LANGUAGE_ENGLISH, "Yes"},
    };
    // The debug program also starts in a language of the other programs that the setting names, for a developer to
    // read every translation in the program that logs; the others keep to their own.
    struct NamedCase
    {
        const Edition* edition;
        const char* name;
        E_Language expected;
        const char* yes;
    };
    // An unknown name, or one the edition does not carry, ends in English as well.
    const NamedCase kNamed[] = {
        {&kDebugEdition, "Swedish", LANGUAGE_SWEDISH, "Ja"},  {&kDebugEdition, "German", LANGUAGE_GERMAN, "Ja"},
        {&kDebugEdition, "Klingon", LANGUAGE_ENGLISH, "Yes"}, {&kNtscEdition, "Swedish", LANGUAGE_ENGLISH, "Yes"},
        {&kEuropeEdition, "Danish", LANGUAGE_ENGLISH, "Yes"}, {&kNordicEdition, "German", LANGUAGE_ENGLISH, "Yes"},
    };
    std::vector<StartCase> cases(std::begin(kCases), std::end(kCases));
    // Runs parallel to cases, index for index. An empty name means that the case leaves the
    // language setting at its default, so the entries from kCases start out empty.
    std::vector<std::string> names(cases.size());
    for (const NamedCase& c : kNamed)
    {
        cases.push_back(
            {c.edition, static_cast<host::ConsoleLanguage>(host::ConsoleLanguageCode(c.name)), c.expected, c.yes});
        names.push_back(c.name);
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const StartCase& c = cases[i];
        ScopedEdition edition(*c.edition);
        host::HostSettings settings = testhost::DefaultSettings();
        settings.languageCode = c.console;
        if (!names[i].empty())
            settings.language = names[i];
        // Settings first, then Shutdown, then Init: the start language is chosen inside Init from
        // the edition and settings in force at that moment.
        testhost::RestartSettings(settings);
        Language::Shutdown();
        testing::internal::CaptureStdout();
        Language::Init();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Language::GetLanguage(), c.expected) << c.edition->programName << " " << int(c.console);
        EXPECT_EQ(log.find("not in sync"), std::string::npos) << "the sample disc holds the texts the program expects";
        // The sample disc has every program's files.
        EXPECT_TRUE(Language::Exists(0x1F5B3B93)) << c.edition->programName << " " << int(c.console);
        EXPECT_STREQ(Language::GetString(0x1F5B3B93), c.yes) << c.edition->programName << " " << int(c.console);
    }
    // The last ScopedEdition has ended with its loop pass, so the restore runs outside the tested
    // editions.
    testlang::RestoreLanguage();
}
