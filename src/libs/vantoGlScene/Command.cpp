/*
 * Runs the timed actions of a scene and applies them to nodes. DurationCommand keeps the timer;
 * Step turns its movement into an eased share, and Fade, VectorCommand and RotateCommand multiply
 * their total change by that share and add it to the node. Fade and VectorCommand also record what
 * they have handed out, so that Finish can apply the remainder. Instant commands do their work in
 * Start alone, and Sleep counts its own timer down.
 */
#include "libs/vantoGlScene/Command.h"

#include "base/vantoAssert.h"
#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/TimeCurve.h"

namespace glScene
{
namespace
{
vantoMath::vector3 Scaled(const vantoMath::vector3& v, float s)
{
    return vantoMath::vector3(v.GetX() * s, v.GetY() * s, v.GetZ() * s);
}

vantoMath::vector3 Sum(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    return vantoMath::vector3(a.GetX() + b.GetX(), a.GetY() + b.GetY(), a.GetZ() + b.GetZ());
}

vantoMath::vector3 Difference(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    return vantoMath::vector3(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
} // namespace

// A running command must be finished before it is destroyed.
Command::~Command() { VANTO_ASSERT(!IsRunning()); }

void Command::Start()
{
    VANTO_ASSERT(!IsRunning());
    m_flags |= kRunning;
}

void Command::Finish()
{
    VANTO_ASSERT(IsRunning());
    m_flags &= ~kRunning;
}

Command* CmdListFindByName(const CommandList& list, const std::string& name)
{
    for (Command* c : list)
    {
        if (c != nullptr && c->m_name == name)
            return c;
    }
    return nullptr;
}

void DurationCommand::Start()
{
    Command::Start();
    VANTO_ASSERT(m_duration >= 0);
    m_timer = 0.0f;
}

void DurationCommand::Update(float dt)
{
    Command::Update(dt);
    UpdateTimer(dt);
}

void DurationCommand::Finish()
{
    Command::Finish();
    m_timer = m_duration;
}

void DurationCommand::UpdateTimer(float dt)
{
    m_timer += m_movingForwards ? dt : -dt;
    switch (m_loopType)
    {
    case LOOP_TYPE_NONE:
        if (m_timer < 0.0f)
            m_timer = 0.0f;
        if (m_timer > m_duration)
            m_timer = m_duration;
        break;
    case LOOP_TYPE_REPEAT:
        // The wrap makes Eased fall back, so Step answers a negative share and the change is
        // undone: at 0.9 of 1 second, a dt of 0.2 resets the timer to 0 and gives -0.9 when
        // linear.
        if (IsCompleted())
            m_timer = 0.0f;
        break;
    case LOOP_TYPE_RUBBER_BAND:
        if (m_timer >= m_duration)
        {
            // The overshooting step is turned round: 0.9 + 0.2 = 1.1 in a 1-second command becomes
            // 1.1 - 0.4 = 0.7, as if it had run back from 0.9.
            m_movingForwards = false;
            m_timer -= 2.0f * dt;
        }
        else if (m_timer < 0.0f)
        {
            m_movingForwards = true;
            m_timer += 2.0f * dt;
        }
        break;
    default:
        VANTO_ASSERT(0);
        break;
    }
}

float DurationCommand::Eased() const
{
    // A zero duration counts as fully done, which avoids dividing by zero; Step then answers 0,
    // and Fade and VectorCommand leave the whole change to Finish.
    const float f = m_duration > 0.0f ? Clamp01(m_timer / m_duration) : 1.0f;
    return m_timeCurve != nullptr ? m_timeCurve->Evaluate(f) : f;
}

float DurationCommand::Step(float dt)
{
    const float e0 = Eased();
    // The qualified call is needed: a virtual Update would reach the derived class, which calls
    // Step again without end.
    DurationCommand::Update(dt);
    return Eased() - e0;
}

// A command whose node is missing still runs its timer, so scripts keep their timing; it never touches a node.
void Fade::Start()
{
    DurationCommand::Start();
    m_diff = m_node != nullptr ? m_targetAlpha - m_node->m_color[Node::COLOR_CHANNEL_A] : 0.0f;
    m_fadeAmount = 0.0f;
}

void Fade::Update(float dt)
{
    const float step = Step(dt) * m_diff;
    if (m_node == nullptr)
        return;
    float& alpha = m_node->m_color[Node::COLOR_CHANNEL_A];
    alpha = Clamp01(alpha + step);
    // Records the full step even where the clamp cut it, so Finish sees only the share not yet
    // handed out.
    m_fadeAmount += step;
}

void Fade::Finish()
{
    DurationCommand::Finish();
    const float rest = m_diff - m_fadeAmount;
    if (m_node != nullptr && (rest > 0.01f || rest < -0.01f))
    {
        float& alpha = m_node->m_color[Node::COLOR_CHANNEL_A];
        alpha = Clamp01(alpha + rest);
    }
}

void VectorCommand::Begin(const vantoMath::vector3& change)
{
    m_diff = change;
    m_amount = vantoMath::vector3();
}

void VectorCommand::BeginTowards(const vantoMath::vector3& target)
{
    const vantoMath::vector3* value = Target();
    Begin(value != nullptr ? Difference(target, *value) : vantoMath::vector3());
}

vantoMath::vector3* VectorCommand::Target() const { return m_node != nullptr ? &(m_node->*m_field) : nullptr; }

void VectorCommand::Update(float dt)
{
    const vantoMath::vector3 d = Scaled(m_diff, Step(dt));
    vantoMath::vector3* target = Target();
    if (target == nullptr)
        return;
    *target = Sum(*target, d);
    m_amount = Sum(m_amount, d);
}

void VectorCommand::Finish()
{
    DurationCommand::Finish();
    // The remainder is added rather than the end value set, so shifts made by other code are kept.
    // A linear command cut at a quarter with a change of 8 has given 2 and adds 6.
    const vantoMath::vector3 rest = Difference(m_diff, m_amount);
    vantoMath::vector3* target = Target();
    if (target != nullptr && (rest.GetX() != 0.0f || rest.GetY() != 0.0f || rest.GetZ() != 0.0f))
        *target = Sum(*target, rest);
}

Translation::Translation() : VectorCommand(&Node::m_pos) {}

void Translation::Start()
{
    DurationCommand::Start();
    Begin(m_trans);
}

TranslationTo::TranslationTo() : VectorCommand(&Node::m_pos) {}

void TranslationTo::Start()
{
    DurationCommand::Start();
    BeginTowards(m_targetTrans);
}

// With no Finish override, a rotation cut short stays at the angle it had reached.
void RotateCommand::Update(float dt)
{
    const float step = Step(dt) * m_rotation;
    if (m_node != nullptr)
        m_node->m_rot += step;
}

ScaleCommand::ScaleCommand() : VectorCommand(&Node::m_scale) {}

void ScaleCommand::Start()
{
    DurationCommand::Start();
    Begin(m_scale);
}

ScaleToCommand::ScaleToCommand() : VectorCommand(&Node::m_scale) {}

void ScaleToCommand::Start()
{
    DurationCommand::Start();
    BeginTowards(m_targetScale);
}

void SetNode::Start()
{
    InstantCommand::Start();
    if (m_node == nullptr)
        return;
    // This m_flags is SetNode's own and hides Command's, so kSetPos and kRunning can both be 1
    // without clashing.
    if (m_flags & kSetPos)
        m_node->m_pos = m_pos;
    if (m_flags & kSetRot)
        m_node->m_rot = m_rot;
    if (m_flags & kSetScale)
        m_node->m_scale = m_scale;
}

void SetOrigin::Start()
{
    InstantCommand::Start();
    if (m_node != nullptr)
        m_node->SetOrigin(m_value);
}

void SetVisibility::Start()
{
    InstantCommand::Start();
    if (m_node != nullptr)
        m_node->m_visible = m_value;
}

// The timer runs down from m_duration, the reverse of DurationCommand, so a zero duration is
// complete at once.
void Sleep::Start()
{
    Command::Start();
    m_timer = m_duration;
}

void Sleep::Update(float dt)
{
    if (m_timer > 0.0f)
        m_timer -= dt;
}
} // namespace glScene
