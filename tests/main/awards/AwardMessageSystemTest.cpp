#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "main/awards/Award.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardsDb.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/libs/PushedPads.h"
#include "support/main/TestAwards.h"

namespace
{

std::vector<Award*> MakeAwards(std::vector<std::unique_ptr<Award>>& store, int count)
{
    std::vector<Award*> awards;
    for (int i = 0; i < count; ++i)
    {
        store.emplace_back(new Award(i % 48, 0, "Award " + std::to_string(i), ""));
        awards.push_back(store.back().get());
    }
    return awards;
}

TEST(AwardMessageSystemTest, BannerFadesInStaysUntilDismissedAndFadesOut)
{
    std::vector<std::unique_ptr<Award>> store;
    const std::vector<Award*> awards = MakeAwards(store, 3);
    AwardMessageSystem banner;
    const float frame = 1.0f / 60.0f;
    banner.AddAward(awards[0]);
    int frames = 0;
    while (banner.GetAlpha() < 1.0f && frames < 100)
    {
        banner.Update(frame);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    for (int i = 0; i < 600; ++i)
    {
        banner.Update(frame);
    }
    EXPECT_EQ(banner.GetAlpha(), 1.0f);
    banner.Dismiss();
    banner.Update(frame);
    banner.Update(frame);
    // Won again before the fade ends: the earlier award stays on the banner and it comes back.
    banner.AddAward(awards[1]);
    banner.Update(frame);
    EXPECT_EQ(banner.GetDisplayCount(), 2);
    EXPECT_GT(banner.GetAlpha(), 0.7f);
    banner.Dismiss();
    frames = 0;
    while (banner.GetDisplayCount() > 0 && frames < 100)
    {
        banner.Update(1.0f / 50.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 5); // from 0.83 at 0.2 a frame
    EXPECT_EQ(banner.GetAlpha(), 0.0f);
}

TEST(AwardMessageSystemTest, QueueIsARingThatDropsPastItsRoom)
{
    std::vector<std::unique_ptr<Award>> store;
    const std::vector<Award*> awards = MakeAwards(store, 64);
    AwardMessageSystem banner;
    // Through the ring several times over.
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 40; ++i)
        {
            banner.Push(awards[i]);
        }
        for (int i = 0; i < 40; ++i)
        {
            EXPECT_EQ(banner.Pop(), awards[i]);
        }
    }
    EXPECT_EQ(banner.Pop(), nullptr);

    ScopedEdition release(kEuropeEdition);
    for (Award* award : awards)
    {
        banner.AddAward(award);
    }
    EXPECT_EQ(banner.GetQueueDepth(), 63);
    banner.Update(0.0f);
    EXPECT_EQ(banner.GetDisplayCount(), 63);
    EXPECT_EQ(banner.GetDisplayedAward(62), awards[62]);
}

TEST(AwardMessageSystemTest, AwardsOutsideTheDatabaseAreRefused)
{
    AwardMessageSystem banner;
    Award stray(48, 0, "stray", "");
    Award negative(-1, 0, "negative", "");
    banner.AddAward(&stray);
    banner.AddAward(&negative);
    banner.AddAward(nullptr);
    EXPECT_EQ(banner.GetQueueDepth(), 0);
}

TEST(AwardMessageSystemTest, OneAwardShowsItsNameAndSeveralTheirCount)
{
    std::vector<std::unique_ptr<Award>> store;
    const std::vector<Award*> awards = MakeAwards(store, 2);
    AwardMessageSystem banner;
    banner.AddAward(awards[0]);
    banner.Update(0.0f);
    EXPECT_EQ(banner.BannerText(), std::string(Language::GetString(0x27368894)) + " Award 0");
    banner.AddAward(awards[1]);
    banner.Update(0.0f);
    char expected[64];
    std::snprintf(expected, sizeof(expected), Language::GetString(0x20DE8E10), 2);
    EXPECT_EQ(banner.BannerText(), expected);
    EXPECT_NE(banner.BannerText().find('2'), std::string::npos);

    // A long name is cut to the banner's room.
    Award longName(5, 0, std::string(300, 'n'), "");
    AwardMessageSystem other;
    other.AddAward(&longName);
    other.Update(0.0f);
    EXPECT_EQ(other.BannerText().size(), 63u);
}

class AwardDeveloperKeysTest : public PushedPadsTest
{
protected:
    // One frame with the first remote holding these buttons, then the banner's update.
    void Frame(AwardMessageSystem& banner, uint32_t hold)
    {
        Push(0, Remote(hold));
        PushedPadsTest::Frame();
        banner.Update(1.0f / 60.0f);
    }

    static std::set<unsigned int> CompleteAwards(const AwardsDb& db)
    {
        std::set<unsigned int> complete;
        for (unsigned int i = 0; i < db.GetAwardCount(); ++i)
            if (db.GetAwardFromIndex(i)->IsComplete())
                complete.insert(i);
        return complete;
    }
};

// Start with Two wins the first award not yet complete, without a pop-up or a count; Start with One resets the
// database (these programs keep award progress through a reset; the unlocked count goes). Two or One without Start
// does nothing, and the NTSC release program has no such keys.
TEST_F(AwardDeveloperKeysTest, StartWithTwoWinsAnAwardAndStartWithOneResetsThem)
{
    struct Case
    {
        const Edition* edition;
        std::vector<uint32_t> holds; // frame by frame
        std::vector<unsigned int> complete;
        bool counted; // the unlocked count survives
    };
    const uint32_t start = host::kRemotePlus;
    const uint32_t two = host::kRemotePlus | host::kRemoteTwo;
    const uint32_t one = host::kRemotePlus | host::kRemoteOne;
    const Case cases[] = {
        {&kDebugEdition, {start, two}, {0}, true},
        {&kDebugEdition, {start, two, two, start, two}, {0, 1}, true},
        {&kEuropeEdition, {start, two, start, two}, {0, 1}, true},
        {&kDebugEdition, {start, two, start, one}, {0}, false},
        {&kDebugEdition, {0, host::kRemoteTwo, host::kRemoteOne}, {}, true},
        {&kNtscEdition, {start, two, start, one}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edition->programName + std::string(" case ") + std::to_string(&c - cases));
        ScopedEdition edition(*c.edition);
        awardtest::World world;
        world.save.RegisterProperties();
        AwardsDb& db = *static_cast<AwardsDb*>(world.save.GetProperty(SaveGameManager::kAwardsDb));
        db.CountUnlockedAwards(5);
        const unsigned int counted = db.GetNumUnlockedAwards();
        ASSERT_GT(counted, 0u);
        // Awards with nothing to do (song lists without a catalogue) are complete from the start.
        std::set<unsigned int> complete = CompleteAwards(db);
        EXPECT_EQ(complete.count(0) + complete.count(1), 0u);
        complete.insert(c.complete.begin(), c.complete.end());
        AwardMessageSystem banner;
        for (uint32_t hold : c.holds)
            Frame(banner, hold);
        EXPECT_EQ(CompleteAwards(db), complete);
        EXPECT_EQ(db.GetNumUnlockedAwards(), c.counted ? counted : 0u);
        EXPECT_EQ(banner.GetDisplayCount(), 0);
    }
}

} // namespace
