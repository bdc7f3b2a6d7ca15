#pragma once

#include "main/audio/AudioFilterSource.h"

namespace Audio
{

// Diagnostic pass-through that logs the level of every block it sees.
class ReportSource : public AudioFilterSource
{
public:
    explicit ReportSource(AudioSource& child);

    void Update(float dt) override;
};

} // namespace Audio
