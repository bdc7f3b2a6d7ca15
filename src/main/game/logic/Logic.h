#pragma once

// One phase run by the LogicManager: initialised when it reaches the front of the queue, updated
// once a frame, cleaned up and deleted once it says it is finished.
class Logic
{
public:
    virtual ~Logic() = default;
    virtual void Init() = 0;
    virtual void Update(float seconds) = 0;
    virtual void Cleanup() = 0;

    bool m_isReadyToQuit = false;
};
