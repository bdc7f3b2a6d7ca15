/*
 * Mixes sound through a graph of units: rendering starts at an output unit and pulls each input in
 * turn, back to the channels, summing and applying effects on the way. A connection is owned by
 * the unit it feeds, and its source keeps a bare pointer to it, so both lists have to change
 * together. The System's mutex guards the graph: methods ending in Locked expect it to be held,
 * the public ones take it, and Render takes no lock.
 */
#include "host/audio/EngineDsp.h"

#include "host/audio/AudioVoice.h"
#include "host/audio/EngineEffects.h"
#include "host/audio/EngineSystem.h"

#include <algorithm>

namespace FMOD
{
namespace
{
// Every unit gets this many parameters, whatever its effect reads, so indexes 0 to 15 are valid
// for all types.
constexpr size_t kMaxParameters = 16;
}

// Speaker 0 is left and 1 is right. The level scales what this one connection carries, not the
// source's sound elsewhere.
FMOD_RESULT DSPConnection::setLevels(int speaker, float level)
{
    if (speaker < 0 || speaker > 1)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_output->m_system->m_mutex);
    m_levels[speaker] = level;
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::getLevels(int speaker, float* level)
{
    if (speaker < 0 || speaker > 1 || !level)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_output->m_system->m_mutex);
    *level = m_levels[speaker];
    return FMOD_OK;
}

// A unit with a channel starts active; another gives nothing until setActive(true). m_effect may
// be null, so its uses test it first.
DSP::DSP(System* system, int type, Channel* channel)
    : m_system(system), m_type(type), m_channel(channel), m_active(channel != nullptr),
      m_parameters(kMaxParameters, 0.0f), m_effect(MakeEffectProcessor(type, host::kAudioSampleRate))
{
    EffectDefaults(type, m_parameters.data(), m_parameters.size());
}

DSP::~DSP() = default;

// Each connection is its own heap object, so the pointer returned stays good as m_inputs grows,
// until the connection is cut. Adding the same input twice makes two connections, and its signal
// is summed twice.
DSPConnection* DSP::AddInputLocked(DSP* input)
{
    m_inputs.emplace_back(new DSPConnection(input, this));
    input->m_outputs.push_back(m_inputs.back().get());
    return m_inputs.back().get();
}

// Cuts every connection between the two units, in both directions, and does nothing if there is
// none.
void DSP::DisconnectLocked(DSP* other)
{
    // Inputs of this unit that come from other.
    for (auto it = m_inputs.begin(); it != m_inputs.end();)
    {
        if ((*it)->m_input == other)
        {
            auto& outs = other->m_outputs;
            // The bare pointer has to leave the source's list first, because the erase after it
            // destroys the connection.
            outs.erase(std::remove(outs.begin(), outs.end(), it->get()), outs.end());
            it = m_inputs.erase(it);
        }
        else
            ++it;
    }
    // Inputs of other that come from this unit.
    for (auto it = other->m_inputs.begin(); it != other->m_inputs.end();)
    {
        if ((*it)->m_input == this)
        {
            m_outputs.erase(std::remove(m_outputs.begin(), m_outputs.end(), it->get()), m_outputs.end());
            it = other->m_inputs.erase(it);
        }
        else
            ++it;
    }
}

void DSP::DisconnectAllLocked()
{
    // Takes the front afresh each time, since DisconnectLocked changes the list and would spoil an
    // iterator. Each pass removes at least that front connection, so the loop ends.
    while (!m_inputs.empty())
        DisconnectLocked(m_inputs.front()->m_input);
    while (!m_outputs.empty())
        DisconnectLocked(m_outputs.front()->m_output);
}

FMOD_RESULT DSP::addInput(DSP* input, DSPConnection** connection)
{
    // Both units must share a System because its one mutex guards both ends. Only a direct loop is
    // refused here; longer ones are left to Render.
    if (!input || input == this || input->m_system != m_system)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    DSPConnection* made = AddInputLocked(input);
    if (connection)
        *connection = made;
    return FMOD_OK;
}

FMOD_RESULT DSP::disconnectFrom(DSP* other)
{
    if (!other)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    DisconnectLocked(other);
    return FMOD_OK;
}

// Either output may be null. An index is just a place in the list and shifts when an earlier
// connection is cut, so walk backwards when disconnecting.
FMOD_RESULT DSP::getInput(int index, DSP** input, DSPConnection** connection)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (index < 0 || index >= static_cast<int>(m_inputs.size()))
        return FMOD_ERR_BAD_ARGUMENT;
    DSPConnection* found = m_inputs[static_cast<size_t>(index)].get();
    if (input)
        *input = found->m_input;
    if (connection)
        *connection = found;
    return FMOD_OK;
}

FMOD_RESULT DSP::getOutput(int index, DSP** output, DSPConnection** connection)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        return FMOD_ERR_BAD_ARGUMENT;
    DSPConnection* found = m_outputs[static_cast<size_t>(index)];
    if (output)
        *output = found->m_output;
    if (connection)
        *connection = found;
    return FMOD_OK;
}

