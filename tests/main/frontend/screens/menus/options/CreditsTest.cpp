// The credits: what the credits files give for this program and language, how the texts fade at the window's edges,
// and the endless scroll with its speeds, its pause and its wrap at both ends.
#include "OptionScreensFixture.h"

#include "host/gfx/Gfx.h"
#include "main/frontend/screens/menus/options/CreditsFile.h"
#include "main/frontend/screens/menus/options/CreditsScreen.h"
#include "main/utils/Language.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

using Frontend::CreditGroupText;
using Frontend::CreditsScreen;

namespace
{
using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Writes the Lua text to a scratch disc, loads it from there and copies each group into a pair of
// heading and lines, which can be compared with a literal by ==. The disc is a local declared
// first, so it outlasts the load.
Groups Read(const std::string& lua)
{
    ScratchDisc disc;
    disc.Write("credits.lua", lua);
    std::vector<CreditGroupText> groups;
    Frontend::LoadLuaCredits("credits.lua", groups);
    Groups read;
    for (const CreditGroupText& group : groups)
        read.emplace_back(group.heading, group.lines);
    return read;
}

// The texts the language file holds for CREDITS_Thanks, in order. With lines = 'AUTO' the loader
// has to find all three without being told the count.
const std::vector<std::string> kThanks = {"Our families and friends", "Everyone who sang along",
                                          "And you, for playing"};

TEST(CreditsFileTest, EntriesApplyByProgramAndLanguageAndLinesComeFromTheLanguageFile)
{
    const std::string sixty = [] {
        std::string names;
        for (int i = 0; i < 60; ++i)
            names += "{ name = 'n" + std::to_string(i) + "' },";
        return names;
    }();
    std::vector<std::string> sixtyNames;
    for (int i = 0; i < 60; ++i)
        sixtyNames.push_back("n" + std::to_string(i));
    // A credit with a given count takes that many lines even when the language file has fewer:
    // lines = 4 gives the three texts and then the text of an undefined string, where 'AUTO' stops
    // after the third.
    std::vector<std::string> fourThanks = kThanks;
    fourThanks.push_back("error: undefined string");
    // A localised_name is more lenient than a credit: lines = 5 gives just the three texts that
    // exist, and NoSuchKey adds no line at all.
    std::vector<std::string> thanksAndNote = kThanks;
    thanksAndNote.push_back("Every song was written and recorded for this game.");
    struct Case
    {
        const char* what;
        std::string lua;
        Groups expected;
    };
    // In the sku case, A is for WII_EU alone, so its line goes with it. B matches through the
    // second entry of its list, the number in C matches nothing, and D's list ends at true before
    // WII is reached. E applies, but its first line has an sku of its own that does not. In the
    // keys case, the Title and the creditOnly heading are kept without lines; other headings left
    // without lines are dropped.
    const Case cases[] = {
        // The debug program is "WII" and "WII_US"; a list counts up to its first entry that is not a string.
        {"sku",
         "Credits = { { credit = 'A', sku = 'WII_EU' }, { name = 'a' }, { credit = 'B', sku = { 'PC', 'WII_US' } },"
         " { name = 'b' }, { credit = 'C', sku = 5 }, { name = 'c' }, { credit = 'D', sku = { 'PC', true, 'WII' } },"
         " { name = 'd' }, { credit = 'E', sku = 'WII' }, { name = 'e', sku = 'WII_EU' }, { name = 'e2' } }",
         {{"B", {"b"}}, {"E", {"e2"}}}},
        {"lang",
         "Credits = { { credit = 'X', lang = 'en' }, { name = 'x' }, { credit = 'Y', lang = 'fr' }, { name = 'y' },"
         " { credit = 'Z' }, { name = 'z1', lang = 'fr' }, { name = 'z2', lang = 7 }, { name = 'z3' } }",
         {{"X", {"x"}}, {"Z", {"z3"}}}},
        {"keys",
         "Title = 'CREDITS_Heading_Songs'\n"
         "Credits = { { credit = 'CREDITS_Thanks', lines = 'AUTO' }, { credit = 'CREDITS_Thanks', lines = 4 },"
         " { credit = 'Solo', creditOnly = true }, { credit = 'CREDITS_Heading_Thanks' },"
         " { localised_name = 'CREDITS_Thanks', lines = 5 }, { localised_name = 'CREDITS_SongsNote_Line1' },"
         " { localised_name = 'NoSuchKey' } }",
         {{"Songs", {}}, {"", kThanks}, {"", fourThanks}, {"Solo", {}}, {"Special thanks", thanksAndNote}}},
        // Lines without a heading are dropped; a long group has room for all its lines.
        {"orphans", "Credits = { { name = 'orphan' }, { credit = 'Big' }, " + sixty + " }", {{"Big", sixtyNames}}},
        {"empty heading", "Credits = { { credit = 'Alone' }, { credit = 'Next' }, { name = 'n' } }", {{"Next", {"n"}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.lua), c.expected);
    }
}

// A file that is wrong as a whole gives no groups, while one that goes wrong partway keeps what
// came before: the entry 'stop' is not a table, yet the title and group A with its line are still
// delivered.
TEST(CreditsFileTest, DamagedFilesGiveWhatTheyCan)
{
    EXPECT_EQ(Read("Credits = 5"), Groups());
    EXPECT_EQ(Read("Title = 'T' Credits = { { credit = 'A' }, { name = 'a' }, 'stop', { credit = 'B' } }"),
              (Groups{{"T", {}}, {"A", {"a"}}}));
    EXPECT_EQ(Read("this is not Lua"), Groups());
    // A count is outside input: a huge one is held to what a group can show.
    const Groups huge = Read("Credits = { { credit = 'CREDITS_Thanks', lines = 1e9 } }");
    // The size has to be settled before huge[0] is read, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].second.size(), 200u);
    std::vector<CreditGroupText> none;
    Frontend::LoadLuaCredits("game/credits/missing.lua", none);
    EXPECT_TRUE(none.empty());
}

TEST(CreditsFileTest, TheSampleDiscGivesEachProgramItsOwnGroups)
{
    struct Case
    {
        const Edition* edition;
        const char* marketing; // the region's marketing name
    };
    for (const Case& c : {Case{&kDebugEdition, "Dana Brooks"}, Case{&kEuropeEdition, "Nils \u00c5berg"}})
    {
        // The edition decides which entries apply, so it is set before the files are loaded; it
        // lasts for one round of the loop.
        ScopedEdition edition(*c.edition);
        std::vector<CreditGroupText> groups;
        for (const char* file : Frontend::kCreditsFiles)
            Frontend::LoadLuaCredits(file, groups);
        // Every heading and line ends in a newline, so a search can also check that two lines
        // follow each other, as with Lua 5.1 and SDL 2 below.
        std::string all;
        for (const CreditGroupText& group : groups)
        {
            all += group.heading + "\n";
            for (const std::string& line : group.lines)
                all += line + "\n";
        }
        EXPECT_NE(all.find(c.marketing), std::string::npos) << all;
        EXPECT_NE(all.find("Rachel Dunn"), std::string::npos) << "the English translator";
        EXPECT_EQ(all.find("Am\u00e9lie Roux"), std::string::npos) << "not the French one";
        EXPECT_NE(all.find("Lua 5.1\nSDL 2\n"), std::string::npos) << all;
        // Too large a count on a credit would leave the undefined string's text here, and a
        // heading key without a text would stay as written, so neither may turn up.
        EXPECT_EQ(all.find("error:"), std::string::npos) << all;
        EXPECT_EQ(all.find("CREDITS_"), std::string::npos) << "every heading key has a text";
    }
}

TEST(CreditsTextTest, TextsFadeInAtTheBottomAndOutAtTheTopWithoutBlinking)
{
    // The fades run over y 120 to 220 and 650 to 750 and are flat at their ends: a straight ramp
    // would give 2 at 121 and 252 at 219, not 0 and 254. Fractions are cut off, so halfway, 127.5
    // becomes 127.
    const struct
    {
        float y;
        int alpha;
    } cases[] = {{119, 0},   {120, 0},   {121, 0},   {170, 127}, {219, 254}, {220, 255}, {221, 255},
                 {649, 255}, {650, 255}, {651, 254}, {700, 127}, {749, 0},   {750, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Frontend::CreditTextAlpha(c.y), c.alpha) << c.y;
}

TEST(CreditsTextTest, HeldDirectionsScrollAtFullSpeedOrAsFarAsTheStickIsPushed)
{
    // Up to 0.3 the stick counts as at rest and the held direction gives full speed. Beyond that
    // the speed grows with the square of the push: 0.65 is halfway from 0.3 to 1, and 0.5 squared
    // times 400 is 100. Backwards makes the speed negative.
    const struct
    {
        bool backwards;
        float stick;
        float speed;
    } cases[] = {{false, 0.0f, 400.0f}, {false, 0.3f, 400.0f},  {false, 1.0f, 400.0f},  {false, 0.65f, 100.0f},
                 {true, 0.0f, -400.0f}, {true, -0.3f, -400.0f}, {true, -1.0f, -400.0f}, {true, -0.65f, -100.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Frontend::CreditsManualSpeed(c.backwards, c.stick, 400.0f), c.speed, 0.01f)
            << c.backwards << " " << c.stick;
}

class CreditsScreenTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        InstallScripts({{"scripts/credits.lua", SceneNodes({"Back"})}});
        Add(new RecordingScreen("OptionsMenu", m_log));
        m_page = Add(new CreditsScreen());
        m_page->AddCreditGroupHeading("First", {"a", "b"});
        m_page->AddCreditGroupHeading("Second", {});
        m_page->AddCreditGroupHeading("Third", {"c"});
    }
    // Scrolling forwards lowers y, so the tests take the later value from the earlier one to get
    // the distance.
    float FirstY() const { return m_page->m_credits.front()->m_position.GetY(); }
    // Sixty frames make one second of scrolling; a hold of 0 means no button is down.
    void Frames(int count, uint32_t hold = 0)
    {
        for (int frame = 0; frame < count; ++frame)
            Tick(hold);
    }

    CreditsScreen* m_page = nullptr;
};

TEST_F(CreditsScreenTest, ItScrollsByItselfFasterWhileHeldAndPausesAfter)
{
    Enter("Credits");
    EXPECT_TRUE(m_fe->m_bRender30FPS);
    // A pass: each group with 60 after it, and the 770 below the window.
    float pass = 770.0f;
    for (const auto& group : m_page->m_credits)
    {
        // The group without lines must take up room too.
        EXPECT_GE(group->m_height, 10.0f);
        pass += 60.0f + group->m_height;
    }
    EXPECT_FLOAT_EQ(m_page->m_MaxHeight, pass);
    float y = FirstY();
    Frames(60);
    EXPECT_NEAR(y - FirstY(), 80.0f, 2.0f) << "80 a second by itself";
    y = FirstY();
    Frames(30, host::kRemoteDown);
    EXPECT_NEAR(y - FirstY(), 200.0f, 8.0f) << "400 a second while Down is held";
    y = FirstY();
    // One frame short of the half second, so the pause cannot have ended. The tolerance of 7
    // allows for one last frame at full speed, 400 / 60 or about 6.7.
    Frames(29);
    EXPECT_NEAR(FirstY(), y, 7.0f) << "still for half a second after";
    y = FirstY();
    Frames(60);
    EXPECT_NEAR(y - FirstY(), 80.0f, 6.0f) << "then on by itself";
    Tap(host::kRemoteB);
    EXPECT_TRUE(ReachedWithin("OptionsMenu"));
    EXPECT_FALSE(m_fe->m_bRender30FPS);
}

TEST_F(CreditsScreenTest, ThePassWrapsAtBothEnds)
{
    Enter("Credits");
    // Backwards past the start: every group comes down from above the window, the last one first.
    Frames(10, host::kRemoteUp);
    // The height is what is left of the pass. Going backwards from the start wraps it to 0, from
    // where it grows by at most 10 x 400 / 60, about 67.
    EXPECT_GT(m_page->m_height, 0.0f);
    EXPECT_LT(m_page->m_height, 70.0f);
    EXPECT_LT(m_page->m_credits.back()->m_position.GetY(), 0.0f);
    EXPECT_LT(FirstY(), m_page->m_credits.back()->m_position.GetY());
    // Forwards past the end: the first group enters again from y 770.
    m_page->m_height = 1.0f;
    // The frames before ran backwards, so the speed is set forwards. One frame then covers about
    // 6.7, more than the 1 that is left, and crosses the end.
    m_page->m_speed = 400.0f;
    Tick(host::kRemoteDown);
    // The overshoot is not carried over: the new pass begins at exactly 770 with its full height.
    EXPECT_FLOAT_EQ(FirstY(), 770.0f);
    EXPECT_FLOAT_EQ(m_page->m_height, m_page->m_MaxHeight);
}

// The page dims what is behind it by a quarter with a plain black quad, then the credits, then its scene.
TEST_F(CreditsScreenTest, APlainQuadDimsTheBackground)
{
    Enter("Credits");
    testrenderer::Start(testrenderer::Options());
    testrenderer::DrawList([&] { m_page->Draw(); });
    const std::vector<host::gfx::DrawCall>& draws = host::Gfx().NullReplays().Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().kind, host::gfx::DrawKind::kUntexturedQuad);
    // Black leaves only the alpha in the packed colour: a quarter of 255, cut down to 63.
    EXPECT_EQ(draws.front().colour, 63u);
    testrenderer::Stop();
}
}
