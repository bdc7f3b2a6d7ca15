#include "main/frontend/screens/wii/MemoryCardScreen.h"

#include "../FrontendFixture.h"
#include "host/clock/Clock.h"
#include "host/nand/Nand.h"
#include "host/pad/Kpad.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/Reset.h"
#include "main/awards/AwardsDb.h"
#include "main/data/ContentPack.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Screen = Frontend::MemoryCardScreen;

// What the player does at one box that wants an answer: the box's text (its string id, or 0 for a save-library
// message whose text is formatted) and the option taken, by its place in the order given.
struct Answer
{
    unsigned int textId;
    int option;
};

const unsigned int kCreateQuestion = 0xC52F3DB2;
const unsigned int kContinueWithoutSaving = 0x8E6020E5;
const unsigned int kCorrupt = 0x4E1E725C;
const unsigned int kSaveCompleted = 0x1E2E24E1;
const unsigned int kDeleteCompleted = 0x70AB7D46;
const Answer kLibraryOk{0, 0};
const Answer kEarlierSaveLoaded{static_cast<unsigned int>(Language::GetStringId("MEMCARD_Earlier_Save_Loaded")), 0};

// The save-data screen between a logo and the title, on a flash memory in a scratch folder, answered through the
// remote as a player would: A takes the highlighted option (the one given last), Down first moves to the other.
class MemoryCardScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        ResetTimerForTests();
        InitTimer();
        m_root = std::string(testhost::ScratchDir()) + "/memorycard-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_root);
        host::StartNand(std::make_unique<host::NandService>(m_root, 4096, 64));
        SaveGameManager::Create();
        MemCard::Init();
        InitResetMutex();
        Add(new RecordingScreen("OrmondLogo", m_log));
        Add(new RecordingScreen("TitleScreen", m_log));
        m_screen = Add(new Screen("MemoryCard"));
        m_fe->m_wiiHomeMenu->SetEnable(true);
    }

    void TearDown() override
    {
        vantoMC::Init(nullptr);
        FrontendFixture::TearDown();
        host::StopNand();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
        ResetTimerForTests();
    }

    SaveGameManager& Saves() { return *SaveGameManager::GetInstance(); }
    int& MicVolume()
    {
        return static_cast<SaveGamePropertyInt*>(Saves().GetProperty(SaveGameManager::kMicrophone1Volume))->m_value;
    }
    std::string ProfilePath() const { return m_root + "/Tril2Profile"; }
    std::string ProfileBytes(const char* name = "Tril2Profile") const
    {
        std::ifstream in(m_root + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A profile on the flash memory holding microphone volume `volume`; the memory goes back to the defaults.
    void SaveProfile(int volume)
    {
        MicVolume() = volume;
        SaveNow();
        Saves().RevertToDefaults();
        Saves().m_saving = false;
    }

    // The properties as they are, saved to the flash memory.
    void SaveNow()
    {
        Saves().m_saving = true;
        MemCard::Save(nullptr, nullptr);
        for (int i = 0; i < 600 && MemCard::IsOpActive(); ++i)
        {
            vantoMC::Update(1.0f / 60.0f);
            if (vantoMC::CurrentOp().state == vantoMC::kMC_SaveCompleted)
                vantoMC::MsgResultCallback(0);
        }
        ASSERT_FALSE(MemCard::IsOpActive());
    }

    HighScoreTable& Table()
    {
        return *static_cast<HighScoreTable*>(Saves().GetProperty(SaveGameManager::kPlayersHighScoreTable));
    }
    Award& AwardAt(unsigned int index)
    {
        return *static_cast<AwardsDb*>(Saves().GetProperty(SaveGameManager::kAwardsDb))->GetAwardFromIndex(index);
    }
    int BestSoloScore(unsigned int song)
    {
        int score = 0;
        Table().GetScore(HIGH_SCORE_MODE_SOLO, song, 0, score);
        return score;
    }

    // One frame as the program runs it: the save library, then the front end.
    void Step(uint32_t hold = 0)
    {
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        Push(0, Remote(hold));
        Frame();
        vantoMC::Update(1.0f / 60.0f);
        m_fe->Update();
    }

    bool AtTitle() const { return m_fe->m_fedata.m_CurrentScreen == "TitleScreen"; }
    bool Waiting() const { return m_screen->m_bActive && m_screen->m_nOptions > 0; }

    // Comes from the publisher's logo and plays the answers in order; true once the title is reached with every
    // answer given. The box texts on the way are kept in m_asked.
    bool Run(const std::vector<Answer>& answers)
    {
        m_fe->m_screens.GoToScreen("MemoryCard");
        size_t next = 0;
        for (int frame = 0; frame < 3000 && !AtTitle(); ++frame)
        {
            Step();
            if (!Waiting())
                continue;
            if (next == answers.size())
                return false;
            const Answer& answer = answers[next++];
            m_asked.push_back(m_screen->m_MsgText);
            if (answer.textId != 0)
            {
                EXPECT_EQ(std::string(m_screen->m_MsgText), Language::GetString(static_cast<int>(answer.textId)))
                    << "box " << next;
            }
            if (answer.option != m_screen->m_nOptions - 1)
            {
                Step(host::kRemoteDown);
                Step();
            }
            Step(host::kRemoteA);
            Step();
        }
        return AtTitle() && next == answers.size();
    }

    std::string m_root;
    Screen* m_screen = nullptr;
    std::vector<std::string> m_asked;
};
}

