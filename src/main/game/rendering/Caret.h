#pragma once

#include <cstdint>

#include "libs/vantoMath/vantoMath.h"

// The time cursor of one plate and the pitch ball riding on it: the ball glides towards the sung pitch and
// snaps to the note while the singer hits it.
class Caret
{
public:
    Caret();
    ~Caret();
    Caret(const Caret&) = delete;
    Caret& operator=(const Caret&) = delete;

    // Takes the singer and the cursor and ball textures of skin plate `skinIndex`.
    void SetPlayerID(unsigned int player, unsigned int skinIndex);
    void SetSize(float w, float h) { m_size = vantoMath::vector3(w, h, 0.0f); }
    void SetCaretYOffset(float offset) { m_caretOffsetY = offset; }
    void SetTime(float time) { m_time = time; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    void SetTargetPitch(char target) { m_target = target; }
    void ForceCaretPosition(vantoMath::vector3 position) { m_ForceBallPos = position; }
    void SetPageStartTime(float time) { m_pageStartTime = time; }
    void SetPageLength(float length) { m_pageLength = length; }
    void SetNoteRange(unsigned int lowest, unsigned int highest);
    void SetLenience(float lenience) { m_lenience = lenience; }

    void Update();
    void RenderCaret() const;
    void RenderBall();

    vantoMath::vector3 GetPos() const { return m_prevBallPos; }
    bool IsClamping() const { return m_isClamping; }
    float GetCurrentY() const { return m_currentY; }
    float GetTargetY() const { return m_targetY; }
    float GetDampingRate() const { return m_dampingRate; }

private:
    // The note area's x of the caret's time, clamped; false when the time lies outside it.
    bool NoteAreaX(float& x) const;
    void ReleaseTextures();

    unsigned int m_player;
    uint32_t m_caret;
    uint32_t m_ball;
    float m_time;
    float m_timeLastFrame;
    float m_pitch;
    char m_target;
    float m_currentY;
    float m_targetY;
    float m_dampingRate;
    float m_caretOffsetY;
    vantoMath::vector3 m_size;
    vantoMath::vector3 m_prevBallPos;
    vantoMath::vector3 m_ForceBallPos;
    bool m_isClamping;
    float m_pageStartTime;
    float m_pageLength;
    unsigned int m_lowestNote;
    unsigned int m_highestNote;
    float m_lenience;
};
