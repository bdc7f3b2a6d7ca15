/*
 * Plays one textured quad whose corners follow four keyed tracks. Load parses and checks a block,
 * then builds the tracks, the alpha table, the attribute curves and the texture; it must succeed
 * before the first Update, which follows those tracks. GetInstance must come first too, because
 * Update and Render do nothing until instance 0 is marked. Update moves the play head, raises the
 * event triggers, picks the frame and places the corners, and Render draws what the last Update
 * left.
 */
#include "main/gfx/Animesh/AnimeshPath.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoFormats/TasFile.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Animesh/AnimeshSpline.h"
#include "main/gfx/Animesh/CSpline.h"
#include "main/io/FileHelpers.h"

#include <cmath>
#include <cstring>

namespace
{
// In this blend mode Render puts the opacity into the colour; in the others it goes into the
// alpha.
const int kAdditiveBlend = 2;
// Keeps a frame number computed from a huge play head or a tiny interval inside an int.
const float kMaxFrame = 2.0e9f;

// The false it returns becomes 0 in Load, which is Load's failure value.
bool Report(std::string* error, const std::string& reason)
{
    if (error != nullptr)
        *error = reason;
    else
        vantoPrintf("!** AnimeshPath::Load() - %s\n", reason.c_str());
    return false;
}
} // namespace

// Until Load has run the corner tracks are null and the frame interval is zero, and Update uses
// both.
AnimeshPath::AnimeshPath()
    : m_eventTimes{}, m_eventTriggers{}, m_instance{false}, m_paused{true}, m_playHead{0.0f}, m_currentFrame{0},
      m_frameCount(0), m_frameInterval(0.0f), m_duration(0.0f), m_finished(false), m_held(false), m_postRender(false),
      m_worldCenterX(0.0f), m_worldCenterY(0.0f), mScaleX(1.0f), mScaleY(1.0f), m_playMode(ANIMESH_MODE_PLAYANDEND),
      m_alphaBlendMode(2), m_texture(0), m_fade(1.0f), m_pV0Spline(nullptr), m_pV1Spline(nullptr), m_pV2Spline(nullptr),
      m_pV3Spline(nullptr), m_vertexPos{}, m_groupName(Crc32StringA("ungrouped")), m_crcName(0), m_addressModeU(1),
      m_addressModeV(1), m_uv{}
{
}

// The layer owns its curves, alpha table and texture. Texture 0 stands for none, so it is not
// deleted.
AnimeshPath::~AnimeshPath()
{
    for (auto& entry : m_paramMap)
        delete entry.second;
    m_paramMap.clear();
    delete[] m_aba.pAlphaValues;
    if (m_texture != 0)
        DeleteTexture(m_texture);
    DestroyTracks();
}

// Lets loops treat the four track members as an array. It answers the address of the member so
// that Load and DestroyTracks can also write it; c must be 0 to 3.
AnimeshSpline::Spline** AnimeshPath::Corner(int c)
{
    AnimeshSpline::Spline** corners[4] = {&m_pV0Spline, &m_pV1Spline, &m_pV2Spline, &m_pV3Spline};
    return corners[c];
}

// The tracks lie in asset memory: they are destroyed here and their bytes return with the water mark.
void AnimeshPath::DestroyTracks()
{
    for (int c = 0; c < 4; ++c)
    {
        AnimeshSpline::Spline** track = Corner(c);
        // After a failed Load the later corners are still null. Clearing the pointer lets a second
        // call pass over it and lets Load be tried again.
        if (*track != nullptr)
            (*track)->~Spline();
        *track = nullptr;
    }
}

// A layer has a single instance, so repeated calls answer 0 and share one play head.
int AnimeshPath::GetInstance()
{
    m_instance[0] = true;
    return 0;
}

// The message is a printf format whose %d receives the instance number.
bool AnimeshPath::InstanceExists(int instanceID, const char* message) const
{
    if (instanceID == 0 && m_instance[0])
        return true;
    vantoPrintf(message, instanceID);
    return false;
}

