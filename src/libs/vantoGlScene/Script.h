#pragma once

#include "libs/vantoGlScene/Command.h"

namespace glScene
{
// Runs its commands like a timeline: everything up to and including the first blocking command starts at once,
// the rest only once that one has completed. The world owns the commands; the script only lists them.
class Script : public Command
{
public:
    void Start() override;
    void Update(float dt) override;
    // Brings every command to its end state at once, starting and finishing what had not started yet.
    void Finish() override;
    // True while some command has not been started.
    bool IsBlocking() const override { return m_head != m_commands.end(); }
    bool IsCompleted() const override;

    void AdvanceHead();
    void UpdateActive(float dt);
    void FinishCompleted();

    CommandList m_commands;
    CommandList::iterator m_head = m_commands.end();
};

// Whether the command at the head may start: only the command just before it is consulted.
bool MayProceed(const CommandList& commands, CommandList::const_iterator head);
} // namespace glScene
