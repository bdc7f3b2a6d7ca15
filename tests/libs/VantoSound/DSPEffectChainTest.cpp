/*
 * Hangs effects on a sample player and checks that the sound still finds one whole path to the
 * master. Each change is looked at in up to three ways: the links between player and effects, the
 * FMOD units met on a walk from the channel's head, and the level of the tone at the output. A
 * chain may be attached before or after Play, but it is wired to a channel only once there is one.
 * Effects are detached, moved, stopped, left on an ended channel and kept longer than their
 * player.
 */
#include "SoundLibraryFixture.h"

#include "host/audio/EngineCalls.h"
#include "host/mic/MicTestWav.h"
#include "libs/VantoSound/VantoDSPEffects.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSample.h"

namespace
{
using namespace VantoSound;

// A replay with effects as the encore screens make it: two seconds of 600 Hz at 12 kHz, one stream, one player. The
// tone is quiet enough that doubled it stays under the output's limiter.
class DSPEffectChainTest : public SoundLibraryTest
{
protected:
    void SetUp() override
    {
        StartSound(nullptr);
        // 24000 samples at 12000 a second make the two seconds. The peak of 8000 is about 0.24 of
        // full scale, so doubled it is about 0.49.
        m_image = mictest::WavImage(1, 1, 12000, 16, mictest::Pcm16Payload(mictest::Tone(600.0, 12000, 24000, 8000.0)));
        m_stream = std::make_unique<VantoDataStream>(reinterpret_cast<const char*>(m_image.data()),
                                                     static_cast<unsigned>(m_image.size()));
        m_handle = m_stream->Cue(&m_player);
        FMOD::ChannelGroup* master = nullptr;
        VantoSoundSystem::Instance().GetSystem()->getMasterChannelGroup(&master);
        // The master's head unit is where every expected path in these tests ends.
        master->getDSPHead(&m_master);
    }
    void TearDown() override
    {
        // Uncued while the stream and the player still exist, and before the base class takes the
        // sound down.
        m_stream->UnCue(&m_player, m_player.GetHandle());
        SoundLibraryTest::TearDown();
    }
    // The level of the tone heard over the next tenth of a second.
    double Level() { return ToneBetween(m_output.Listen(0.1), 600.0, 0.0, 0.1); }
    // The channel head that feeds an effect's input.
    static FMOD::DSP* HeadOf(VantoDSPEffect& first)
    {
        // Stays null when nothing feeds the input, which some tests check before they walk on.
        FMOD::DSP* head = nullptr;
        first.GetInput()->getInput(0, &head, nullptr);
        return head;
    }
    // Units from a channel head to the master, each with every output leading to the same next unit.
    std::vector<FMOD::DSP*> PathFrom(FMOD::DSP* unit)
    {
        // The starting unit is not in the path. The walk ends at a unit without outputs, and the
        // limit of 16 ends it if the units were ever wired in a ring.
        std::vector<FMOD::DSP*> path;
        for (int outputs = 0; unit && unit->getNumOutputs(&outputs) == FMOD_OK && outputs > 0 && path.size() < 16;)
        {
            FMOD::DSP* next = nullptr;
            unit->getOutput(0, &next, nullptr);
            // Two wires to the same unit pass this check, so a doubled link does not show in the
            // path. WiresIntoMaster is there to count those.
            for (int i = 1; i < outputs; ++i)
            {
                FMOD::DSP* other = nullptr;
                unit->getOutput(i, &other, nullptr);
                EXPECT_EQ(next, other) << "a unit feeds one place";
            }
            path.push_back(next);
            unit = next;
        }
        return path;
    }
    // The master's inputs that come from unit.
    int WiresIntoMaster(FMOD::DSP* unit)
    {
        int inputs = 0, found = 0;
        m_master->getNumInputs(&inputs);
        for (int i = 0; i < inputs; ++i)
        {
            FMOD::DSP* from = nullptr;
            m_master->getInput(i, &from, nullptr);
            // Adds one for each wire, so a unit that is linked twice, and would be mixed in twice,
            // gives 2.
            found += from == unit;
        }
        return found;
    }

