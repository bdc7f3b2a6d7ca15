/*
 * Plays cues from a small sound bank and judges them both by the state they report and by the
 * sound measured at the output. The library is started on a bank, a resource loads it, an event is
 * made from the resource by name, and cueing that event gives the handle that later calls on the
 * cue need. A table of step words then drives single cues and the whole system through their
 * states. The last tests start on banks that are missing, cut short or of the wrong version, where
 * release editions run on without sound and the debug program stops.
 */
#include "SoundLibraryFixture.h"

#include "base/Edition.h"
#include "libs/VantoSound/VantoSoundAllocator.h"
#include "libs/VantoSound/VantoSoundCue.h"
#include "libs/VantoSound/VantoSoundEvent.h"
#include "support/host/TestEdition.h"
#include "support/host/TestSoundBank.h"

#include <sstream>

namespace
{
using namespace VantoSound;

class CueTest : public SoundLibraryTest
{
protected:
    // The library has to be started on the bank before the resource can load it. If the load
    // fails, the fatal check in SetUp keeps the test's body from running.
    void SetUp() override
    {
        m_bank = host::WriteBank(SmallSoundBank());
        StartSound(&m_bank);
        ASSERT_TRUE(m_resource.Load());
    }

    // An event of the bank with its cue, cued.
    struct Sound
    {
        // Declared before the cue so that it is destroyed after it.
        VantoSoundEvent event;
        VantoSoundCue cue;
        short handle = -1;
    };
    // Made on the heap because Cue is given the address of the cue inside, which must not move
    // when the Sound is returned. A name the bank does not hold leaves the handle at -1, so
    // callers check it before they play.
    std::unique_ptr<Sound> Cued(const char* name, const char* group = nullptr)
    {
        auto sound = std::make_unique<Sound>();
        sound->event.CreateSoundEvent(&m_resource, name, group);
        sound->handle = sound->event.Cue(&sound->cue);
        return sound;
    }

