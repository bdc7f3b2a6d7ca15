#pragma once
// One layer of an animated-mesh scene: a textured quad whose four corners follow keyed tracks, whose opacity
// follows a table of one value per frame, and which raises up to four events as its play head passes given frames.

#include <cstdint>
#include <map>
#include <string>

namespace AnimeshSpline
{
class Spline;
}
class CSpline;

enum eAnimeshPlayModes
{
    ANIMESH_MODE_PLAYANDEND = 0,   // plays once and reports finished
    ANIMESH_MODE_PLAYANDSTICK = 1, // plays once and stays on its last frame, reported as held
    ANIMESH_MODE_LOOP = 2
};

struct AnimeshBinaryAlpha
{
    uint32_t numberOfAlphaValues = 0;
    uint32_t alphaBlend = 0;
    uint8_t* pAlphaValues = nullptr;
};

struct AnimeshBinaryLayer
{
    uint32_t splineType;
    float splineCurveTightness;
    uint32_t numberOfFrames;
    float frameRate; // seconds per frame
    char texturePath[128];
};

class AnimeshPath
{
public:
    AnimeshPath();
    virtual ~AnimeshPath();
    AnimeshPath(const AnimeshPath&) = delete;
    AnimeshPath& operator=(const AnimeshPath&) = delete;

    int GetInstance();
    // Reads one layer block from pData[0..size): the bytes it spans (a multiple of 16), or 0 when the layer was
    // loaded before or the block is malformed. The reason goes to `error` when given, to the log otherwise.
    uint32_t Load(const uint8_t* pData, uint32_t size, eAnimeshPlayModes play_mode, bool bSkinSpecific,
                  std::string* error = nullptr);
    void SetEventTime(int eventNum, float time);
    void Update(float dtime, int instanceID);
    void Render(int instanceID);
    void SetPlayHead(float newTime, int instanceID);
    float GetPlayHead(int instanceID);
    void Reset();
    float GetAnimationLength() const { return m_duration; }
    bool IsEventTriggerOn(int eventNum) const { return m_eventTriggers[eventNum & 3]; }
    bool IsFinished() const { return m_finished; }
    bool IsHeld() const { return m_held; }
    void IsPostRender(bool isPostRender) { m_postRender = isPostRender; }
    bool IsPostRender() const { return m_postRender; }

    float m_eventTimes[4];
    bool m_eventTriggers[4];
    bool m_instance[1];
    bool m_paused[1];
    float m_playHead[1];
    int m_currentFrame[1];
    int m_frameCount;
    float m_frameInterval;
    float m_duration;
    bool m_finished;
    bool m_held;
    bool m_postRender;
    float m_worldCenterX;
    float m_worldCenterY;
    float mScaleX;
    float mScaleY;
    eAnimeshPlayModes m_playMode;
    int m_alphaBlendMode;
    uint32_t m_texture;
    AnimeshBinaryAlpha m_aba;
    float m_fade;
    AnimeshSpline::Spline* m_pV0Spline;
    AnimeshSpline::Spline* m_pV1Spline;
    AnimeshSpline::Spline* m_pV2Spline;
    AnimeshSpline::Spline* m_pV3Spline;
    float m_vertexPos[4][2];
    uint32_t m_groupName;
    uint32_t m_crcName;
    char m_addressModeU;
    char m_addressModeV;
    float m_uv[4][2];
    std::map<uint32_t, CSpline*> m_paramMap;

private:
    AnimeshSpline::Spline** Corner(int c);
    bool InstanceExists(int instanceID, const char* message) const;
    void DestroyTracks();
};

// Owned by the effects manager, which advances its clock; it holds no layers of its own.
class AnimeshManager
{
public:
    void Initialise() { m_LocalTime = 0.0f; }
    void Update(float dtime) { m_LocalTime += dtime; }
    void Render() {}

    AnimeshPath* m_PathList = nullptr;
    float m_LocalTime = 0.0f;
};
