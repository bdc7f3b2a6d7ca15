#pragma once

#include "main/audio/AudioSource.h"

#include <deque>
#include <vector>

// A chain leaf that hands out prepared blocks, one per Update, and then empty blocks. It can
// report back to a test how often it was updated and whether it has been deleted.
class ScriptedAudioSource : public Audio::AudioSource
{
public:
    struct Probe
    {
        int updates = 0;
        float lastDt = 0.0f;
        bool deleted = false;
    };

    explicit ScriptedAudioSource(Probe* probe = nullptr) : m_probe(probe) {}

    ~ScriptedAudioSource() override
    {
        if (m_probe)
        {
            m_probe->deleted = true;
        }
    }

    void Queue(const std::vector<float>& block) { m_pending.push_back(block); }

    void Update(float dt) override
    {
        if (m_probe)
        {
            ++m_probe->updates;
            m_probe->lastDt = dt;
        }
        m_current.clear();
        if (!m_pending.empty())
        {
            m_current = m_pending.front();
            m_pending.pop_front();
        }
    }

    unsigned long NumValues() const override { return m_current.size(); }
    const float* GetValues() const override { return m_current.data(); }

private:
    Probe* m_probe;
    std::deque<std::vector<float>> m_pending;
    std::vector<float> m_current;
};

// The block a source holds now.
inline std::vector<float> Values(const Audio::AudioSource& source)
{
    return std::vector<float>(source.GetValues(), source.GetValues() + source.NumValues());
}
