/*
 * Runs the event sound engine against a small sound bank held in memory and checks loading,
 * playback, instance stealing and the refusal of damaged banks. The fixture writes the bank image,
 * points the file callbacks at it and sets the media path before a test loads anything. A load
 * then pulls the bytes through those callbacks, and playback is judged by listening to the output
 * and measuring tone and level in time windows. Engine state is read after an update where a sound
 * may have ended in the meantime. The last test needs no engine and takes a bank through writing
 * and reading directly.
 */
#include "host/audio/EngineCalls.h"

#include "support/host/SoundOutput.h"
#include "support/host/TestSoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// The engine's file access over one bank image in memory; it counts seeks, which the engine must never need.
struct MemoryFiles
{
    std::string name;
    std::vector<uint8_t> image;
    // Next byte to hand out. Open gives out this same object as the handle each time, so there is
    // one read position, not one per open.
    size_t at = 0;
    int seeks = 0;
    int opens = 0;
};
// The callbacks are plain functions and cannot reach the fixture, so SetUp points this at its
// files before the engine can open one.
MemoryFiles* g_files = nullptr;

// Any name opens the one image; the name is only recorded for the tests to compare. Rewinding lets
// a second load in the same test start at byte 0. An empty image still opens, with size 0, which
// is how a missing bank is played out.
FMOD_RESULT Open(const char* name, int, unsigned* size, void** handle, void**)
{
    ++g_files->opens;
    g_files->name = name;
    g_files->at = 0;
    *size = static_cast<unsigned>(g_files->image.size());
    *handle = g_files;
    return FMOD_OK;
}
FMOD_RESULT Close(void*, void*) { return FMOD_OK; }
// A request past the end still copies what is left and reports that count along with the
// end-of-file result: 16 bytes asked of a 10-byte image give 10. A read that ends exactly on the
// last byte is FMOD_OK.
FMOD_RESULT Read(void*, void* buffer, unsigned bytes, unsigned* got, void*)
{
    size_t n = std::min<size_t>(bytes, g_files->image.size() - g_files->at);
    std::memcpy(buffer, g_files->image.data() + g_files->at, n);
    g_files->at += n;
    *got = static_cast<unsigned>(n);
    return n < bytes ? FMOD_ERR_END_OF_FILE : FMOD_OK;
}
// Leaves the read position alone, so the count is the only trace of a seek.
FMOD_RESULT Seek(void*, unsigned, void*)
{
    ++g_files->seeks;
    return FMOD_OK;
}

class EventSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_files = &m_files;
        m_files.image = host::WriteBank(SmallSoundBank());
        ASSERT_EQ(FMOD_OK, FMOD_EventSystem_Create(&m_events));
        FMOD_EventSystem_Init(m_events, 32, 0, nullptr);
        FMOD_EventSystem_GetSystemObject(m_events, &m_system);
        FMOD_System_SetFileSystem(m_system, Open, Close, Read, Seek, -1);
        FMOD_EventSystem_SetMediaPath(m_events, "sound/banks/");
    }
    void TearDown() override
    {
        FMOD_EventSystem_Release(m_events);
        g_files = nullptr;
    }

    // The event data must be loaded before the group is returned, or looking up an event in it
    // fails with FMOD_ERR_DATA_NOT_LOADED.
    FMOD_EVENTGROUP* LoadGroup()
    {
        FMOD_EVENTPROJECT* project = nullptr;
        EXPECT_EQ(FMOD_OK, FMOD_EventSystem_Load(m_events, "Trillo.fev", nullptr, &project));
        FMOD_EVENTGROUP* group = nullptr;
        FMOD_EventProject_GetGroupByIndex(project, 0, 1, &group);
        FMOD_EventGroup_LoadEventData(group, 0, 0);
        return group;
    }
    // For look-ups that must succeed; tests expecting a refusal call FMOD_EventGroup_GetEvent
    // themselves.
    FMOD_EVENT* Get(FMOD_EVENTGROUP* group, const char* name)
    {
        FMOD_EVENT* event = nullptr;
        EXPECT_EQ(FMOD_OK, FMOD_EventGroup_GetEvent(group, name, 2, &event));
        return event;
    }
    unsigned State(FMOD_EVENT* event)
    {
        // 99 is neither of the states the tests expect, 0 and 24, so a call that writes nothing
        // cannot pass for one of them.
        unsigned state = 99;
        FMOD_Event_GetState(event, &state);
        return state;
    }

    SoundOutput m_output;
    MemoryFiles m_files;
    FMOD_EVENTSYSTEM* m_events = nullptr;
    FMOD_SYSTEM* m_system = nullptr;
};