TEST_F(MemoryCardScreenTest, EveryStateOfTheFlashMemoryEndsAtTheTitle)
{
    enum Profile
    {
        kNone,
        kGood,
        kDamaged,
        kDamagedAfterAnother, // the save before it whole beside it
    };
    const struct
    {
        const char* name;
        Profile profile;
        std::function<void()> fault;
        std::vector<Answer> answers;
        bool saving;         // this run saves
        bool firstTime;      // the title starts the first-run set-up
        const char* outcome; // "made" a new profile, "kept" the one there, "restored" the one before, "none"
        int micVolume;       // as loaded, or the default
    } cases[] = {
        {"no save, yes makes one", kNone, nullptr, {{kCreateQuestion, 1}, kLibraryOk}, true, true, "made", 3},
        {"no save, no then go on",
         kNone,
         nullptr,
         {{kCreateQuestion, 0}, {kContinueWithoutSaving, 1}},
         false,
         false,
         "none",
         3},
        {"no save, no twice asks again",
         kNone,
         nullptr,
         {{kCreateQuestion, 0}, {kContinueWithoutSaving, 0}, {kCreateQuestion, 1}, kLibraryOk},
         true,
         true,
         "made",
         3},
        {"good save loads", kGood, nullptr, {}, true, false, "kept", 7},
        {"damaged save kept, run without saving",
         kDamaged,
         nullptr,
         {{kCorrupt, 0}, {kCorrupt, 1}, {kContinueWithoutSaving, 1}},
         false,
         false,
         "kept",
         3},
        {"damaged save after another: the one before comes back and the box says so",
         kDamagedAfterAnother,
         nullptr,
         {kEarlierSaveLoaded},
         true,
         false,
         "restored",
         6},
        {"damaged save deleted on the player's word, then made anew",
         kDamaged,
         nullptr,
         {{kCorrupt, 0}, {kCorrupt, 0}, {kDeleteCompleted, 0}, {kCreateQuestion, 1}, {kSaveCompleted, 0}},
         true,
         true,
         "made",
         3},
        {"no space: the library says so and the run goes on",
         kNone,
         [] { host::Nand().SetQuota(10, 64); },
         {{kCreateQuestion, 1}, kLibraryOk},
         false,
         true,
         "none",
         3},
        {"profile the host will not let us read: kept, asked, the run goes on without saving",
         kGood,
         [] { host::Nand().FailNextWithErrno(host::NandOp::kOpen, "Tril2Profile", EACCES); },
         {{kContinueWithoutSaving, 1}},
         false,
         false,
         "kept",
         3},
        {"profile read refused once: asked, tried again, loaded",
         kGood,
         [] { host::Nand().FailNextWithErrno(host::NandOp::kOpen, "Tril2Profile", EACCES); },
         {{kContinueWithoutSaving, 0}},
         true,
         false,
         "kept",
         7},
        {"locked store: asked, then the run goes on",
         kGood,
         [] { host::Nand().FailNext(host::NandOp::kChangeDir, "", NAND_RESULT_ACCESS, 1); },
         {{kContinueWithoutSaving, 1}},
         false,
         false,
         "kept",
         3},
    };
    // The release programs go on past a flash-memory result nobody expects; the debug program stops on it.
    ScopedEdition release(kEuropeEdition);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.profile == kDamagedAfterAnother)
            SaveProfile(6);
        if (c.profile != kNone)
            SaveProfile(7);
        const std::string earlier = ProfileBytes(MemCard::kEarlierImageName);
        if (c.profile == kDamaged || c.profile == kDamagedAfterAnother)
        {
            std::fstream file(ProfilePath(), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(100);
            file.put('\x55');
        }
        const std::string before = ProfileBytes();
        if (c.fault)
            c.fault();

        EXPECT_TRUE(Run(c.answers));
        EXPECT_EQ(Saves().m_saving, c.saving);
        EXPECT_EQ(m_fe->m_fedata.m_isFirstTimeInGame, c.firstTime);
        EXPECT_EQ(MicVolume(), c.micVolume);
        const std::string outcome = c.outcome;
        if (outcome == "kept")
            EXPECT_EQ(ProfileBytes(), before) << "the file there is never written without the player's yes";
        else if (outcome == "restored")
            EXPECT_EQ(ProfileBytes(), earlier);
        else
            EXPECT_EQ(std::filesystem::exists(ProfilePath()), outcome == "made");
        EXPECT_TRUE(m_fe->m_wiiHomeMenu->IsEnabled()) << "the HOME menu is back once the screen is left";
    }
}

