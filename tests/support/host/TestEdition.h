#pragma once

#include "base/Edition.h"

// Runs the enclosed code as the given program would (tests start as the debug program).
class ScopedEdition
{
public:
    explicit ScopedEdition(const Edition& edition);
    ~ScopedEdition();
    ScopedEdition(const ScopedEdition&) = delete;
    ScopedEdition& operator=(const ScopedEdition&) = delete;

private:
    const Edition* m_previous;
};
