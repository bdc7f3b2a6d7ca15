#include "libs/vantoGlScene/Script.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

#include <iterator>

namespace glScene
{
bool MayProceed(const CommandList& commands, CommandList::const_iterator head)
{
    if (head == commands.end())
        return false;
    if (head == commands.begin())
        return true;
    const Command* before = *std::prev(head);
    return !(before->IsBlocking() && !before->IsCompleted());
}

void Script::AdvanceHead()
{
    while (MayProceed(m_commands, m_head))
    {
        // A damaged scene can list a script inside another and also start it on its own: the one already running
        // goes on as it is instead of starting twice.
        Command* c = *m_head;
        if (c->IsRunning())
            vantoPrintf("glScene: script '%s' reaches '%s', which is already running\n", m_name.c_str(),
                        c->m_name.c_str());
        else
            c->Start();
        ++m_head;
    }
}

void Script::Start()
{
    Command::Start();
    m_head = m_commands.begin();
    AdvanceHead();
}

void Script::Update(float dt)
{
    if (IsCompleted())
        return;
    AdvanceHead();
    UpdateActive(dt);
    FinishCompleted();
}

void Script::UpdateActive(float dt)
{
    for (auto it = m_commands.begin(); it != m_head; ++it)
    {
        if ((*it)->IsRunning())
            (*it)->Update(dt);
    }
}

void Script::FinishCompleted()
{
    for (auto it = m_commands.begin(); it != m_head; ++it)
    {
        Command* c = *it;
        if (c->IsRunning() && c->IsCompleted())
        {
            c->Finish();
            VANTO_ASSERT(!c->IsRunning());
        }
    }
}

void Script::Finish()
{
    // Also when the script completed normally: then everything after the first blocking command is started and
    // finished once more, so relative moves after a sleep apply twice. Screens are laid out with that.
    bool blocked = false;
    for (Command* c : m_commands)
    {
        const bool blocking = c->IsBlocking();
        if (c->IsRunning())
        {
            c->Finish();
        }
        else if (blocked)
        {
            c->Start();
            c->Finish();
        }
        if (blocking)
            blocked = true;
    }
    for (const Command* c : m_commands)
    {
        VANTO_ASSERT(!c->IsRunning());
        (void)c;
    }
    if (IsRunning())
        Command::Finish();
}

bool Script::IsCompleted() const
{
    for (const Command* c : m_commands)
    {
        if (c->IsRunning())
            return false;
    }
    return m_head == m_commands.end();
}
} // namespace glScene
