#pragma once
// The corner tracks of an animated-mesh layer: (x, y, time) keys packed into 16 bits each, followed linearly or
// along a cubic Hermite curve. Each track remembers the segment it used last, so a play head moving forward finds
// its segment in a step or two.

#include <cstdint>

namespace AnimeshSpline
{

// x = 853.5 + sx / 16, y = 853.5 + sy / 16, time = timeStamp / 64 s.
struct Vertex
{
    int16_t sx;
    int16_t sy;
    int16_t timeStamp;
};

struct outVertex
{
    float x;
    float y;
    float timeStamp;
};

enum SplineType
{
    kSplineType_Linear = 0,
    kSplineType_Cardinal = 1,
    kSplineType_NumberOfTypes = 2
};

class Spline
{
public:
    // The keys come from asset memory; m_pVertices is null when it is exhausted.
    Spline(SplineType type, uint32_t numberOfVerts, bool skinSpecific);
    virtual void Interpolate(float time, outVertex& fill) = 0;
    virtual ~Spline();
    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;

    // A track of that type placed in asset memory with its keys, or null when asset memory is exhausted. Its
    // memory returns with the asset water mark; callers destroy it with ~Spline alone.
    static Spline* Create(SplineType type, uint32_t numberOfVerts, float curveTightness);

    Vertex* m_pVertices;
    uint32_t m_numberOfVertices;
    uint32_t m_lastVertHint;
    bool m_bInAssetMemory;
    SplineType m_lineType;

protected:
    // Finds the segment around `time` (h, j and the fraction u within it) and answers true; answers false with
    // `fill` set to the end key when the time lies past the last key or before 0.
    bool FindSegment(float time, outVertex& fill, uint32_t& h, uint32_t& j, float& u);
};

class LinearSpline : public Spline
{
public:
    LinearSpline(uint32_t numberOfVerts, bool skinSpecific);
    void Interpolate(float time, outVertex& fill) override;
};

class CardinalSpline : public Spline
{
public:
    CardinalSpline(uint32_t numberOfVerts, bool skinSpecific);
    ~CardinalSpline() override;
    void Interpolate(float time, outVertex& fill) override;
    // Called once the keys are written.
    void GenerateTangents();

    Vertex* m_pTangents;
    float m_curveTightness;
};

} // namespace AnimeshSpline
