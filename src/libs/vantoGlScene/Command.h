#pragma once

#include "libs/vantoMath/vantoMath.h"

#include <list>
#include <string>

namespace glScene
{
class Node;
class TimeCurve;

// A named, timed action of a scene: Start, Update every frame while it runs, Finish once it is complete or cut
// short. Finish leaves the node in the command's end state (a rotation excepted).
class Command
{
public:
    Command() = default;
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual void Start();
    virtual void Update(float) {}
    virtual void Finish();
    virtual bool IsBlocking() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsRunning() const { return (m_flags & kRunning) != 0; }

    std::string m_name;
    unsigned int m_flags = 0;

private:
    static const unsigned int kRunning = 1;
};

typedef std::list<Command*> CommandList;

Command* CmdListFindByName(const CommandList& list, const std::string& name);

// Acts on one node over m_duration seconds. Each update hands the node the eased share of the change for that
// frame, so changes other code makes to the node in between survive.
class DurationCommand : public Command
{
public:
    enum loop_type
    {
        LOOP_TYPE_NONE = 0,
        LOOP_TYPE_REPEAT = 1,
        LOOP_TYPE_RUBBER_BAND = 2,
    };

    void Start() override;
    void Update(float dt) override;
    void Finish() override;
    bool IsBlocking() const override { return false; }
    bool IsCompleted() const override { return m_timer >= m_duration || m_timer < 0.0f; }
    void UpdateTimer(float dt);

    float m_duration = -1.0f;
    Node* m_node = nullptr;
    loop_type m_loopType = LOOP_TYPE_NONE;
    float m_timer = -1.0f;
    TimeCurve* m_timeCurve = nullptr; // null: linear
    bool m_movingForwards = true;

protected:
    // The eased progress of the timer, 0 to 1.
    float Eased() const;
    // Runs the timer and answers the eased share of this update.
    float Step(float dt);
};

class Fade : public DurationCommand
{
public:
    void Start() override;
    void Update(float dt) override;
    void Finish() override;

    float m_targetAlpha = 0.0f;
    float m_diff = 0.0f;
    float m_fadeAmount = 0.0f;
};

// Moves, or scales, a node's vector (the field given at construction) by m_diff; the To forms take the change
// from the node's value at Start.
class VectorCommand : public DurationCommand
{
public:
    void Update(float dt) override;
    void Finish() override;

protected:
    explicit VectorCommand(vantoMath::vector3 Node::*field) : m_field(field) {}
    void Begin(const vantoMath::vector3& change);
    void BeginTowards(const vantoMath::vector3& target);

    vantoMath::vector3 m_diff;
    vantoMath::vector3 m_amount;

private:
    vantoMath::vector3* Target() const;

    vantoMath::vector3 Node::*m_field;
};

class Translation : public VectorCommand
{
public:
    Translation();
    void Start() override;

    vantoMath::vector3 m_trans;
};

class TranslationTo : public VectorCommand
{
public:
    TranslationTo();
    void Start() override;

    vantoMath::vector3 m_targetTrans;
};

class RotateCommand : public DurationCommand
{
public:
    void Update(float dt) override;

    float m_rotation = 0.0f;
};

class ScaleCommand : public VectorCommand
{
public:
    ScaleCommand();
    void Start() override;

    vantoMath::vector3 m_scale;
};

class ScaleToCommand : public VectorCommand
{
public:
    ScaleToCommand();
    void Start() override;

    vantoMath::vector3 m_targetScale;
};

// Instant commands: complete as soon as they have started.
class InstantCommand : public Command
{
public:
    bool IsBlocking() const override { return false; }
    bool IsCompleted() const override { return true; }
};

class SetNode : public InstantCommand
{
public:
    enum
    {
        kSetPos = 1,
        kSetRot = 2,
        kSetScale = 4,
    };

    void Start() override;

    Node* m_node = nullptr;
    unsigned int m_flags = 0;
    vantoMath::vector3 m_pos;
    float m_rot = 0.0f;
    vantoMath::vector3 m_scale{1.0f, 1.0f, 1.0f};
};

class SetOrigin : public InstantCommand
{
public:
    void Start() override;

    vantoMath::vector3 m_value;
    Node* m_node = nullptr;
};

class SetVisibility : public InstantCommand
{
public:
    void Start() override;

    bool m_value = false;
    Node* m_node = nullptr;
};

class Sleep : public Command
{
public:
    void Start() override;
    void Update(float dt) override;
    bool IsBlocking() const override { return true; }
    bool IsCompleted() const override { return m_timer <= 0.0f; }

    float m_duration = 0.0f;
    float m_timer = -1.0f;
};

class Wait : public Command
{
public:
    bool IsBlocking() const override { return true; }
    bool IsCompleted() const override { return m_waiting == nullptr || m_waiting->IsCompleted(); }

    Command* m_waiting = nullptr;
};
} // namespace glScene
