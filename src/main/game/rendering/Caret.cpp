/*
 * Moves a pitch ball and a time cursor across one plate. The setters feed in time, sung pitch and
 * target note; Update turns them into a height and eases m_currentY towards it. RenderCaret and
 * RenderBall then take their x from NoteAreaX, which also decides whether they are drawn at all.
 * Update should come before RenderBall in a frame, or the ball is drawn at the previous height.
 */
#include "main/game/rendering/Caret.h"

#include "base/Edition.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/Player.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/game/skin/GameSkin.h"
#include "main/io/FileHelpers.h"

namespace
{
// Share of the remaining distance the ball covers in one Update. It is per call and not scaled by
// time, so the glide follows the frame rate.
const float kDampingOnNote = 0.6f;
const float kDampingOffNote = 0.25f;
} // namespace

Caret::Caret()
    : m_player(0), m_caret(0), m_ball(0), m_time(0.0f), m_timeLastFrame(0.0f), m_pitch(0.0f), m_target(0),
      m_currentY(0.0f), m_targetY(0.0f), m_dampingRate(1.0f), m_caretOffsetY(0.0f), m_isClamping(false),
      m_pageStartTime(0.0f), m_pageLength(0.0f), m_lowestNote(45), m_highestNote(79), m_lenience(0.0f)
{
}

Caret::~Caret() { ReleaseTextures(); }

// Zeroing both handles makes a second call harmless, which matters as SetPlayerID and the
// destructor both come through here.
void Caret::ReleaseTextures()
{
    if (m_caret)
        DeleteTexture(m_caret);
    if (m_ball)
        DeleteTexture(m_ball);
    m_caret = m_ball = 0;
}

void Caret::SetPlayerID(unsigned int player, unsigned int skinIndex)
{
    m_player = player;
    // Academy games switch the textures every frame: the old pair goes back first.
    ReleaseTextures();
    const GameSkin::CaretComponents& skin = InGameSkin().GetCaret(skinIndex);
    m_caret = LoadTexture(skin.m_caret);
    m_ball = LoadTexture(skin.m_ball);
}

void Caret::SetNoteRange(unsigned int lowest, unsigned int highest)
{
    m_lowestNote = lowest;
    m_highestNote = highest;
}

void Caret::Update()
{
    const MainGameData& game = g_pDataStore->maingame;
    const Player* singer = m_player < MainGameData::kMaxPlayers ? game.m_players[m_player] : nullptr;

    // -1 stands for no harmony note: no singer, no note at this time, or a note value not above
    // the page-end marker.
    float harmony = -1.0f;
    if (singer)
    {
        const SongData::Note* note = singer->GetCurrentHarmonyData(m_time);
        if (note && note->m_note > SongData::kPageEndMarker)
            harmony = static_cast<float>(note->m_note);
    }

    // The later release has no developer cheats: its one flag is the song logic's "the teacher is singing", which
    // puts the ball on the target for the teacher's parts of a lesson.
    const bool laterCode = CurrentEdition().laterCodeState;
    const bool harmonyCheat = !laterCode && game.m_harmonyCheatModeOn;
    float pitch = m_pitch;
    if (harmonyCheat)
        pitch = harmony;
    else if (laterCode ? game.m_teacherIsSinging : game.m_cheatModeOn)
        pitch = static_cast<float>(m_target);

    // Resting height for frames without a usable pitch, 0.4 of the plate's height past m_mainY:
    // with m_mainY 100 and m_mainH 200 it is 100 - 120 + 200 = 180.
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(m_player);
    m_targetY = (plate.m_mainY - 0.6f * plate.m_mainH) + plate.m_mainH;

    const bool hitNote = m_player < MainGameData::kMaxPlayers && game.m_hitNote[m_player];
    const bool hitHarmony = m_player < MainGameData::kMaxPlayers && game.m_hitHarmony[m_player];
    if (pitch > 0.0f && pitch != static_cast<float>(SongData::kPageEndMarker))
    {
        const float target = static_cast<float>(m_target);
        // The order decides the winner. The sung pitch is first moved to the target's octave, a
        // hit note then snaps it to the target, and a hit harmony overrides both.
        pitch = AdjustPitchForOctave(m_player, pitch, target);
        if (hitNote)
            pitch = target;
        if (harmony >= 0.0f && hitHarmony)
            pitch = harmony;
        const float offTarget = target - pitch;
        // A forced position replaces the note mapping, except on the harmony note. The ball then
        // sits one screen unit off the forced y per unit of pitch error: target 60 and pitch 58
        // give 2.
        const bool forced = m_ForceBallPos.GetX() > 0.0f || m_ForceBallPos.GetY() > 0.0f;
        if (pitch != harmony && forced)
        {
            m_targetY = m_ForceBallPos.GetY() + offTarget;
        }
        else
        {
            float x = 0.0f;
            NoteToScreenCoords(m_player, pitch, 0.0f, x, m_targetY);
        }
    }

    m_dampingRate = hitNote || hitHarmony ? kDampingOnNote : kDampingOffNote;
    // From 100 towards 200 the ball reaches 160 in one step while a note is hit, but only 125
    // otherwise.
    m_currentY += (m_targetY - m_currentY) * m_dampingRate;
    m_timeLastFrame = m_time;
}