uint32_t AnimeshPath::Load(const uint8_t* pData, uint32_t size, eAnimeshPlayModes play_mode, bool bSkinSpecific,
                           std::string* error)
{
    (void)bSkinSpecific;
    // Corner 0 is stored first and DestroyTracks clears it, so a non-null pointer here means an
    // earlier Load got past its tracks.
    if (m_pV0Spline != nullptr)
    {
        vantoPrintf("!** AnimeshPath::Load() - frames already reserved\n");
        if (error != nullptr)
            *error = "frames already reserved";
        return 0;
    }
    m_playMode = play_mode;
    // Everything is read and checked before the layer changes, so a malformed block leaves it as it was.
    tas::Layer layer;
    std::string reason;
    const uint32_t length = tas::ReadLayerBlock(pData, size, &layer, &reason);
    if (length == 0)
        return Report(error, reason);
    VANTO_ASSERT_MSG(layer.kind != tas::BlockKind::kUnknown,
                     "( std::strncmp( fourCC, \"TABF\", 4 ) == 0 ) || ( std::strncmp( fourCC, \"TAB2\", 4 ) == 0 ) "
                     "|| ( std::strncmp( fourCC, \"TAB3\", 4 ) == 0 )");

    // A spline type other than 1 is followed linearly.
    const AnimeshSpline::SplineType type =
        layer.splineType == 1 ? AnimeshSpline::kSplineType_Cardinal : AnimeshSpline::kSplineType_Linear;
    for (int c = 0; c < 4; ++c)
    {
        const std::vector<tas::Key>& keys = layer.corners[c];
        AnimeshSpline::Spline* track = AnimeshSpline::Spline::Create(type, uint32_t(keys.size()), layer.curveTightness);
        if (track == nullptr)
        {
            // Undoes the corners already made, so the layer is either complete or empty.
            DestroyTracks();
            return Report(error, "asset memory exhausted");
        }
        for (size_t k = 0; k < keys.size(); ++k)
        {
            AnimeshSpline::Vertex& v = track->m_pVertices[k];
            v.sx = tas::PackKeyPosition(keys[k].x);
            v.sy = tas::PackKeyPosition(keys[k].y);
            tas::PackKeyTime(keys[k].time, &v.timeStamp);
        }
        // A tangent is computed from the keys on both sides, so it has to wait until the whole
        // corner is filled.
        if (type == AnimeshSpline::kSplineType_Cardinal)
            static_cast<AnimeshSpline::CardinalSpline*>(track)->GenerateTangents();
        *Corner(c) = track;
    }

    // Other kinds of block keep the constructor's name of 0, and only a grouped block replaces the
    // "ungrouped" hash.
    if (layer.kind == tas::BlockKind::kNamed || layer.kind == tas::BlockKind::kGrouped)
        m_crcName = layer.nameHash;
    if (layer.kind == tas::BlockKind::kGrouped)
        m_groupName = layer.groupHash;
    AnimeshBinaryLayer settings = {};
    settings.splineType = layer.splineType;
    settings.splineCurveTightness = layer.curveTightness;
    settings.numberOfFrames = layer.frameCount;
    settings.frameRate = layer.secondsPerFrame;
    std::memcpy(settings.texturePath, layer.texturePath.data(), layer.texturePath.size());
    m_addressModeU = char(layer.addressModeU);
    m_addressModeV = char(layer.addressModeV);
    std::memcpy(m_uv, layer.uv, sizeof m_uv);

    // The frame rate here is a length of time: 40 frames of 0.05 s give a duration of 2 s.
    m_frameCount = int(settings.numberOfFrames);
    m_frameInterval = settings.frameRate;
    m_duration = float(settings.numberOfFrames) * settings.frameRate;

    // The layer keeps its own copy because the parsed block goes away on return. Render indexes it
    // by frame, so it needs a value for each frame.
    delete[] m_aba.pAlphaValues;
    m_aba.numberOfAlphaValues = uint32_t(layer.alpha.size());
    m_aba.alphaBlend = layer.alphaBlend;
    m_aba.pAlphaValues = new uint8_t[layer.alpha.size()];
    std::memcpy(m_aba.pAlphaValues, layer.alpha.data(), layer.alpha.size());
    m_alphaBlendMode = int(layer.alphaBlend);

    for (const tas::Curve& source : layer.curves)
    {
        // When a block names an attribute twice, the first curve is kept.
        if (m_paramMap.count(source.nameHash) != 0)
            continue;
        CSpline* curve = new CSpline;
        m_paramMap[source.nameHash] = curve;
        curve->m_name = source.nameHash;
        curve->m_preBehavior = CSpline::BEHAVIOR(source.preBehaviour);
        curve->m_postBehavior = CSpline::BEHAVIOR(source.postBehaviour);
        for (const tas::CurveKey& k : source.keys)
            curve->AddKey(CSplineKey::SHAPE(k.shape), k.time, k.value, k.tension, k.continuity, k.bias, k.param[0],
                          k.param[1], k.param[2], k.param[3]);
    }

    m_texture = LoadTexture(settings.texturePath);
    return length;
}

// The time is a frame number, which Update multiplies by the frame interval. The mask wraps the
// slot, so event 5 sets slot 1.
void AnimeshPath::SetEventTime(int eventNum, float time) { m_eventTimes[eventNum & 3] = time; }