TEST_F(EventSystemTest, BankLoadsThroughTheFileSystemFrontToBack)
{
    FMOD_EVENTGROUP* group = LoadGroup();
    // The media path is put straight before the name given to the load, so it has to carry its own
    // closing slash.
    EXPECT_EQ("sound/banks/Trillo.fev", m_files.name);
    EXPECT_EQ(0, m_files.seeks);
    FMOD_EVENTCATEGORY* category = nullptr;
    EXPECT_EQ(FMOD_OK, FMOD_EventSystem_GetCategory(m_events, "Trillo", &category));
    FMOD_EVENTGROUP* extra = nullptr;
    ASSERT_EQ(FMOD_OK, FMOD_EventGroup_GetGroup(group, "Extra", 1, &extra));
    EXPECT_NE(nullptr, Get(extra, "Deep"));
    FMOD_EVENT* event = nullptr;
    EXPECT_EQ(FMOD_ERR_NAME_UNKNOWN, FMOD_EventGroup_GetEvent(group, "Deep", 2, &event)) << "not in the first group";
    EXPECT_EQ(nullptr, event);
    EXPECT_EQ(FMOD_ERR_NAME_UNKNOWN, FMOD_EventGroup_GetEvent(group, "Nothing", 2, &event));
    int current = 0, most = 0;
    FMOD_Memory_GetStats(&current, &most);
    // 6400 + 12000 + 26460 is 44860 samples, at two bytes each 89720 bytes: the sample data is
    // counted and nothing else.
    EXPECT_EQ(static_cast<int>((6400 + 12000 + 2 * 13230) * sizeof(int16_t)), current);
}

TEST_F(EventSystemTest, EventsNeedTheirDataLoaded)
{
    FMOD_EVENTPROJECT* project = nullptr;
    FMOD_EventSystem_Load(m_events, "Trillo.fev", nullptr, &project);
    FMOD_EVENTGROUP* group = nullptr;
    FMOD_EventProject_GetGroupByIndex(project, 0, 1, &group);
    FMOD_EVENT* event = nullptr;
    EXPECT_EQ(FMOD_ERR_DATA_NOT_LOADED, FMOD_EventGroup_GetEvent(group, "Blip", 2, &event));
}

TEST_F(EventSystemTest, StateFollowsAnEventThroughItsLife)
{
    FMOD_EVENT* blip = Get(LoadGroup(), "Blip");
    EXPECT_EQ(0u, State(blip));
    FMOD_Event_Start(blip);
    EXPECT_EQ(24u, State(blip));
    FMOD_Event_SetPaused(blip, 1);
    std::vector<float> heard = m_output.Listen(0.3);
    EXPECT_EQ(24u, State(blip)) << "paused, still sounding";
    EXPECT_LT(RmsBetween(heard, 0.0, 0.3), 1e-6);
    FMOD_Event_SetPaused(blip, 0);
    heard = m_output.Listen(0.3);
    // The blip is over within 0.3 s of sounding, so hearing it here shows that the 0.3 s spent
    // paused did not use it up.
    EXPECT_GT(ToneBetween(heard, 500.0, 0.01, 0.19), 0.4);
    FMOD_EventSystem_Update(m_events);
    EXPECT_EQ(0u, State(blip));
}

TEST_F(EventSystemTest, LoopPlaysUntilStoppedAndFadesOverTheBanksFadeTime)
{
    FMOD_EVENT* hum = Get(LoadGroup(), "Hum");
    FMOD_Event_Start(hum);
    std::vector<float> heard = m_output.Listen(2.0);
    FMOD_EventSystem_Update(m_events);
    EXPECT_EQ(24u, State(hum));
    // 0.5 * 16000 / 32768 is about 0.244. The window lies late in the two seconds to show that the
    // loop still holds its level.
    EXPECT_NEAR(0.5 * 16000 / 32768.0, ToneBetween(heard, 800.0, 1.5, 2.0), 0.01) << "at the event's volume";
    FMOD_Event_Stop(hum, 0);
    heard = m_output.Listen(0.5);
    // A straight ramp over 400 ms: a quarter of the way down, three quarters of the level are left.
    double start = RmsBetween(heard, 0.0, 0.01);
    EXPECT_NEAR(start * 0.75, RmsBetween(heard, 0.095, 0.105), start * 0.06);
    // Centred on 300 ms, where 1 - 300/400 leaves a quarter. Each 10 ms window holds eight whole
    // cycles of the 800 Hz tone, so its phase does not sway the level. The starting window already
    // averages 5 ms of fade, about 1% low, which the tolerance covers.
    EXPECT_NEAR(start * 0.25, RmsBetween(heard, 0.295, 0.305), start * 0.06);
    EXPECT_LT(RmsBetween(heard, 0.401, 0.5), 1e-6);
    FMOD_EventSystem_Update(m_events);
    EXPECT_EQ(0u, State(hum));
}

