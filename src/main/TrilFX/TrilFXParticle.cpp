/*
 * Moves, shapes and draws single effect quads, each holding one four-vertex buffer for its whole
 * life. Activate resets the age, and every update then runs from age to motion to envelopes to
 * vertices, while Render works out the colour and draws what the last update wrote. Normalised age
 * drives it all: at or below 0 the particle is unborn and not drawn, and 1 is its end. A particle
 * can also be tied to a shared countdown, which then sets its age and pulls it to its target;
 * LandWith must follow Activate, which drops any earlier countdown.
 */
#include "main/TrilFX/TrilFXParticle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"

namespace Colour
{
namespace
{
// A channel outside 0..1 (an envelope overshooting its keys) would wrap round when packed.
unsigned int Channel(float value)
{
    // NaN fails the first comparison and so becomes 0.
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return static_cast<unsigned int>(clamped * 255.0f);
}
} // namespace

// Red 1, green 0.5, blue 0, alpha 1 packs to 0xFF7F00FF: 127.5 is cut to 127, not rounded up.
unsigned int NormalisedFloat4ColourToUInt(float r, float g, float b, float a)
{
    return (Channel(r) << 24) | (Channel(g) << 16) | (Channel(b) << 8) | Channel(a);
}
} // namespace Colour

namespace
{
const char kNoBufferOnUpdate[] = "!** - TrilFXParticle::Update() This particle has no vertex buffer\n";

void SetVertex(vantoGlVertex& v, float x, float y)
{
    v.x = x;
    v.y = y;
    v.z = 0.0f;
}
} // namespace

// VFX_TEXTURE_NUM is no tile, so the first Activate with a real texture sees a change and writes
// the tile coordinates.
TrilFXParticle::TrilFXParticle()
    : m_Type(VFX_PARTICLE_TYPE_2D), m_BlendMode(0), m_TextureIndex(VFX_TEXTURE_NUM), m_NormalTime(0.0f),
      m_MaxTime(0.0f), m_MidPoint(0.0f), m_Rot(0.0f), m_VBuffer(vantoGlGetBuffer(4)), m_LagAmount(0),
      m_ApproachDistanceSq(0.0f), m_ApproachMinDistanceSq(0.0f), m_ApproachStrength(0.0f), m_FlightAtLaunch(0.0f),
      m_FlightLeftBefore(0.0f)
{
}

TrilFXParticle::~TrilFXParticle()
{
    if (m_VBuffer > 0)
        vantoGlReleaseBuffer(m_VBuffer);
}

void TrilFXParticle::Activate(float maxTime, eVFXParticleTextures texture, int blendMode, eVFXParticleTypes type)
{
    m_NormalTime = 0.0f;
    m_MaxTime = maxTime;
    m_FlightLeft.reset();
    m_BlendMode = blendMode;
    m_Type = type;
    // Tile coordinates stay in the buffer between lives, since the updates write positions only; a
    // reused particle with the same texture needs no rewrite.
    if (texture != m_TextureIndex && m_VBuffer != 0)
        WriteTileCoordinates(texture);
    m_TextureIndex = texture;
}

void TrilFXParticle::LandWith(std::shared_ptr<const float> flightLeft)
{
    m_FlightLeft = std::move(flightLeft);
    // A spark due already lands on the next update.
    m_FlightAtLaunch = std::max(*m_FlightLeft, 1e-4f);
    m_FlightLeftBefore = m_FlightAtLaunch;
    m_MaxTime = m_FlightAtLaunch;
    m_NormalTime = 0.0f;
}