TEST_F(MemoryCardScreenTest, HomeMenuStaysOffWhileTheScreenIsUp)
{
    m_fe->m_screens.GoToScreen("MemoryCard");
    Step();
    EXPECT_FALSE(m_fe->m_wiiHomeMenu->IsEnabled());
    for (int i = 0; i < 200 && !Waiting(); ++i)
        Step();
    ASSERT_TRUE(Waiting()) << "the create question";
    EXPECT_FALSE(m_fe->m_wiiHomeMenu->IsEnabled());
}

TEST_F(MemoryCardScreenTest, NoCardQuestionShowsTheBlocksNeeded)
{
    ScopedEdition release(kEuropeEdition);
    m_screen->m_SaveSize = 0;
    m_screen->SwitchState(Screen::kMCStartup_NoCard);
    EXPECT_NE(std::string(m_screen->m_MsgText).find(" 5 "), std::string::npos) << m_screen->m_MsgText;
}

// Two saves after songs, then the newest damaged: the start that finds it loads the save before, names the song that
// went with the last one, and keeps every score and award saved before it.
TEST_F(MemoryCardScreenTest, ADamagedProfileComesBackWithTheScoresAndAwardsOfEverySaveButTheLast)
{
    ScopedEdition release(kEuropeEdition);
    const struct
    {
        const char* what;
        std::string (*damage)(const std::string& file);
    } damages[] = {
        {"grown 4 KiB", [](const std::string& file) { return file + std::string(4096, '\x5A'); }},
        {"a bit flipped",
         [](const std::string& file) {
             return file.substr(0, 200000) + char(file[200000] ^ 0x10) + file.substr(200001);
         }},
    };
    for (const auto& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        TearDown();
        SetUp();
        m_asked.clear();
        // The front end's catalogue, which it lets go of when it shuts down.
        Frontend::g_contentPack = new Data::ContentPack();
        for (const char* id : {"11", "12", "13"})
        {
            auto* song = new Data::Song();
            song->m_id = id;
            song->m_name = std::string("Song ") + id;
            Frontend::g_contentPack->m_songs.push_back(song);
            Frontend::g_contentPack->m_leaderboardData.AddSongMapping(
                id, std::to_string(Frontend::g_contentPack->m_songs.size() - 1));
        }
        // The first save after the first song and award; the second after the second song and award.
        Table().SetScore(HIGH_SCORE_MODE_SOLO, 0, 0, 910000);
        AwardAt(0).Unlock();
        SaveNow();
        Table().SetScore(HIGH_SCORE_MODE_SOLO, 1, 0, 920000);
        AwardAt(1).Unlock();
        SaveNow();
        const std::string damaged = damage.damage(ProfileBytes());
        std::ofstream(ProfilePath(), std::ios::binary | std::ios::trunc) << damaged;
        Saves().RevertToDefaults();

        EXPECT_TRUE(Run({{0, 0}}));
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_NE(m_asked[0].find("Song 12"), std::string::npos) << m_asked[0];
        EXPECT_EQ(m_asked[0].find("Song 11"), std::string::npos) << m_asked[0];
        EXPECT_TRUE(Saves().m_saving);
        EXPECT_EQ(BestSoloScore(0), 910000);
        EXPECT_NE(BestSoloScore(1), 920000);
        EXPECT_TRUE(AwardAt(0).IsComplete());
        EXPECT_FALSE(AwardAt(1).IsComplete());
    }
}