TEST_F(EventSystemTest, InstanceLimitStealsTheOldest)
{
    FMOD_EVENTGROUP* group = LoadGroup();
    FMOD_EVENT* first = Get(group, "Blip");
    FMOD_Event_Start(first);
    // Lets the first instance sound for 10 ms before the second starts, so their ages differ.
    m_output.Listen(0.01);
    FMOD_EVENT* second = Get(group, "Blip");
    EXPECT_NE(first, second) << "the first is busy";
    FMOD_Event_Start(second);
    FMOD_EVENT* third = Get(group, "Blip");
    EXPECT_EQ(first, third) << "two instances at most: the oldest is taken";
    // The first and third handles are the same event, so this is also the state of the newly taken
    // instance: idle until started.
    EXPECT_EQ(0u, State(first)) << "and stopped";
    EXPECT_EQ(24u, State(second));
}

struct Damage
{
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
    FMOD_RESULT result;
    // Part of the line the load must print, next to the bank's path.
    const char* logged;
};

TEST_F(EventSystemTest, DamagedBanksAreRefusedWithALineNamingTheFile)
{
    const Damage cases[] = {
        {"missing", [](std::vector<uint8_t>& b) { b.clear(); }, FMOD_ERR_END_OF_FILE, "is empty or missing"},
        {"cut in the header", [](std::vector<uint8_t>& b) { b.resize(10); }, FMOD_ERR_END_OF_FILE, "inside the header"},
        {"cut in the records", [](std::vector<uint8_t>& b) { b.resize(60); }, FMOD_ERR_END_OF_FILE, "records"},
        {"cut in the samples", [](std::vector<uint8_t>& b) { b.pop_back(); }, FMOD_ERR_END_OF_FILE, "sample data"},
        {"wrong version", [](std::vector<uint8_t>& b) { b[4] = 2; }, FMOD_ERR_BANK_VERSION, "has version 2"},
        {"not a bank", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, FMOD_ERR_BANK_DAMAGED, "not a sound bank"},
        {"trailing bytes", [](std::vector<uint8_t>& b) { b.push_back(0); }, FMOD_ERR_BANK_DAMAGED, "after its last"},
        {"huge count", [](std::vector<uint8_t>& b) { b[13] = 0x7f; }, FMOD_ERR_BANK_DAMAGED, "counts"},
        {"event naming a missing sample",
         [](std::vector<uint8_t>& b) {
             // Built anew instead of patched, so the image is well formed throughout and only the
             // event's reference is wrong.
             host::BankData bank = SmallSoundBank();
             bank.events[1].sample = 7;
             b = host::WriteBank(bank);
         },
         FMOD_ERR_BANK_DAMAGED, "has event Hum naming sample 7, which the bank does not hold"},
    };
    for (const Damage& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh image for each case keeps one kind of damage from adding to the next. The engine
        // stays the same, so a refused load must not disturb the following one.
        m_files.image = host::WriteBank(SmallSoundBank());
        c.spoil(m_files.image);
        FMOD_EVENTPROJECT* project = nullptr;
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.result, FMOD_EventSystem_Load(m_events, "Trillo.fev", nullptr, &project));
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(nullptr, project);
        EXPECT_NE(std::string::npos, log.find("sound/banks/Trillo.fev")) << log;
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
    }
}

TEST_F(EventSystemTest, ABankLargerThanThePoolIsRefused)
{
    std::vector<char> pool(1000);
    // The samples alone take 89720 bytes, far more than a pool of 1000.
    FMOD_Memory_Initialize(pool.data(), 1000, nullptr, nullptr, nullptr);
    FMOD_EVENTPROJECT* project = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(FMOD_ERR_POOL_FULL, FMOD_EventSystem_Load(m_events, "Trillo.fev", nullptr, &project));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("sound/banks/Trillo.fev"));
    FMOD_Memory_Initialize(pool.data(), 1 << 20, nullptr, nullptr, nullptr);
    EXPECT_EQ(FMOD_OK, FMOD_EventSystem_Load(m_events, "Trillo.fev", nullptr, &project));
}

TEST(SoundBank, AWrittenBankReadsBackWhole)
{
    host::BankData bank = SmallSoundBank();
    std::vector<uint8_t> image = host::WriteBank(bank);
    host::BankData read;
    std::string why;
    // Stops here on failure, as the checks below index into what was read.
    ASSERT_EQ(FMOD_OK, host::ReadBank(image.data(), image.size(), read, why)) << why;
    EXPECT_EQ(bank.samples[1].pcm, read.samples[1].pcm);
    EXPECT_EQ(24000u, read.samples[1].rate);
    EXPECT_EQ("Deep", read.events[2].name);
    EXPECT_EQ(0, read.groups[1].parent);
    EXPECT_TRUE(read.events[1].loop);
    EXPECT_EQ(400u, read.events[1].fadeOutMs);
}
}