void TrilFXParticle::WriteTileCoordinates(int tile)
{
    // Tile 6 gives u = 0.25 and v = 0.5. The corner order has to match the order in which both
    // update methods write their vertices.
    const float u = static_cast<float>(tile / 4) * 0.25f;
    const float v = static_cast<float>(tile % 4) * 0.25f;
    const float uv[4][2] = {{u, v}, {u + 0.25f, v}, {u, v + 0.25f}, {u + 0.25f, v + 0.25f}};
    // Both copies of a double-buffered store must agree, or the tile flickers every other frame.
    for (vantoGlVertex* (*lock)(int) : {vantoGlLockBuffer, vantoGlLockOtherBuffer})
    {
        vantoGlVertex* vertices = lock(m_VBuffer);
        if (!vertices)
            continue;
        for (int i = 0; i < 4; ++i)
        {
            vertices[i].tu = uv[i][0];
            vertices[i].tv = uv[i][1];
        }
        vantoGlUnlockBuffer(m_VBuffer);
    }
}

// Call it once m_Pos is set for a new life; otherwise the trail would stretch back to where the
// particle's last life left it.
void TrilFXParticle::CollapsePositions()
{
    for (vantoMath::vector3& lagged : m_LaggedPositions)
        lagged = m_Pos;
}

// Linear from x to y up to m_MidPoint, then from y to z. With a midpoint of 0.25, t = 0.125 lies
// halfway between x and y, and t = 0.625 halfway between y and z. Past 1 the value stays at z.
float TrilFXParticle::Envelope(const vantoMath::vector3& keys, float t) const
{
    float e = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float from = keys.mImpl.y;
    float to = keys.mImpl.z;
    if (t < m_MidPoint)
    {
        e = e / m_MidPoint;
        from = keys.mImpl.x;
        to = keys.mImpl.y;
    }
    else if (t <= 1.0f)
    {
        e = (t - m_MidPoint) / (1.0f - m_MidPoint);
    }
    return (1.0f - e) * from + e * to;
}

bool TrilFXParticle::Age(float dt)
{
    // A lifetime that came out at or below nothing ends the particle at once rather than hold its slot for ever.
    if (!(m_MaxTime > 0.0f))
    {
        m_NormalTime = 1.0f;
        return false;
    }
    // A negative starting age delays birth: from -0.5 with a lifetime of 2 seconds, the particle
    // appears after one second.
    m_NormalTime += dt / m_MaxTime;
    if (m_NormalTime <= 0.0f)
        return false;
    // The update that reaches the end still runs, at exactly 1, so the envelopes get to their last
    // keys.
    if (m_NormalTime > 1.0f)
        m_NormalTime = 1.0f;
    return true;
}

// Velocity changes first and the position uses the new value: from rest with acceleration 10 and
// dt 0.1, velocity becomes 1 and the particle moves 0.1.
void TrilFXParticle::Move(float dt)
{
    vantoMath::Float3& vel = m_Vel.mImpl;
    vel.x += dt * m_Acc.mImpl.x;
    vel.y += dt * m_Acc.mImpl.y;
    vel.z += dt * m_Acc.mImpl.z;
    m_Pos.mImpl.x += dt * vel.x;
    m_Pos.mImpl.y += dt * vel.y;
    m_Pos.mImpl.z += dt * vel.z;
}

void TrilFXParticle::Damp(float dt)
{
    const float d = Envelope(m_VelDamp, m_NormalTime);
    const float m = Envelope(m_MaxSquaredVel, m_NormalTime);
    // A negative limit switches damping off, zero damps at any speed, and a positive one only
    // while the squared speed is above it.
    if (m < 0.0f)
        return;
    if (m == 0.0f || m_Vel.LengthSq() > m)
    {
        // Frame-rate independent: at 60 updates a second the factor is d itself.
        const float f = 1.0f / (1.0f + 60.0f * dt * (1.0f / d - 1.0f));
        m_Vel.mImpl.x *= f;
        m_Vel.mImpl.y *= f;
        m_Vel.mImpl.z *= f;
    }
}

