/*
 * Runs queued phases in order, with slot 0 as the current one. Update moves a small state machine:
 * a waiting phase is initialised, then updated on each call, and once it reports itself finished
 * it is cleaned up, deleted and replaced by the next. Unused slots are kept null, which is how
 * Update recognises that there is nothing to run.
 */
#include "main/game/logic/LogicManager.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/game/logic/Logic.h"

LogicManager::LogicManager() : m_state(IDLE), m_logicQueue{}, m_logicQueueSize(0) {}

LogicManager::~LogicManager() { Clear(); }

bool LogicManager::QueueLogic(Logic* logic) { return PushLogicBack(logic); }

bool LogicManager::PushLogicBack(Logic* logic)
{
    // The last slot always stays empty.
    if (m_logicQueueSize >= MAX_LOGICS - 1)
    {
        vantoPrintf(
            "Trying to add more Logics than is allowed! Consider\t\t\t\t    increasing MAX_LOGICS (Currently %d).\n",
            MAX_LOGICS);
        return false;
    }
    m_logicQueue[m_logicQueueSize++] = logic;
    return true;
}

bool LogicManager::PopLogicFront()
{
    if (m_logicQueueSize == 0)
    {
        vantoPrintf("Trying to pop from an empty queue!\n");
        return false;
    }
    delete m_logicQueue[0];
    for (int i = 1; i < MAX_LOGICS; ++i)
        m_logicQueue[i - 1] = m_logicQueue[i];
    m_logicQueue[MAX_LOGICS - 1] = nullptr;
    --m_logicQueueSize;
    return true;
}

void LogicManager::Update(float seconds)
{
    // Falls through to the next test, so a phase queued while idle gets Init and its first Update
    // in the same call.
    if (m_state == IDLE && m_logicQueueSize > 0)
        m_state = TRANSITIONING;
    if (m_state == TRANSITIONING)
    {
        VANTO_ASSERT(m_logicQueueSize > 0);
        m_logicQueue[0]->Init();
        m_state = ACTIVE;
    }
    Logic* front = m_logicQueue[0];
    if (!front)
        return;
    VANTO_ASSERT(m_state == ACTIVE);
    front->Update(seconds);
    if (!front->m_isReadyToQuit)
        return;
    front->Cleanup();
    PopLogicFront();
    // A follower waits in TRANSITIONING, so its Init runs in the next Update call.
    m_state = m_logicQueueSize > 0 ? TRANSITIONING : IDLE;
}

void LogicManager::Clear()
{
    vantoPrintf("Clearing logics..\n");
    while (m_logicQueueSize > 0)
    {
        PopLogicFront();
        vantoPrintf("Logic popped.  Queue size now %d\n", m_logicQueueSize);
    }
    m_state = IDLE;
}

Logic* LogicManager::GetActiveLogic() const { return m_state == ACTIVE ? m_logicQueue[0] : nullptr; }
