#pragma once

#include "main/audio/AudioFilterSource.h"

namespace Audio
{

// A sliding window over the child's stream: always m_capacity samples, oldest first.
class AccumulatingSource : public AudioFilterSource
{
public:
    AccumulatingSource(AudioSource& child, unsigned long capacity);
    ~AccumulatingSource() override;

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

private:
    void ShuffleOldDown(unsigned long num);
    void CopyNewIn(unsigned long num);

    unsigned long m_capacity;
    float* m_buffer;
    unsigned long m_totalCopied;
};

} // namespace Audio
