#pragma once

#include "main/audio/AudioSource.h"

namespace Audio
{

// Base of every filter stage. A filter owns the source below it, so deleting the outermost
// filter frees the whole chain, leaf included.
class AudioFilterSource : public AudioSource
{
public:
    explicit AudioFilterSource(AudioSource& child);
    ~AudioFilterSource() override;

    AudioFilterSource(const AudioFilterSource&) = delete;
    AudioFilterSource& operator=(const AudioFilterSource&) = delete;

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

protected:
    AudioSource& m_child;
};

} // namespace Audio
