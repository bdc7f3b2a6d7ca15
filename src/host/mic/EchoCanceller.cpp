#include "host/mic/EchoCanceller.h"

#include <speex/speex_echo.h>

#include "host/mic/MicFormat.h"

namespace host
{
EchoCanceller::EchoCanceller()
    : m_state(speex_echo_state_init(int(kFrameSamples), int(MicSamplesForMilliseconds(kSpanMs))))
{
    int rate = int(kMicSampleRate);
    speex_echo_ctl(m_state, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
}

EchoCanceller::~EchoCanceller() { speex_echo_state_destroy(m_state); }

void EchoCanceller::Cancel(const short* heard, const short* played, short* out)
{
    speex_echo_cancellation(m_state, heard, played, out);
}
}