    std::vector<unsigned char> m_image;
    std::unique_ptr<VantoDataStream> m_stream;
    VantoSamplePlayer m_player;
    short m_handle = -1;
    FMOD::DSP* m_master = nullptr;
};

TEST_F(DSPEffectChainTest, OneEffectSitsBetweenTheChannelAndItsDestinationUntilUnlinked)
{
    m_player.Play(m_handle);
    double dry = Level();
    VantoDSPLowPass low;
    // The tone of 600 Hz lies at four times the cutoff, so most of it must be gone: less than a
    // tenth may be left.
    low.SetCutOff(150.0f);
    low.Attach(&m_player);
    EXPECT_EQ(&low, m_player.GetFirstEffect());
    EXPECT_EQ(&m_player, low.GetSource());
    FMOD::DSP* head = HeadOf(low);
    ASSERT_NE(nullptr, head);
    EXPECT_EQ((std::vector<FMOD::DSP*>{low.GetInput(), m_master}), PathFrom(head));
    EXPECT_LT(Level(), dry * 0.1);

    low.Disable();
    EXPECT_NEAR(dry, Level(), dry * 0.02) << "bypassed";
    low.Enable();

    m_player.DetachEffect();
    EXPECT_EQ(nullptr, m_player.GetFirstEffect());
    // Walks from the head saved before the detach, since the effect's input no longer leads back
    // to it.
    EXPECT_EQ(std::vector<FMOD::DSP*>{m_master}, PathFrom(head));
    EXPECT_EQ(0, WiresIntoMaster(low.GetOutput()));
    EXPECT_NEAR(dry, Level(), dry * 0.02);
}

TEST_F(DSPEffectChainTest, EffectsInsertedAndRemovedInSeriesKeepThePathWhole)
{
    m_player.Play(m_handle);
    double dry = Level();
    VantoDSPEqualise first, third; // flat at their starting gain
    VantoDSPMultiply twice;
    first.Attach(&m_player);
    FMOD::DSP* head = HeadOf(first);
    twice.Attach(&first);
    // A multiply puts two units in the path, its input and its output, where an equaliser has one.
    EXPECT_EQ((std::vector<FMOD::DSP*>{first.GetInput(), twice.GetInput(), twice.GetOutput(), m_master}),
              PathFrom(head))
        << "appended after the last, before the destination";
    EXPECT_NEAR(2.0 * dry, Level(), dry * 0.04) << "a multiply doubles its input";
    // Attaching to the player adds at the end of its chain, not at the front, so third comes after
    // twice.
    third.Attach(&m_player);
    EXPECT_EQ(&third, twice.GetNext());
    EXPECT_EQ(
        (std::vector<FMOD::DSP*>{first.GetInput(), twice.GetInput(), twice.GetOutput(), third.GetInput(), m_master}),
        PathFrom(head));

    // Taking out the middle effect must join its neighbours in both directions as well as their
    // units.
    twice.Detach();
    EXPECT_EQ(&third, first.GetNext());
    EXPECT_EQ(&first, third.GetPrevious());
    EXPECT_EQ((std::vector<FMOD::DSP*>{first.GetInput(), third.GetInput(), m_master}), PathFrom(head));
    EXPECT_NEAR(dry, Level(), dry * 0.02);

    first.Detach();
    // With the first effect gone, the next one takes over the player as its source.
    EXPECT_EQ(&third, m_player.GetFirstEffect());
    EXPECT_EQ(&m_player, third.GetSource());
    EXPECT_EQ((std::vector<FMOD::DSP*>{third.GetInput(), m_master}), PathFrom(head));
    EXPECT_NEAR(dry, Level(), dry * 0.02);
}

TEST_F(DSPEffectChainTest, AttachingALinkedEffectUnlinksItWithThoseAfterItFirst)
{
    m_player.Play(m_handle);
    VantoDSPEqualise first, second, third;
    // The chain is joined before it has a player; attaching its first effect then brings the other
    // two along.
    second.Attach(&first);
    third.Attach(&second);
    first.Attach(&m_player);
    FMOD::DSP* head = HeadOf(first);
    EXPECT_EQ((std::vector<FMOD::DSP*>{first.GetInput(), second.GetInput(), third.GetInput(), m_master}),
              PathFrom(head));
    // Moves second and third, still joined, to the end of the player's chain: here, right back.
    second.Attach(&m_player);
    EXPECT_EQ(&second, first.GetNext());
    EXPECT_EQ(&third, second.GetNext());
    EXPECT_EQ((std::vector<FMOD::DSP*>{first.GetInput(), second.GetInput(), third.GetInput(), m_master}),
              PathFrom(head));
    // The move must cut the old wire from third to the master before making the new one. Left in
    // place it would make 2 here, and the path above would look the same.
    EXPECT_EQ(1, WiresIntoMaster(third.GetOutput()));

    // Moving the first effect takes the whole chain off, so it goes back onto an empty player and
    // is first again. Its previous effect is null because the player counts as its source, not as
    // an effect.
    first.Attach(&m_player);
    EXPECT_EQ(&first, m_player.GetFirstEffect());
    EXPECT_EQ(nullptr, first.GetPrevious());
    EXPECT_EQ((std::vector<FMOD::DSP*>{first.GetInput(), second.GetInput(), third.GetInput(), m_master}),
              PathFrom(head));
}

TEST_F(DSPEffectChainTest, ChainAttachedBeforePlayIsSplicedByPlayAndForgottenWhenStopped)
{
    VantoDSPEcho echo;
    echo.Attach(&m_player);
    EXPECT_EQ(0, WiresIntoMaster(echo.GetOutput())) << "no channel yet";
    m_player.Play(m_handle);
    FMOD::DSP* head = HeadOf(echo);
    ASSERT_NE(nullptr, head);
    EXPECT_EQ((std::vector<FMOD::DSP*>{echo.GetInput(), m_master}), PathFrom(head));
    // An explicit stop cuts the wire to the master too, unlike a sound that ends by itself, as the
    // next test shows.
    m_player.Stop(m_handle, SoundStopImmediate);
    EXPECT_EQ(nullptr, m_player.GetFirstEffect());
    EXPECT_EQ(nullptr, echo.GetSource());
    EXPECT_EQ(0, WiresIntoMaster(echo.GetOutput()));
}

TEST_F(DSPEffectChainTest, ChainLeftOnAChannelThatEndedIsWiredToTheMasterOnceWhenReused)
{
    VantoDSPEqualise left, added;
    left.Attach(&m_player);
    m_player.Play(m_handle);
    // 150 frames of 1/60 second are 2.5 seconds, enough for the two seconds of tone. Each pass
    // listens first and then updates, since the end is noticed in the update.
    for (int frame = 0; frame < 150 && m_player.GetState(m_handle) != SoundStateStopped; ++frame)
    {
        m_output.Listen(1.0 / 60.0);
        Update();
    }
    ASSERT_EQ(SoundStateStopped, m_player.GetState(m_handle));
    EXPECT_EQ(nullptr, m_player.GetFirstEffect()) << "the player forgets it";
    EXPECT_EQ(nullptr, left.GetSource()) << "and it forgets the player";
    EXPECT_EQ(1, WiresIntoMaster(left.GetOutput())) << "but it keeps its links";

    m_player.Play(m_handle);
    double dry = Level();
    added.Attach(&m_player);
    // The effect still has its wire to the master from the ended channel. Attaching it again must
    // leave one wire, not add a second.
    left.Attach(&added);
    EXPECT_EQ(1, WiresIntoMaster(left.GetOutput()));
    EXPECT_EQ((std::vector<FMOD::DSP*>{added.GetInput(), left.GetInput(), m_master}), PathFrom(HeadOf(added)));
    EXPECT_NEAR(dry, Level(), dry * 0.02);
}

// An effect outliving its player must not reach back into it when it is destroyed.
TEST_F(DSPEffectChainTest, EffectOutlivingItsPlayerLetsGoOfIt)
{
    // Declared outside the block, so it is still there when the player and then the stream are
    // destroyed at the block's end.
    VantoDSPEcho echo;
    {
        VantoDataStream stream(reinterpret_cast<const char*>(m_image.data()), static_cast<unsigned>(m_image.size()));
        VantoSamplePlayer player;
        short handle = stream.Cue(&player);
        echo.Attach(&player);
        player.Play(handle);
        EXPECT_EQ(&player, echo.GetSource());
        stream.UnCue(&player, handle);
    }
    EXPECT_EQ(nullptr, echo.GetSource());
}
}
