#pragma once

namespace Audio
{

// A pull-model sample stream: Update produces this frame's samples, which
// stay readable until the next Update.
class AudioSource
{
public:
    virtual ~AudioSource() = default;
    virtual void Update(float dt) = 0;
    virtual unsigned long NumValues() const = 0;
    virtual const float* GetValues() const = 0;
};

} // namespace Audio
