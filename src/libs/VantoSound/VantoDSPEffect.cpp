/*
 * Keeps two structures in step: the linked list of effects and the engine's network of DSP units.
 * A playing chain sits between the channel's head unit and the unit that head used to feed, so
 * sound runs head, first effect, later effects, old destination. The Attach methods change the
 * list and then splice the units; UnLinkChain and Detach undo both, the first for an effect with
 * all its followers, the second for one effect alone. A chain may also be linked to a player
 * without a channel, in which case the splice waits until the player starts one.
 */
#include "libs/VantoSound/VantoDSPEffect.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineDsp.h"
#include "host/audio/EngineSystem.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundErrors.h"
#include "libs/VantoSound/VantoSoundSystem.h"

namespace VantoSound
{
namespace
{
// Callers pass the pointer the engine filled in, which stays null if no connection was made; that
// case is skipped.
void FullLevels(FMOD::DSPConnection* connection)
{
    if (!connection)
        return;
    connection->setLevels(0, 1.0f);
    connection->setLevels(1, 1.0f);
}
}

VantoDSPEffect::VantoDSPEffect(int type) : m_DSPFilter(CreateUnit(type)) {}

// Detaching comes before the release, so that neither neighbouring effects nor the network still
// refer to the unit when it goes.
VantoDSPEffect::~VantoDSPEffect()
{
    Detach();
    if (m_DSPFilter)
        m_DSPFilter->release();
}

// Static, so constructors can call it before the object is complete. The result is null if the
// engine creates nothing, which is why the destructor and Detach test the unit.
FMOD::DSP* VantoDSPEffect::CreateUnit(int type)
{
    FMOD::DSP* unit = nullptr;
    VANTO_SOUND_CHECK(VantoSoundSystem::Instance().GetSystem()->createDSPByType(type, &unit));
    return unit;
}

FMOD_RESULT VantoDSPEffect::Enable() { return m_DSPFilter->setBypass(false); }

FMOD_RESULT VantoDSPEffect::Disable() { return m_DSPFilter->setBypass(true); }

void VantoDSPEffect::SetInput(FMOD::DSP* unit)
{
    FMOD::DSPConnection* connection = nullptr;
    VANTO_SOUND_CHECK(GetInput()->addInput(unit, &connection));
    FullLevels(connection);
}

void VantoDSPEffect::SetParameter(int index, float value)
{
    VANTO_SOUND_CHECK(m_DSPFilter->setParameter(index, value));
}

float VantoDSPEffect::GetLatency()
{
    float seconds = 0.0f;
    VANTO_SOUND_CHECK(m_DSPFilter->getLatency(&seconds));
    return seconds;
}

VantoDSPEffect* VantoDSPEffect::GetLast()
{
    VantoDSPEffect* last = this;
    while (last->m_next)
        last = last->m_next;
    return last;
}

// An effect already in use is first cut loose together with its followers. It then becomes the
// player's first effect if there was none, or goes to the end otherwise: with A and B on the
// player, attaching C gives A, B, C.
void VantoDSPEffect::Attach(VantoSamplePlayer* player)
{
    VantoDSPEffect* first = player->m_FirstEffect;
    if (m_previous || m_splicedToChannel)
        UnLinkChain();
    // The player's own first effect attached again goes back in first place, not after itself.
    if (!first || first == this)
    {
        player->m_FirstEffect = this;
        LinkToSource(player);
    }
    else
        Attach(first);
    VANTO_ASSERT_MSG(m_previous != m_next || !m_previous, "m_previous != m_next");
}

void VantoDSPEffect::Attach(VantoDSPEffect* chain)
{
    // A chain its player forgot when the channel ended still hangs between that channel's head and the master;
    // appended as it is, its end would be wired to the master a second time.
    if (m_splicedToChannel)
        UnLinkChain();
    VantoDSPEffect* last = chain->GetLast();
    VANTO_ASSERT_MSG(m_previous == nullptr, "m_previous == NULL");
    VANTO_ASSERT_MSG(last->m_next == nullptr, "pLast->m_next == NULL");
    last->m_next = this;
    m_previous = last;
    LinkToPrevious();
    VANTO_ASSERT_MSG(m_previous != m_next, "m_previous != m_next");
}

// With head feeding master, the result is head, this effect, its followers, master. The last
// follower takes over the old destination, so effects already joined to this one go in as one
// piece. If from feeds nothing yet, as in a chain without a channel, the two are simply joined.
void VantoDSPEffect::SpliceAfter(FMOD::DSP* from)
{
    int outputs = 0;
    VANTO_SOUND_CHECK(from->getNumOutputs(&outputs));
    if (outputs > 0)
    {
        FMOD::DSP* destination = nullptr;
        FMOD::DSPConnection* connection = nullptr;
        VANTO_SOUND_CHECK(from->getOutput(0, &destination, &connection));
        FullLevels(connection);
        VANTO_SOUND_CHECK(from->disconnectFrom(destination));
        FMOD::DSPConnection* made = nullptr;
        VANTO_SOUND_CHECK(destination->addInput(GetLast()->GetOutput(), &made));
        FullLevels(made);
    }
    SetInput(from);
}

void VantoDSPEffect::LinkToSource(VantoSamplePlayer* player)
{
    m_source = player;
    m_splicedToChannel = true;
    // Without a channel only the links above are recorded; the player's Play calls this again once
    // it has a channel to splice into.
    FMOD::Channel* channel = player->m_pChannel;
    if (!channel)
        return;
    FMOD::DSP* head = nullptr;
    channel->getDSPHead(&head);
    if (head)
        SpliceAfter(head);
    VANTO_SOUND_CHECK(m_DSPFilter->setActive(true));
}

void VantoDSPEffect::LinkToPrevious()
{
    if (!m_previous)
        return;
    if (FMOD::DSP* previousOut = m_previous->GetOutput())
        SpliceAfter(previousOut);
    VANTO_SOUND_CHECK(m_DSPFilter->setActive(true));
}

// Turns head, input ... output, out into head, out. Both neighbours are looked up before anything
// is cut, because they cannot be found from these units afterwards. Connections between input and
// output are left alone, so the removed piece can be spliced in again.
void VantoDSPEffect::Bridge(FMOD::DSP* input, FMOD::DSP* output)
{
    int inputs = 0, outputs = 0;
    VANTO_SOUND_CHECK(input->getNumInputs(&inputs));
    VANTO_SOUND_CHECK(output->getNumOutputs(&outputs));
    FMOD::DSP* head = nullptr;
    FMOD::DSP* out = nullptr;
    if (inputs > 0)
        VANTO_SOUND_CHECK(input->getInput(0, &head, nullptr));
    if (outputs > 0)
        VANTO_SOUND_CHECK(output->getOutput(0, &out, nullptr));
    if (head)
        VANTO_SOUND_CHECK(input->disconnectFrom(head));
    if (out)
        VANTO_SOUND_CHECK(out->disconnectFrom(output));
    // With a neighbour on one side only there is nothing to join, and the cut alone is enough.
    if (head && out)
    {
        FMOD::DSPConnection* made = nullptr;
        VANTO_SOUND_CHECK(out->addInput(head, &made));
        FullLevels(made);
    }
}

// Called on B in A, B, C, this leaves A feeding what C fed, while B and C stay joined. The
// player's m_FirstEffect is not touched here; the caller has to clear or replace it.
void VantoDSPEffect::UnLinkChain()
{
    Bridge(GetInput(), GetLast()->GetOutput());
    m_source = nullptr;
    m_splicedToChannel = false;
    if (m_previous)
        m_previous->m_next = nullptr;
    m_previous = nullptr;
}

void VantoDSPEffect::RemoveFromNetwork() { VANTO_SOUND_CHECK(m_DSPFilter->remove()); }

void VantoDSPEffect::Detach()
{
    // The follower inherits the place in the chain, including the player and the splice mark, so
    // that it can serve as the head when the first effect leaves.
    if (m_next)
    {
        m_next->m_previous = m_previous;
        m_next->m_source = m_source;
        m_next->m_splicedToChannel = m_splicedToChannel;
    }
    if (m_previous)
        m_previous->m_next = m_next;
    // Only the head is known to the player. With no follower this sets the player's chain to
    // empty.
    if (m_source && m_source->m_FirstEffect == this)
        m_source->m_FirstEffect = m_next;
    VANTO_ASSERT_MSG(m_previous != m_next || !m_previous, "m_previous != m_next");
    m_previous = nullptr;
    m_next = nullptr;
    m_source = nullptr;
    m_splicedToChannel = false;
    // The unit itself is kept, so a detached effect can be attached again with its parameters
    // intact.
    if (m_DSPFilter)
        RemoveFromNetwork();
}
}
