#pragma once

#include "host/audio/EngineTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace FMOD
{
class EffectProcessor;

// One wire of the DSP graph: the signal of its input unit flows into its output unit, scaled per speaker.
class DSPConnection
{
public:
    // speaker 0 is the left, 1 the right output.
    FMOD_RESULT setLevels(int speaker, float level);
    FMOD_RESULT getLevels(int speaker, float* level);

    DSP* Input() const { return m_input; }
    DSP* Output() const { return m_output; }

private:
    friend class DSP;
    DSPConnection(DSP* input, DSP* output) : m_input(input), m_output(output) {}

    DSP* m_input;
    DSP* m_output;
    float m_levels[2] = {1.0f, 1.0f};
};

// A unit of the pull-model graph. Each block the master unit asks its inputs for their output, recursively; a
// unit reached twice in one block is worked once and its output summed twice. Units made by createDSPByType start
// inactive (silent) until setActive. An effect unit works on the sum of its inputs unless bypassed.
class DSP
{
public:
    FMOD_RESULT addInput(DSP* input, DSPConnection** connection);
    // Removes every connection between this unit and other, in either direction.
    FMOD_RESULT disconnectFrom(DSP* other);
    FMOD_RESULT getInput(int index, DSP** input, DSPConnection** connection);
    FMOD_RESULT getOutput(int index, DSP** output, DSPConnection** connection);
    FMOD_RESULT getNumInputs(int* count);
    FMOD_RESULT getNumOutputs(int* count);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT setBypass(bool bypass);
    FMOD_RESULT getBypass(bool* bypass);
    FMOD_RESULT setParameter(int index, float value);
    FMOD_RESULT getParameter(int index, float* value);
    FMOD_RESULT getType(int* type);
    // How late the unit's output runs behind its input, in seconds: 0 for all but units that hold sound back.
    FMOD_RESULT getLatency(float* seconds);
    // Takes the unit out of the graph; what fed it feeds what it fed.
    FMOD_RESULT remove();
    // Takes the unit out and frees it. Channel heads and the master unit belong to the engine.
    FMOD_RESULT release();

private:
    friend class System;
    friend class Channel;
    friend class ChannelGroup;
    friend class DSPConnection;
    DSP(System* system, int type, Channel* channel);
    ~DSP();

    // Graph edits with the system's lock held.
    DSPConnection* AddInputLocked(DSP* input);
    void DisconnectLocked(DSP* other);
    void DisconnectAllLocked();
    // The unit's output for this block: stereo interleaved, frames long; null for silence.
    const float* Render(size_t frames, uint64_t stamp);

    System* m_system;
    int m_type;
    Channel* m_channel; // set on a channel's head unit
    std::vector<std::unique_ptr<DSPConnection>> m_inputs;
    std::vector<DSPConnection*> m_outputs;
    bool m_active;
    bool m_bypass = false;
    std::vector<float> m_parameters;
    std::unique_ptr<EffectProcessor> m_effect; // none on mixers and heads
    std::vector<float> m_buffer;
    bool m_sounding = false; // m_buffer holds this block's output
    uint64_t m_stamp = 0;
    bool m_rendering = false;
};
}
