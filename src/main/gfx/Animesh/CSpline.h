#pragma once
// Keyed value curves that a layer block may carry for named attributes. They are kept in time order for the tools'
// sake; nothing in the game evaluates them.

#include <cstdint>
#include <list>

class CSplineKey
{
public:
    enum SHAPE
    {
        TCB = 0,
        HERMITE = 1,
        BEZIER = 2,
        LINEAR = 3,
        STEPPED = 4,
        BEZIER2 = 5
    };

    virtual ~CSplineKey() = default;

    CSplineKey* m_pPrev = nullptr;
    CSplineKey* m_pNext = nullptr;
    float m_fValue = 0.0f;
    float m_fTime = 0.0f;
    SHAPE m_shape = LINEAR;
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
    float m_fParam[4] = {};
};

class CSpline
{
public:
    enum BEHAVIOR
    {
        RESET = 0,
        CONSTANT = 1,
        REPEAT = 2,
        OSCILLATE = 3,
        OFFSET = 4,
        LINEAR = 5
    };

    CSpline();
    virtual ~CSpline();
    CSpline(const CSpline&) = delete;
    CSpline& operator=(const CSpline&) = delete;

    void AddKey(CSplineKey::SHAPE shape, float fTime, float fValue, float t, float c, float b, float p1, float p2,
                float p3, float p4);
    // Takes ownership; a key goes after every key of the same or an earlier time.
    void InsertKey(CSplineKey* pKey);
    void DeleteKey(std::list<CSplineKey*>::iterator it);
    void Clear();

    uint32_t m_name;
    std::list<CSplineKey*> m_keyList;
    BEHAVIOR m_preBehavior;
    BEHAVIOR m_postBehavior;
    bool m_bIsDirty;
    float m_fLastTime;
    float m_fLastValue;
};