void AnimeshPath::Update(float dtime, int instanceID)
{
    if (!InstanceExists(instanceID, "AnimeshPath::Resume() - instance %d does not exist\n"))
        return;
    const float previous = m_playHead[0];
    const float next = previous + dtime;
    for (int e = 0; e < 4; ++e)
    {
        // The range includes its start and excludes its end, so an event on the border of two
        // updates fires once. With 0.05 s frames, an event at frame 10 lies at 0.5 s and fires
        // when the head goes from 0.48 to 0.52. Triggers are rewritten here, so one stays on until
        // the next update.
        const float at = m_eventTimes[e] * m_frameInterval;
        m_eventTriggers[e] = previous <= at && at < next;
    }
    m_playHead[0] = next;
    // With 0.05 s frames a head at 0.52 gives 10.4, hence frame 10. A negative or NaN result falls
    // to frame 0.
    const float frame = std::trunc(next / m_frameInterval);
    m_currentFrame[0] = frame >= 0.0f ? int(std::fmin(frame, kMaxFrame)) : 0;
    if (m_playMode == ANIMESH_MODE_LOOP)
    {
        // Frame and head wrap together: with 40 frames of 0.05 s, a head at 2.07 gives frame 41,
        // which becomes 1, and the head becomes 0.07.
        m_currentFrame[0] %= m_frameCount;
        m_playHead[0] = std::fmod(m_playHead[0], m_duration);
    }
    else
    {
        if (m_currentFrame[0] >= m_frameCount)
        {
            // The last frame stays current so that Render keeps a valid alpha index. The same 2.07
            // s head gives frame 39 here and is then cut back to 2.0.
            m_currentFrame[0] = m_frameCount - 1;
            m_finished = m_playMode == ANIMESH_MODE_PLAYANDEND;
            m_held = m_playMode == ANIMESH_MODE_PLAYANDSTICK;
        }
        m_playHead[0] = std::fmin(m_playHead[0], m_duration);
    }
    for (int c = 0; c < 4; ++c)
    {
        AnimeshSpline::outVertex at;
        (*Corner(c))->Interpolate(m_playHead[0], at);
        // Only y has an origin to subtract: a track y of 960 lands on the world centre, and 1000
        // at scale 0.5 lands 20 below it in value terms, at centre + 20.
        m_vertexPos[c][0] = m_worldCenterX + at.x * mScaleX;
        m_vertexPos[c][1] = m_worldCenterY + (at.y - 960.0f) * mScaleY;
    }
}

// Uses the corners and frame of the last Update. The blend mode is put back afterwards; the colour
// and texture stay set.
void AnimeshPath::Render(int instanceID)
{
    if (!InstanceExists(instanceID, "AnimeshPath::Resume() - instance %d does not exist\n"))
        return;
    if (m_alphaBlendMode == 0)
        return;
    const int previousBlend = vantoGetBlendmode();
    vantoSetBlendmode(m_alphaBlendMode);
    // A table value of 128 with a fade of 0.5 gives about 0.25.
    const float a = float(m_aba.pAlphaValues[m_currentFrame[0]]) / 255.0f * m_fade;
    // Black adds nothing to the screen, so an additive layer fades by darkening.
    if (m_alphaBlendMode == kAdditiveBlend)
        vantoGlColor4f(a, a, a, 1.0f);
    else
        vantoGlColor4f(1.0f, 1.0f, 1.0f, a);
    vantoGlSetTexture(m_texture);
    // Five floats a corner: x, y, z, u and v, with v turned upside down.
    float quad[4 * 5];
    for (int c = 0; c < 4; ++c)
    {
        float* v = quad + c * 5;
        v[0] = m_vertexPos[c][0];
        v[1] = m_vertexPos[c][1];
        v[2] = 0.0f;
        v[3] = m_uv[c][0];
        v[4] = 1.0f - m_uv[c][1];
    }
    vantoGlDrawQuad(quad);
    vantoSetBlendmode(previousBlend);
}

// The frame and corners follow only at the next Update.
void AnimeshPath::SetPlayHead(float newTime, int instanceID)
{
    if (InstanceExists(instanceID, "AnimeshPath::SetPlayHead() - instance %d does not exist\n"))
        m_playHead[0] = newTime;
}

float AnimeshPath::GetPlayHead(int instanceID)
{
    if (!InstanceExists(instanceID, "AnimeshPath::GetPlayHead() - instance %d does not exist\n"))
        return 0.0f;
    return m_playHead[0];
}

// The play head stays where it is. To replay a layer that ended, set the head back as well, or the
// next Update marks it finished or held again.
void AnimeshPath::Reset()
{
    m_finished = false;
    m_held = false;
    for (bool& trigger : m_eventTriggers)
        trigger = false;
}