// The plate shows the charge; the score keeper counts the spark on its own clock.
void TrilFXParticle::Arrive()
{
    m_NormalTime = 1.0f;
    // An approach point with y below 480 belongs to player 1, one at 480 or more to player 0.
    const int player = m_ApproachPoint.mImpl.y < 480.0f ? 1 : 0;
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->gainedSpark[player] = true;
}

void TrilFXParticle::PullToLanding()
{
    if (m_FlightLeft == nullptr)
        return;
    const float left = *m_FlightLeft;
    // Tested before the owner count, so a flight that has run out still lands even if the keeper
    // has let go of it.
    if (left <= 0.0f)
    {
        m_Pos = m_ApproachPoint;
        m_FlightLeft.reset();
        Arrive();
        return;
    }
    // A count of 1 means this particle is the last holder and nothing will run the flight down any
    // more.
    if (m_FlightLeft.use_count() == 1)
    {
        m_FlightLeft.reset();
        m_NormalTime = 1.0f;
        return;
    }
    // The share of the way left that this update's share of the flight left covers: free flight bends onto the
    // plate and reaches it when the flight is over. A song clock that stands holds the spark's age and way too.
    const float share = std::min(std::max((m_FlightLeftBefore - left) / m_FlightLeftBefore, 0.0f), 1.0f);
    vantoMath::Float3& pos = m_Pos.mImpl;
    const vantoMath::Float3& to = m_ApproachPoint.mImpl;
    pos.x += (to.x - pos.x) * share;
    pos.y += (to.y - pos.y) * share;
    pos.z += (to.z - pos.z) * share;
    // left is above zero here, so the next share never divides by zero. Going from 0.5 to 0.4
    // covers 0.2 of the remaining way.
    m_FlightLeftBefore = left;
    // Replaces the age that Age worked out: launched at 2 with 0.5 left gives 0.75. The cap keeps
    // it short of 1 until Arrive.
    m_NormalTime = std::min(1.0f - left / m_FlightAtLaunch, 0.999f);
}

void TrilFXParticle::Steer()
{
    // A timed landing is not cut short by coming near early.
    if (m_ApproachStrength == 0.0f || m_FlightLeft != nullptr)
        return;
    const float dx = m_ApproachPoint.mImpl.x - m_Pos.mImpl.x;
    const float dy = m_ApproachPoint.mImpl.y - m_Pos.mImpl.y;
    const float dz = m_ApproachPoint.mImpl.z - m_Pos.mImpl.z;
    const float q = dx * dx + dy * dy + dz * dz;
    if (q < m_ApproachMinDistanceSq)
    {
        Arrive();
        return;
    }
    if (q < m_ApproachDistanceSq)
    {
        // Blends velocity towards the target, more strongly when near. At half the squared range s
        // is 0.5 and w 0.25: 75% of the old velocity stays, plus a quarter of strength times the
        // offset.
        const float s = 1.0f - q / m_ApproachDistanceSq;
        const float w = s * s;
        vantoMath::Float3& v = m_Vel.mImpl;
        v.x = 0.05f * (20.0f * (1.0f - w) * v.x + m_ApproachStrength * 20.0f * w * dx);
        v.y = 0.05f * (20.0f * (1.0f - w) * v.y + m_ApproachStrength * 20.0f * w * dy);
        v.z = 0.05f * (20.0f * (1.0f - w) * v.z + m_ApproachStrength * 20.0f * w * dz);
    }
}

void TrilFXParticle::Update(float dt)
{
    if (m_Type == VFX_PARTICLE_TYPE_2D)
        UpdateStandard(dt);
    else
        UpdateMotionBlur(dt);
}