    std::vector<uint8_t> m_bank;
    SoundEventResource m_resource{"Trillo", -1};
};

// Runs words: play, pause, restart, stop, fade, uncue, update, listen (0.3 s of sound).
void RunSteps(VantoSoundCue& cue, short handle, const std::string& steps, SoundOutput& output)
{
    // Words are split at blanks, so empty steps run nothing and leave the cue as it was cued.
    // Besides the cue's own words there are suspend, resume and stopall, which act on the whole
    // system. An unknown word fails the test but returns only from here; the caller still checks
    // the state.
    std::istringstream words(steps);
    std::string word;
    while (words >> word)
    {
        if (word == "play")
            cue.Play(handle);
        else if (word == "pause")
            cue.Pause(handle);
        else if (word == "restart")
            cue.Restart(handle);
        else if (word == "stop")
            cue.Stop(handle, SoundStopImmediate);
        else if (word == "fade")
            cue.Stop(handle, SoundStopFade);
        else if (word == "uncue")
            cue.UnCue(handle);
        else if (word == "update")
            VantoSoundSystem::Instance().Update();
        else if (word == "listen")
            output.Listen(0.3);
        else if (word == "suspend")
            VantoSoundSystem::Instance().Pause();
        else if (word == "resume")
            VantoSoundSystem::Instance().Resume();
        else if (word == "stopall")
            VantoSoundSystem::Instance().Stop();
        else
            FAIL() << "unknown step " << word;
    }
}

// The steps to run on a newly cued event and the state they must end in.
struct Transition
{
    const char* event;
    const char* steps;
    SoundState state;
};

TEST_F(CueTest, TransitionsOfOneCue)
{
    // Hum goes on until it is stopped, while Blip ends within the 0.3 seconds of one listen. A cue
    // learns of that end only at the system's update: after "play listen" Blip still reports
    // playing, after "play listen update" it reports stopped. Stopping or pausing a cue that has
    // not played leaves it cued, and stopall leaves paused and suspended cues as they are.
    const Transition cases[] = {
        {"Blip", "", SoundStateCued},
        {"Blip", "pause", SoundStateCued},
        {"Blip", "restart", SoundStateCued},
        {"Blip", "stop", SoundStateCued},
        {"Hum", "play", SoundStatePlaying},
        {"Hum", "play restart", SoundStatePlaying},
        {"Hum", "play pause", SoundStatePaused},
        {"Hum", "play pause restart", SoundStatePlaying},
        {"Hum", "play pause stop", SoundStateStopped},
        {"Hum", "play stop stop", SoundStateStopped},
        {"Hum", "play fade", SoundStateStopped},
        {"Hum", "play stop play", SoundStatePlaying},
        {"Hum", "play play", SoundStatePlaying},
        {"Hum", "play listen update", SoundStatePlaying},
        {"Blip", "play listen", SoundStatePlaying},
        {"Blip", "play listen update", SoundStateStopped},
        {"Blip", "play pause listen update", SoundStatePaused},
        {"Hum", "play uncue", SoundStateUnCued},
        // The whole system's pause suspends only what plays, and its resume restarts only what it suspended.
        {"Hum", "play suspend", SoundStateSuspended},
        {"Hum", "play suspend resume", SoundStatePlaying},
        {"Hum", "play pause suspend resume", SoundStatePaused},
        {"Hum", "play suspend pause resume", SoundStatePlaying},
        {"Hum", "play pause stopall", SoundStatePaused},
        {"Hum", "play suspend stopall", SoundStateSuspended},
        {"Hum", "play stopall", SoundStateStopped},
    };
    for (const Transition& c : cases)
    {
        SCOPED_TRACE(std::string(c.event) + ": " + c.steps);
        auto sound = Cued(c.event);
        ASSERT_GE(sound->handle, 0);
        RunSteps(sound->cue, sound->handle, c.steps, m_output);
        EXPECT_EQ(c.state, sound->cue.GetState(sound->handle));
    }
}

// Hum sounds at 800 Hz and Blip at 500 Hz, so the level at each pitch tells which of the two is
// heard after the resume.
TEST_F(CueTest, SuspendedSoundsAreSilentAndOnlyThoseThatPlayedComeBack)
{
    auto humming = Cued("Hum");
    auto blip = Cued("Blip");
    humming->cue.Play(humming->handle);
    blip->cue.Play(blip->handle);
    blip->cue.Pause(blip->handle);
    VantoSoundSystem::Instance().Pause();
    EXPECT_LT(RmsBetween(m_output.Listen(0.2), 0.0, 0.2), 1e-6);
    VantoSoundSystem::Instance().Resume();
    std::vector<float> heard = m_output.Listen(0.2);
    EXPECT_GT(ToneBetween(heard, 800.0, 0.0, 0.2), 0.2);
    EXPECT_LT(ToneBetween(heard, 500.0, 0.0, 0.2), 0.01) << "paused on its own, it stays paused";
}

TEST_F(CueTest, VolumeIsKeptOnlyOnceThereIsAnEvent)
{
    auto sound = Cued("Hum");
    sound->cue.SetVolume(sound->handle, 0.5f);
    EXPECT_EQ(0.0f, sound->cue.GetVolume(sound->handle));
    sound->cue.Play(sound->handle);
    // The bank's sound has a level of 16000 / 32768, about 0.488, and the event's own volume of
    // 0.5 brings it to about 0.244. Had the volume set before Play been remembered, it would be
    // about 0.122, far outside the tolerance.
    EXPECT_NEAR(0.5 * 16000 / 32768.0, ToneBetween(m_output.Listen(0.2), 800.0, 0.0, 0.2), 0.01)
        << "the event's own volume, nothing remembered";
    sound->cue.SetVolume(sound->handle, 0.5f);
    EXPECT_EQ(0.5f, sound->cue.GetVolume(sound->handle));
    // Now the cue's 0.5 multiplies the event's 0.5, which gives a quarter of 0.488, about 0.122.
    EXPECT_NEAR(0.25 * 16000 / 32768.0, ToneBetween(m_output.Listen(0.2), 800.0, 0.0, 0.2), 0.01);
}

TEST_F(CueTest, SubGroupEventsAndMissingNames)
{
    auto deep = Cued("Deep", "Extra");
    ASSERT_GE(deep->handle, 0);
    deep->cue.Play(deep->handle);
    std::vector<float> heard = m_output.Listen(0.4);
    // Deep lasts 0.3 seconds. The window stays 0.01 inside both ends so that the edges of the
    // sound do not lower the measured level.
    EXPECT_NEAR(16000 / 32768.0, ToneBetween(heard, 650.0, 0.01, 0.29), 0.02);
    EXPECT_LT(RmsBetween(heard, 0.301, 0.4), 1e-4);
    // Captures only what is printed while the missing name is looked up.
    testing::internal::CaptureStdout();
    auto missing = Cued("Nowhere");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(-1, missing->handle);
    EXPECT_NE(std::string::npos, log.find("Event name Nowhere")) << log;
}

TEST_F(CueTest, HandlesComeBackWhenCuesAreUncuedOrDestroyed)
{
    auto first = Cued("Hum");
    short kept = first->handle;
    first->cue.Play(kept);
    // Destroying the Sound without a stop or an uncue must both silence the event and free its
    // handle.
    first.reset();
    EXPECT_LT(RmsBetween(m_output.Listen(0.1), 0.0, 0.1), 1e-6) << "a destroyed cue stops its event";
    auto second = Cued("Blip");
    EXPECT_EQ(kept, second->handle);
    second->cue.UnCue(second->handle);
    // The number in an uncued cue is stale: the table has it free again, and the next cue made
    // below is given the same one.
    EXPECT_EQ(kept, second->cue.GetHandle()) << "the cue keeps the number";
    auto third = Cued("Blip");
    EXPECT_EQ(kept, third->handle);
}

TEST_F(CueTest, AnyNameLoadsTheDefaultBank)
{
    SoundEventResource other("Another", 7);
    EXPECT_EQ(7, other.GetResourceHandle());
    EXPECT_TRUE(other.Load());
    EXPECT_EQ(ResourceStateLoaded, other.GetState());
}

// Starts no sound of its own, so each test can choose the bank and the edition first.
class BankFailureTest : public SoundLibraryTest
{
};

struct BankFailure
{
    const char* what;
    const Edition* edition;
    std::vector<uint8_t> bank;
    const char* printed; // null: prints nothing
};

TEST_F(BankFailureTest, ReleaseProgramsRunOnSilentlyWithoutTheBank)
{
    std::vector<uint8_t> cut = host::WriteBank(SmallSoundBank());
    // Half the bytes are left: the bank has a beginning, but its data ends too early.
    cut.resize(cut.size() / 2);
    // The last two cases use the same bank of a refused version; only the edition differs, and
    // with it whether a line is printed.
    const BankFailure cases[] = {
        {"missing", &kNtscEdition, {}, nullptr},
        {"cut short", &kNordicEdition, cut, nullptr},
        {"wrong version, NTSC", &kNtscEdition, host::WriteBank(SmallSoundBank(), 2), nullptr},
        {"wrong version, PAL", &kEuropeEdition, host::WriteBank(SmallSoundBank(), 2),
         "Sound bank Trillo.fev not compatible with FMOD 10200\n"},
    };
    for (const BankFailure& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedEdition release(*c.edition);
        StartSound(&c.bank);
        SoundEventResource resource("Trillo", -1);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(resource.Load());
        EXPECT_EQ(c.printed ? c.printed : "", testing::internal::GetCapturedStdout());
        EXPECT_EQ(ResourceStateUnloaded, resource.GetState());
        VantoSoundEvent event;
        event.CreateSoundEvent(&resource, "FE_Navigate", nullptr);
        VantoSoundCue cue;
        // An event made from a resource that did not load can still be cued without harm to the
        // program; it just gets no handle.
        EXPECT_EQ(-1, event.Cue(&cue));
        Update();
        // Called by hand so that the next case can start the library again. The test framework
        // calls it once more after the body, so it must bear being called when nothing is started.
        TearDown();
    }
}

TEST_F(BankFailureTest, DebugProgramStopsOnABadBank)
{
    std::vector<uint8_t> bank = host::WriteBank(SmallSoundBank(), 2);
    // The statement runs in a child process, so the sound is started in there and this process has
    // none to close. The expected text is looked for in what the child writes to its error output.
    EXPECT_DEATH(
        {
            StartSound(&bank);
            SoundEventResource resource("Trillo", -1);
            resource.Load();
        },
        "Assertion failed: false");
}
}
