/*
 * Checks how a word list is read into the global g_PHashTable and how names are tested against it.
 * AddWordsFromFile drops the first three bytes, cuts the rest into words and stores them in lower
 * case; IsBadLanguage then compares a name, and the pieces between its delimiters, with those
 * words. Some results differ between program editions, so tests pick one with ScopedEdition. The
 * list outlives a test, so the fixture empties it before and after.
 */
#include "main/utils/ProfanityChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"

namespace
{
// The three bytes of a UTF-8 byte order mark, standing where the reader skips three bytes; without
// them a list would lose the start of its first word.
const std::string kMark = "\xEF\xBB\xBF";

class ProfanityCheckerTest : public testing::Test
{
protected:
    void SetUp() override { g_PHashTable.m_strings.clear(); }
    void TearDown() override { g_PHashTable.m_strings.clear(); }

    static void LoadList(const std::string& words) { g_PHashTable.AddWordsFromFile(kMark + words); }
};

TEST_F(ProfanityCheckerTest, RefusesListedWordsAndDelimitedPieces)
{
    struct Case
    {
        const char* name;
        bool refusedDebug;
        bool refusedNtsc;
    };
    // A piece has to match a listed word in full, so "badwords" passes. The underscore does not
    // delimit, and the question mark does so only in kNtscEdition. There the listed "Naughty
    // Phrase" also acts as if written without its space: "naughtyphrase" is refused and the spaced
    // form passes.
    const Case cases[] = {
        {"BadWord", true, true},
        {"BADWORD", true, true},
        {"badword", true, true},
        {"badwords", false, false},
        {"notbadword", false, false},
        {"my badword", true, true},
        {"my.badword", true, true},
        {"my-badword", true, true},
        {"badword!", true, true},
        {"x|badword|y", true, true},
        {"a+badword#b", true, true},
        {"my_badword", false, false},
        {"x~badword", true, true},
        {"badword~", true, true},
        {"badword?", false, true},
        {"", false, false},
        {" .-~?", false, false},
        // A listed word holding a space: the whole name, or everything after a tilde.
        {"Naughty Phrase", true, false},
        {"x~naughty phrase", true, false},
        {"my naughty phrase", false, false},
        {"naughtyphrase", false, true},
        // Only ASCII letters fold.
        {"\xC3\x9CNKIND", true, true},
        {"\xC3\xBCnkind", false, false},
    };
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        // The list is read again for each edition, so that reading and checking happen under the
        // same one.
        g_PHashTable.m_strings.clear();
        LoadList("BadWord\nNaughty Phrase\n\xC3\x9Cnkind\n");
        for (const Case& c : cases)
        {
            const bool expected = edition == &kNtscEdition ? c.refusedNtsc : c.refusedDebug;
            EXPECT_EQ(Profanity_Checker::IsBadLanguage(c.name), expected) << edition->programName << ": " << c.name;
        }
    }
}

TEST_F(ProfanityCheckerTest, CallersNameIsLeftAsTyped)
{
    LoadList("badword\n");
    const std::string name = "BadWord";
    EXPECT_TRUE(Profanity_Checker::IsBadLanguage(name));
    // Matching ignores case without folding the caller's own string.
    EXPECT_EQ(name, "BadWord");
}

TEST_F(ProfanityCheckerTest, ReadsWordsBetweenSeparators)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<std::string> words;
    };
    // Line feeds, carriage returns and tabs separate words; a run of them yields no empty word,
    // and the end of the file closes the last one.
    const Case cases[] = {
        {"mark bytes are skipped whatever they are", "XYZbadword\n", {"badword"}},
        {"runs of separators", kMark + "\n\r\n\tbadword\r\n\r\nrudeword\t\n", {"badword", "rudeword"}},
        {"last word without a line feed", kMark + "badword\nrudeword", {"badword", "rudeword"}},
        {"mark alone", kMark, {}},
        {"shorter than the mark", "ab", {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
    {
        g_PHashTable.m_strings.clear();
        g_PHashTable.AddWordsFromFile(c.file);
        EXPECT_EQ(g_PHashTable.m_strings, c.words) << c.name;
    }
}

TEST_F(ProfanityCheckerTest, DamagedListStaysInsideItsBuffer)
{
    ScopedEdition release(kEuropeEdition);
    g_PHashTable.AddWordsFromFile(kMark + std::string(300, 'A') + "\n");
    ASSERT_EQ(g_PHashTable.m_strings.size(), 1u);
    // Of the 300 letters 255 are kept, in lower case; the rest neither spill over nor form a
    // second word.
    EXPECT_EQ(g_PHashTable.m_strings[0], std::string(255, 'a'));

    // Lead bytes that claim more bytes than the file has left, and a stray continuation byte.
    for (const char* tail : {"\xF0", "ok\xE2\x82", "\x80", "x\xFF\xFE"})
    {
        g_PHashTable.m_strings.clear();
        g_PHashTable.AddWordsFromFile(kMark + tail);
        ASSERT_EQ(g_PHashTable.m_strings.size(), 1u) << tail;
        // The damaged bytes are kept as a word, so a name with the same bytes is refused.
        EXPECT_TRUE(Profanity_Checker::IsBadLanguage(tail)) << tail;
    }
}

TEST_F(ProfanityCheckerTest, CharacterLengthFollowsTheLeadByte)
{
    struct Case
    {
        unsigned char lead;
        unsigned int length;
    };
    // Both ends of the ranges: the leading one bits give the length, so DF (11011111) means 2 and
    // E0 (11100000) means 3.
    const Case cases[] = {{0x41, 1}, {0x7F, 1}, {0xC2, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3},
                          {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFD, 6}};
    for (const Case& c : cases)
    {
        const char byte = static_cast<char>(c.lead);
        EXPECT_EQ(Profanity_Checker::UTF8CharacterLength(&byte), c.length) << std::hex << int(c.lead);
    }
    // A stray byte in the disc's list or a saved name is logged by the debug program, never fatal.
    const char stray = static_cast<char>(0x80);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Profanity_Checker::UTF8CharacterLength(&stray), 6u);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("misformed UTF-8 lead byte 0x80"), std::string::npos);
    ScopedEdition release(kEuropeEdition);
    EXPECT_EQ(Profanity_Checker::UTF8CharacterLength(&stray), 6u);
}

TEST_F(ProfanityCheckerTest, LoadsTheSampleDiscList)
{
    Profanity_Checker::InitProfanityChecker();
    EXPECT_TRUE(Profanity_Checker::IsBadLanguage("BadWord"));
    // Refused for the piece after the full stop.
    EXPECT_TRUE(Profanity_Checker::IsBadLanguage("the.rudeword"));
    EXPECT_FALSE(Profanity_Checker::IsBadLanguage("Ada"));
}

TEST_F(ProfanityCheckerTest, MissingListRefusesNothing)
{
    host::HostSettings settings = testhost::DefaultSettings();
    settings.discRoot = testhost::ScratchDir();
    testhost::RestartSettings(settings);
    Profanity_Checker::InitProfanityChecker();
    // The list has been sought by now, so the default disc can return before the checks.
    testhost::RestartSettings(testhost::DefaultSettings());

    EXPECT_TRUE(g_PHashTable.m_strings.empty());
    EXPECT_FALSE(Profanity_Checker::IsBadLanguage("badword"));
}
} // namespace
