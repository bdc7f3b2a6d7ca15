/*
 * Keeps a curve's keys in a list ordered by time, where each key also points to its neighbours.
 * AddKey fills a new key and InsertKey files it; the curve owns its keys and frees them in
 * DeleteKey and Clear.
 */
#include "main/gfx/Animesh/CSpline.h"

#include <iterator>
#include <limits>

CSpline::CSpline()
    : m_name(0), m_preBehavior(CONSTANT), m_postBehavior(CONSTANT), m_bIsDirty(true),
      m_fLastTime(std::numeric_limits<float>::max()), m_fLastValue(std::numeric_limits<float>::min())
{
}

CSpline::~CSpline() { Clear(); }

void CSpline::AddKey(CSplineKey::SHAPE shape, float fTime, float fValue, float t, float c, float b, float p1, float p2,
                     float p3, float p4)
{
    CSplineKey* key = new CSplineKey;
    key->m_shape = shape;
    key->m_fTime = fTime;
    key->m_fValue = fValue;
    key->m_fTension = t;
    key->m_fContinuity = c;
    key->m_fBias = b;
    key->m_fParam[0] = p1;
    key->m_fParam[1] = p2;
    key->m_fParam[2] = p3;
    key->m_fParam[3] = p4;
    InsertKey(key);
}

void CSpline::InsertKey(CSplineKey* pKey)
{
    m_bIsDirty = true;
    // Files list their keys in time order, so the place is found from the back: appending costs nothing.
    auto it = m_keyList.end();
    // Stops behind a key of equal time: a new key at 2 goes between 2 and 3 in the list 1, 2, 3.
    while (it != m_keyList.begin() && (*std::prev(it))->m_fTime > pKey->m_fTime)
        --it;
    pKey->m_pNext = it == m_keyList.end() ? nullptr : *it;
    pKey->m_pPrev = it == m_keyList.begin() ? nullptr : *std::prev(it);
    if (pKey->m_pNext != nullptr)
        pKey->m_pNext->m_pPrev = pKey;
    if (pKey->m_pPrev != nullptr)
        pKey->m_pPrev->m_pNext = pKey;
    // The iterator still names the following key, so the list order matches the links just made.
    m_keyList.insert(it, pKey);
}

void CSpline::DeleteKey(std::list<CSplineKey*>::iterator it)
{
    CSplineKey* key = *it;
    // The neighbours are joined to each other before the key between them is freed.
    if (key->m_pPrev != nullptr)
        key->m_pPrev->m_pNext = key->m_pNext;
    if (key->m_pNext != nullptr)
        key->m_pNext->m_pPrev = key->m_pPrev;
    delete key;
    m_keyList.erase(it);
}

void CSpline::Clear()
{
    // DeleteKey invalidates its iterator, so the front is fetched anew each round.
    while (!m_keyList.empty())
        DeleteKey(m_keyList.begin());
}
