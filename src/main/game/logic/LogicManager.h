#pragma once

class Logic;

// A small queue of logic phases run one after another; the front one is updated once a frame.
// The manager owns the queued phases and deletes each as it leaves the queue.
class LogicManager
{
public:
    enum State
    {
        ACTIVE = 0,
        TRANSITIONING = 1,
        IDLE = 2,
        NUM_STATES = 3,
    };

    static constexpr int MAX_LOGICS = 32;

    LogicManager();
    ~LogicManager();
    LogicManager(const LogicManager&) = delete;
    LogicManager& operator=(const LogicManager&) = delete;

    // False (and the logic is not taken) when the queue is full.
    bool QueueLogic(Logic* logic);
    bool PopLogicFront();
    void Update(float seconds);
    // Deletes every queued logic without cleaning it up.
    void Clear();

    State GetState() const { return m_state; }
    Logic* GetActiveLogic() const;

private:
    bool PushLogicBack(Logic* logic);

    State m_state;
    Logic* m_logicQueue[MAX_LOGICS];
    unsigned char m_logicQueueSize;
};
