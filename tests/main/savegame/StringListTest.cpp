/*
 * Pins down the save game's name slots: text goes in through SetName or DeSerialize, sits in slots
 * of a fixed 140 bytes, and comes back through GetName or Serialize. The first tests cover the
 * plain list with its truncation, index and byte-layout rules. The later ones cover two derived
 * kinds, whose ResetToDefault refills the slots with drawn or translated names instead of clearing
 * them.
 */
#include "main/savegame/StringList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"

namespace
{
// GetName has to terminate the buffer even for an index past the end, since the array starts
// uninitialised and is read as a C string.
std::string Name(const StringList& list, unsigned int index)
{
    char out[StringList::kNameMaxLength];
    list.GetName(index, out);
    return out;
}

TEST(StringList, SetNameAnswersFalseOnlyWhenEverySlotHoldsTheName)
{
    StringList allAnn(3, kStringList);
    for (unsigned int i = 0; i < 3; ++i)
    {
        allAnn.SetName(i, "Ann");
    }
    EXPECT_FALSE(allAnn.SetName(2, "Ann"));

    StringList mixed(3, kStringList);
    mixed.SetName(0, "Ann");
    mixed.SetName(1, "Ann");
    // Slot 2 is still empty here, so the list changes although slots 0 and 1 already hold the
    // name.
    EXPECT_TRUE(mixed.SetName(2, "Ann"));
    EXPECT_EQ(Name(mixed, 2), "Ann");
}

TEST(StringList, LongAndDamagedNamesStayTerminated)
{
    ScopedEdition release(kEuropeEdition);
    StringList list(2, kStringList);
    const std::string longName(200, 'x');
    list.SetName(0, longName.c_str());
    EXPECT_EQ(Name(list, 0), std::string(139, 'x'));

    // Stored slots without a terminator.
    std::vector<unsigned char> stored(2 * StringList::kNameMaxLength + 1, 'y');
    // One byte more than two slots is offered; the result counts the 280 bytes taken, not the 281
    // given.
    ASSERT_EQ(list.DeSerialize(stored.data(), stored.size()), 2 * StringList::kNameMaxLength);
    EXPECT_EQ(Name(list, 1), std::string(139, 'y'));

    EXPECT_EQ(Name(list, 2), "");
    EXPECT_FALSE(list.SetName(2, "Ann"));
}

TEST(StringList, WritesSlotsAsTheyAre)
{
    StringList list(2, kStringList);
    list.SetName(1, "Bo");
    std::vector<unsigned char> buffer(281, 0xAA);
    ASSERT_EQ(list.Serialize(buffer.data(), buffer.size()), 280u);
    EXPECT_EQ(buffer[0], 0);
    // Slot 1 starts at 1 * 140, and comparing three bytes takes in the terminator.
    EXPECT_EQ(std::memcmp(&buffer[140], "Bo\0", 3), 0);
    EXPECT_EQ(buffer[280], 0xAA);

    list.ResetToDefault();
    EXPECT_EQ(Name(list, 1), "");
}

TEST(NameList, DefaultsAreMadeUpNamesAndDuetsTwoDifferentOnes)
{
    NameList solo(HIGH_SCORE_MODE_SOLO);
    NameList duet(HIGH_SCORE_MODE_DUET);
    EXPECT_EQ(solo.GetNumNames(), 5u);
    EXPECT_EQ(solo.GetType(), kNameList);
    for (int draw = 0; draw < 20; ++draw)
    {
        for (unsigned int i = 0; i < 5; ++i)
        {
            const std::string soloName = Name(solo, i);
            EXPECT_FALSE(soloName.empty());
            EXPECT_EQ(soloName.find('\n'), std::string::npos);

            const std::string duetName = Name(duet, i);
            const std::size_t lineFeed = duetName.find('\n');
            // Must stop the test on failure: with npos, lineFeed + 1 would wrap to 0 and the
            // checks below would mean nothing.
            ASSERT_NE(lineFeed, std::string::npos) << duetName;
            EXPECT_EQ(duetName.find('\n', lineFeed + 1), std::string::npos);
            EXPECT_NE(duetName.substr(0, lineFeed), duetName.substr(lineFeed + 1));
        }
        solo.ResetToDefault();
        duet.ResetToDefault();
    }
}

TEST(PlayerNamesList, DefaultsAreTheCurrentLanguagesPlayerNames)
{
    PlayerNamesList names;
    EXPECT_EQ(names.GetNumNames(), 8u);
    EXPECT_EQ(names.GetDataSize(), 1120u);
    EXPECT_EQ(names.GetType(), kPlayerNamesList);
    for (E_Language language : {LANGUAGE_FRENCH, LANGUAGE_ENGLISH})
    {
        testlang::UseLanguage(language);
        // Without this change a reset that did nothing could still pass for a language already in
        // place.
        names.SetName(0, "Changed");
        names.ResetToDefault();
        for (unsigned int i = 0; i < 8; ++i)
        {
            const std::string label = "TEAMSNAMES_DefaultNamePlayer" + std::to_string(i + 1);
            ASSERT_TRUE(Language::Exists(Language::GetStringId(label.c_str()))) << label;
            EXPECT_EQ(Name(names, i), Language::GetString(Language::GetStringId(label.c_str()))) << language;
        }
    }
    testlang::RestoreLanguage();
}
} // namespace
