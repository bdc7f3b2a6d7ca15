#pragma once

// Small vector, box and easing helpers shared by the scene graph, widgets and effects.
namespace vantoMath
{

struct Float3
{
    float x;
    float y;
    float z;
};

class vector3
{
public:
    vector3() : mImpl{0.0f, 0.0f, 0.0f} {}
    vector3(float x, float y, float z) : mImpl{x, y, z} {}

    float GetX() const { return mImpl.x; }
    float GetY() const { return mImpl.y; }
    float GetZ() const { return mImpl.z; }
    void SetX(float val) { mImpl.x = val; }
    void SetY(float val) { mImpl.y = val; }
    void SetZ(float val) { mImpl.z = val; }
    void SetXYZ(float x, float y, float z) { mImpl = {x, y, z}; }

    float Length() const;
    float LengthSq() const;

    Float3 mImpl;
};

// World matrices of the scene graph: storage only.
struct Matrix44
{
    float mImpl[4][4];
};

class AABBox
{
public:
    AABBox(float x1, float y1, float z1, float x2, float y2, float z2) : TL(x1, y1, z1), BR(x2, y2, z2) {}
    AABBox(const vector3& tl, const vector3& br) : TL(tl), BR(br) {}

    // Edges count as inside, so a pointer on a button's border still hits it.
    bool Contains(const vector3& v) const;
    void GetCenter(vector3& v) const;

    vector3 TL;
    vector3 BR;
};

float HermitInterp(float f);
float SinInterp(float f);
float BoingInterp(float f);
float BoingInterp(float valAt0, float valAt1, float fraction);

} // namespace vantoMath