void TrilFXParticle::UpdateStandard(float dt)
{
    if (!Age(dt))
        return;
    Move(dt);
    PullToLanding();
    const float s = Envelope(m_Scale, m_NormalTime);
    Damp(dt);
    vantoGlVertex* v = vantoGlLockBuffer(m_VBuffer);
    if (!v)
    {
        vantoPrintf(kNoBufferOnUpdate);
        return;
    }
    m_Rot += Envelope(m_RotV, m_NormalTime) * dt;
    // s is the distance from centre to corner, not half a side: at zero rotation the corners lie
    // at x + s, y + s, y - s and x - s.
    const float c = s * std::cos(m_Rot);
    const float n = s * std::sin(m_Rot);
    const float x = m_Pos.mImpl.x;
    const float y = m_Pos.mImpl.y;
    SetVertex(v[0], x + c, y + n);
    SetVertex(v[1], x - n, y + c);
    SetVertex(v[2], x + n, y - c);
    SetVertex(v[3], x - c, y - n);
    vantoGlUnlockBuffer(m_VBuffer);
}

void TrilFXParticle::UpdateMotionBlur(float dt)
{
    if (!Age(dt))
        return;
    Steer();
    Move(dt);
    PullToLanding();
    const float s = Envelope(m_Scale, m_NormalTime);
    Damp(dt);
    // Shifts from the oldest end down, so no entry is overwritten before it has been copied.
    for (int k = kLaggedPositions - 1; k > 0; --k)
        m_LaggedPositions[k] = m_LaggedPositions[k - 1];
    m_LaggedPositions[0] = m_Pos;

    // m_LagAmount must stay within 0 to 8. At 0 the tail is the current position, and the fallback
    // direction below gives an upright square.
    const vantoMath::Float3& tailPos = m_LaggedPositions[m_LagAmount].mImpl;
    float ux = m_Pos.mImpl.x - tailPos.x;
    float uy = m_Pos.mImpl.y - tailPos.y;
    float uz = m_Pos.mImpl.z - tailPos.z;
    const float lengthSq = ux * ux + uy * uy + uz * uz;
    if (lengthSq < 0.001f)
    {
        ux = 0.0f;
        uy = 1.0f;
        uz = 0.0f;
    }
    else
    {
        const float length = std::sqrt(lengthSq);
        ux /= length;
        uy /= length;
        uz /= length;
    }
    // The band reaches s beyond both ends and s to either side: head (10, 0), tail (0, 0) and s =
    // 1 give 12 by 2.
    const float headX = m_Pos.mImpl.x + s * ux;
    const float headY = m_Pos.mImpl.y + s * uy;
    const float tailX = tailPos.x - s * ux;
    const float tailY = tailPos.y - s * uy;
    const float sideX = s * uy;
    const float sideY = -s * ux;

    vantoGlVertex* v = vantoGlLockBuffer(m_VBuffer);
    if (!v)
    {
        vantoPrintf(kNoBufferOnUpdate);
        return;
    }
    SetVertex(v[0], headX + sideX, headY + sideY);
    SetVertex(v[1], tailX + sideX, tailY + sideY);
    SetVertex(v[2], headX - sideX, headY - sideY);
    SetVertex(v[3], tailX - sideX, tailY - sideY);
    vantoGlUnlockBuffer(m_VBuffer);
}

void TrilFXParticle::Render()
{
    if (m_VBuffer == 0)
    {
        vantoPrintf("!** - TrilFXParticle::Render() This particle has no vertex buffer\n");
        return;
    }
    if (m_NormalTime <= 0.0f)
        return;
    const float t = m_NormalTime;
    const unsigned int colour = Colour::NormalisedFloat4ColourToUInt(Envelope(m_Red, t), Envelope(m_Green, t),
                                                                     Envelope(m_Blue, t), Envelope(m_Alpha, t));
    // Colour and blend mode are shared drawing state, so they are put back for whatever is drawn
    // next.
    const u32 oldColour = vantoGlGetColor();
    const int oldBlend = vantoGetBlendmode();
    vantoGlColor(colour);
    vantoSetBlendmode(m_BlendMode);
    vantoGlDrawBuffer(m_VBuffer);
    vantoSetBlendmode(oldBlend);
    vantoGlColor(oldColour);
}
