#pragma once

namespace Audio
{

class AudioSource;

// Watches the raw microphone for a sound starting after a pause. For a short window after such
// an attack the detector's reading is not yet trustworthy, so the wanted pitch is reported.
class AttackDetector
{
public:
    static constexpr float kQuietBeforeAttack = 0.3f; // seconds of quiet that arm an attack
    static constexpr float kAttackWindow = 0.1f;      // seconds
    static constexpr float kNoiseLevel = 0.0025f;     // mean square, a root mean square of 0.05

    explicit AttackDetector(AudioSource& source);
    virtual ~AttackDetector() {}

    virtual void Update(float dt);

    bool Noise() const;
    bool InAttack() const { return m_attackTimer > 0.0f; }

private:
    AudioSource& m_source; // not owned
    float m_silenceTimer;
    float m_attackTimer;
};

} // namespace Audio