FMOD_RESULT DSP::getNumInputs(int* count)
{
    if (!count)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *count = static_cast<int>(m_inputs.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::getNumOutputs(int* count)
{
    if (!count)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *count = static_cast<int>(m_outputs.size());
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    // A channel's head unit cannot be switched off: setActive(false) leaves it active and still
    // answers FMOD_OK.
    m_active = active || m_channel;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    if (!active)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *active = m_active;
    return FMOD_OK;
}

// Unlike an inactive unit, which gives silence, a bypassed one still sums its inputs and skips
// only its effect.
FMOD_RESULT DSP::setBypass(bool bypass)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    m_bypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    if (!bypass)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *bypass = m_bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    if (index < 0 || index >= static_cast<int>(kMaxParameters))
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    // Stored as given, without a check against the effect's range. Effects may hold it when they
    // read it, as Echo does with a delay below 10 ms.
    m_parameters[static_cast<size_t>(index)] = value;
    return FMOD_OK;
}

FMOD_RESULT DSP::getParameter(int index, float* value)
{
    if (index < 0 || index >= static_cast<int>(kMaxParameters) || !value)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *value = m_parameters[static_cast<size_t>(index)];
    return FMOD_OK;
}

FMOD_RESULT DSP::getLatency(float* seconds)
{
    if (!seconds)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    // Counts this unit alone, not those before it, and a bypassed effect adds no delay. 480 frames
    // give 0.01 seconds.
    const size_t frames = m_effect && !m_bypass ? m_effect->LatencyFrames() : 0;
    *seconds = static_cast<float>(frames) / static_cast<float>(host::kAudioSampleRate);
    return FMOD_OK;
}

FMOD_RESULT DSP::getType(int* type)
{
    if (!type)
        return FMOD_ERR_BAD_ARGUMENT;
    *type = m_type;
    return FMOD_OK;
}

// Takes the unit out of its chain and joins every source to every target: A to this to B becomes A
// to B, and two inputs with three outputs make six connections. The unit itself lives on and can
// be wired in again.
FMOD_RESULT DSP::remove()
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    std::vector<std::pair<DSP*, DSPConnection*>> feeds;
    for (auto& in : m_inputs)
        feeds.emplace_back(in->m_input, in.get());
    std::vector<DSP*> fed;
    for (DSPConnection* out : m_outputs)
        fed.push_back(out->m_output);
    for (DSP* target : fed)
        for (auto& [source, wire] : feeds)
        {
            DSPConnection* made = target->AddInputLocked(source);
            made->m_levels[0] = wire->m_levels[0];
            made->m_levels[1] = wire->m_levels[1];
        }
    // Has to come last, because the levels copied above are read from connections that this
    // destroys.
    DisconnectAllLocked();
    return FMOD_OK;
}

FMOD_RESULT DSP::release()
{
    std::unique_lock<std::mutex> lock(m_system->m_mutex);
    auto& units = m_system->m_units;
    auto it = std::find(units.begin(), units.end(), this);
    // Only a unit listed in the System is deleted here; another is refused with its connections
    // untouched.
    if (it == units.end())
        return FMOD_ERR_WRONG_STATE;
    units.erase(it);
    DisconnectAllLocked();
    lock.unlock();
    // No connection leads here any more, so the mix cannot reach the unit. The caller's pointer is
    // dead from now on.
    delete this;
    return FMOD_OK;
}

// Gives one block of interleaved stereo, or null for silence. stamp names the block: a unit that
// feeds two others renders once and hands both the same buffer, so its channel and effect do not
// move on twice. The stamp must therefore differ from block to block. The buffer belongs to the
// unit and is overwritten by a later block.
const float* DSP::Render(size_t frames, uint64_t stamp)
{
    // A cycle, a programming error, plays as silence instead of recursing for ever.
    if (m_rendering)
        return nullptr;
    if (m_stamp == stamp)
        return m_sounding ? m_buffer.data() : nullptr;
    m_stamp = stamp;
    m_sounding = false;
    if (!m_active)
        return nullptr;
    // Most channels are idle most of the time: their units give nothing and nothing is summed for them.
    auto sound = [&] {
        // Only the first signal of a block clears the buffer; a later call must keep what has been
        // summed so far.
        if (m_sounding)
            return;
        // The buffer only grows, so a shorter block uses just its front.
        if (m_buffer.size() < frames * 2)
            m_buffer.resize(frames * 2);
        std::fill(m_buffer.begin(), m_buffer.begin() + static_cast<long>(frames * 2), 0.0f);
        m_sounding = true;
    };
    // Stays set while the inputs are pulled, so that a path leading back here is noticed.
    m_rendering = true;
    if (m_channel && m_channel->Playing())
    {
        sound();
        m_channel->Render(m_buffer.data(), frames);
    }
    for (auto& in : m_inputs)
    {
        const float* signal = in->m_input->Render(frames, stamp);
        if (!signal)
            continue;
        sound();
        // The levels are applied while adding, not in the input's buffer, which other units may
        // read for the same block.
        const float left = in->m_levels[0], right = in->m_levels[1];
        for (size_t i = 0; i < frames; ++i)
        {
            m_buffer[i * 2] += signal[i * 2] * left;
            m_buffer[i * 2 + 1] += signal[i * 2 + 1] * right;
        }
    }
    // The mixer sums its inputs; bypassed units pass them on unchanged. An effect runs on silence too (its tail).
    if (m_effect && !m_bypass)
    {
        // Process works in place and needs a cleared buffer even if no input sounded. An active
        // unit with a running effect therefore does not give null for a new block.
        sound();
        m_effect->Process(m_buffer.data(), frames, m_parameters.data());
    }
    m_rendering = false;
    return m_sounding ? m_buffer.data() : nullptr;
}
}
