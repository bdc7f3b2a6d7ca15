#include "main/awards/AwardsDb.h"

AwardsDb::AwardsDb()
    : SaveGameProperty(kAwardsDb),
      m_awardProgress(kNumAwards),
      m_revealedAwards(kNumAwards),
      m_dataSize(m_awardProgress.GetDataSize() + kNumAwards)
{
}

unsigned long AwardsDb::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* out = static_cast<unsigned char*>(data);
    const unsigned long awards = m_awardProgress.Serialize(out, room);
    m_revealedAwards.Serialize(out + awards, room - awards);
    return m_dataSize;
}

unsigned long AwardsDb::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* in = static_cast<unsigned char*>(data);
    const unsigned long awards = m_awardProgress.DeSerialize(in, room);
    m_revealedAwards.DeSerialize(in + awards, room - awards);
    return m_dataSize;
}
