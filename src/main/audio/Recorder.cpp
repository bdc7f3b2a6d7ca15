#include "main/audio/Recorder.h"

#include "main/audio/VantoCodec.h"
#include "main/memory/AssetMemory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Audio
{
namespace
{
Recorder* s_standIn = nullptr;
}

Recorder* Recorder::Get()
{
    if (s_standIn)
        return s_standIn;
    static Recorder s_instance;
    return &s_instance;
}

void Recorder::StandInForTests(Recorder* recorder) { s_standIn = recorder; }

Recorder::Recorder() { SetDataBuffers(16, 300); }

Recorder::~Recorder() { delete m_Encoder; }

void Recorder::SetDataBuffers(int bitsPerSecond, int LengthInSeconds)
{
    if (bitsPerSecond <= 0 || LengthInSeconds <= 0)
        return;
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_ENCORE);
    m_dataBuffer = static_cast<unsigned char*>(AllocateAssetMemory(static_cast<uint32_t>(m_DataBufferSize)));
    if (!m_dataBuffer)
        return;
    // Written through once, so the whole buffer is held from the start: the program's memory then stays flat
    // however long a song records, and the longest song fits in what it shows at the first.
    std::memset(m_dataBuffer, 0, m_DataBufferSize);
    delete m_Encoder;
    m_Encoder = new VantoCodec(m_recodedSampleRate, m_DataBufferSize, bitsPerSecond);
    m_Encoder->AddHeader(m_dataBuffer);
}

int Recorder::StartRecord(int sampleRate)
{
    m_BufferPos = 0;
    m_SampleRate = sampleRate;
    if (m_Encoder)
        m_Encoder->StartEncode(sampleRate);
    return 0;
}

void Recorder::UpdateBuffer(const float* data, unsigned long length)
{
    if (m_Encoder)
        m_Encoder->encode(data, length);
}

float Recorder::GetRecordedSeconds() const
{
    if (!m_Encoder)
        return 0.0f;
    return static_cast<float>(m_Encoder->GetRecordHeadPosition()) / static_cast<float>(m_recodedSampleRate);
}

void Recorder::SetRecordedSeconds(float seconds)
{
    if (!m_Encoder)
        return;
    // A time past any recording (a video's end marker) asks for a place the buffer refuses, not a wrapped one.
    const double samples = std::clamp(static_cast<double>(m_recodedSampleRate) * seconds, 0.0,
                                      static_cast<double>(std::numeric_limits<unsigned int>::max()));
    m_Encoder->SetRecordHeadPosition(static_cast<unsigned int>(samples), true);
}

void Recorder::EndRecord()
{
    if (m_Encoder)
        m_Encoder->EndEncode();
}

int Recorder::GetDataLength() const { return m_Encoder ? static_cast<int>(m_Encoder->GetSize()) : 0; }
}