// The plate's position is its centre, so x 640 and width 400 span 440 to 840. A time mapped
// exactly onto an edge counts as outside, since clamped values land there too. The y from the
// mapping is dropped.
bool Caret::NoteAreaX(float& x) const
{
    const SongRenderer::Backplate& plate = TrilloTwoRendererNew::GetBarBackplate(static_cast<int>(m_player));
    const float left = plate.GetBarXpos() - 0.5f * plate.GetBarWidth();
    const float right = left + plate.GetBarWidth();
    float y = 0.0f;
    NoteToScreenCoords(m_player, 0.0f, m_time, x, y);
    if (x <= left)
        x = left;
    if (x >= right)
        x = right;
    return x != left && x != right;
}

void Caret::RenderCaret() const
{
    float x = 0.0f;
    if (!NoteAreaX(x))
        return;
    const SongRenderer::Backplate& plate = TrilloTwoRendererNew::GetBarBackplate(static_cast<int>(m_player));
    // Half the height is taken off because the bar position is the centre; the cursor hangs from
    // the plate's top edge plus the offset.
    const float y = m_caretOffsetY + plate.GetBarYpos() - 0.5f * plate.GetBarHeight();
    const float width = m_size.GetX();
    const float left =
        g_pDataStore->maingame.m_renderCaretInCentreOfBackplate ? plate.GetBarXpos() + 0.5f * width : x - 0.5f * width;
    const int blend = vantoGetBlendmode();
    vantoSetBlendmode(2);
    vantoGlSetTexture(m_caret);
    vantoGlColor(0xFFFFFFFFu);
    vantoGlDrawNonRotatableSpriteTL(left, y, 0.0f, width, m_size.GetY());
    vantoGlColor(0xFFFFFFFFu);
    vantoSetBlendmode(blend);
}

void Caret::RenderBall()
{
    float x = 0.0f;
    // IsClamping reports the result of this call. While it is true the ball isn't drawn and GetPos
    // keeps returning the last drawn frame's position.
    m_isClamping = !NoteAreaX(x);
    if (m_isClamping)
        return;
    const SongRenderer::Backplate& plate = TrilloTwoRendererNew::GetBarBackplate(static_cast<int>(m_player));
    const float size = InGameSkin().GetCaret(m_player).m_ball_texture_size;
    const float centreX = g_pDataStore->maingame.m_renderCaretInCentreOfBackplate ? plate.GetBarXpos() + 32.5f : x;
    const int blend = vantoGetBlendmode();
    vantoSetBlendmode(2);
    vantoGlSetTexture(m_ball);
    vantoGlColor(0xFFFFFFFFu);
    vantoGlDrawNonRotatableSpriteC(centreX, m_currentY, 0.0f, size, size);
    vantoSetBlendmode(blend);
    m_prevBallPos = vantoMath::vector3(x, m_currentY, 0.0f);
}
