/*
 * Turns one microphone's sound into a sung frequency and a loudness, a window at a time. The
 * constructor chains an adaptor, a decimator, a window accumulator and a gain stage; Update pulls
 * a window through them, transforms it and lets the PDA read the spectrum from a buffer both hold.
 * A second test, on the samples themselves, then decides how much of the gain counts in the
 * amplitude and whether the gain may climb further. It leans on readings kept from earlier frames,
 * so the order of the steps in SetCurrentFrequency matters. SetLowestChartNote prepares the shared
 * tables itself; Update does not.
 */
#include "main/game/logic/PitchDetection.h"

#include "base/StaticSingleton.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/AccumulatingSource.h"
#include "main/audio/AutoGainSource.h"
#include "main/audio/PitchUpSource.h"
#include "main/config/CMDLineHelper.h"
#include "main/game/logic/Fourier.h"
#include "main/game/logic/MidiInfo.h"
#include "main/game/logic/PeriodCorrelation.h"
#include "main/game/logic/SeriesFundamental.h"
#include "main/game/logic/SuperSimplePDA.h"
#include "main/microphone/MicAdaptor.h"
#include "main/microphone/NewMic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void InitPitchTables()
{
    // A function-local static is initialised once, and a second thread arriving meanwhile waits
    // for it, so further calls cost next to nothing.
    static const bool done = [] {
        StaticSingleton<Fourier>::Instance().Init();
        StaticSingleton<MidiInfo>::Instance().Init();
        return true;
    }();
    (void)done;
}

PitchDetection::PitchDetection(unsigned int microphoneId)
    : PitchDetection(Audio::GetNewMicFactory()->GetMic(microphoneId), microphoneId)
{
}

PitchDetection::PitchDetection(Audio::NewMic* mic, unsigned int microphoneId)
    : m_pFftAmplitudeBuffer(new float[kWindow]()), m_pMicInputBuffer(new float[kWindow]()), m_pPDA(nullptr),
      m_newmic(mic), m_source(nullptr), m_fundamentalFrequency(0.0f), m_measuredFrequency(0.0f),
      m_lowestFundamental(Audio::SuperSimplePDA::kLowestFundamental), m_recentFundamentals(), m_nextRecent(0),
      m_lastPeriodicFundamental(0.0f), m_framesSincePeriodic(kCarriedFrames), m_targetFrequency(0.0f),
      m_currentAmplitude(0.0f), m_microphoneId(microphoneId)
{
    VANTO_ASSERT(m_pMicInputBuffer);
    VANTO_ASSERT(m_pFftAmplitudeBuffer);

    VANTO_ASSERT(m_newmic);
    m_newmic->TryConnect();

    const unsigned int rate = m_newmic->GetSampleRate();
    // At 48000 Hz the factor is about 17.415, so the 256 decimated samples span about 93 ms of
    // sound.
    const float factor = static_cast<float>(rate) / kDetectionRate;
    vantoPrintf("Pitch up is %f from %d hz\n", factor, static_cast<int>(rate));
    Audio::AudioSource* adaptor = new Audio::MicAdaptor(m_newmic);
    // Band-limited, or a high voice's overtones and its consonants would fold back below its note.
    Audio::AudioSource* pitchUp =
        new Audio::PitchUpSource(*adaptor, kWindow, factor, Audio::PitchUpSource::Smoothing::kBandLimit);
    Audio::AudioSource* window = new Audio::AccumulatingSource(*pitchUp, kWindow);
    // Unclipped: the gain levels a low voice's pulses far past full scale, and clipping them adds false partials.
    m_source = new Audio::AutoGainSource(*window, kWindow, kMaxGain, Audio::AutoGainSource::Clipping::kNone);

    m_newmic->SetPlayback(true);
    SetPDA();
}

PitchDetection::~PitchDetection()
{
    m_newmic->SetPlayback(false);
    // The PDA is deleted before the spectrum buffer it holds a pointer to.
    delete m_source;
    delete m_pPDA;
    delete[] m_pFftAmplitudeBuffer;
    delete[] m_pMicInputBuffer;
    vantoPrintf("~PitchDetection exits\n");
}

float PitchDetection::BinWidth() { return kDetectionRate / static_cast<float>(kWindow); }

void PitchDetection::SetPDA()
{
    m_pPDA = new Audio::SuperSimplePDA(*m_newmic, m_pFftAmplitudeBuffer, kWindow, BinWidth());
    VANTO_ASSERT(m_pPDA);
}

void PitchDetection::Update(float targetFrequency)
{
    VANTO_ASSERT(targetFrequency > 0.0f);
    m_targetFrequency = targetFrequency;
    // With fake microphones set, the frequency and amplitude keep their last values.
    if (!CMDLineHelper::isCMDSet(CMDLineHelper::kCMDFakeMicrophones))
    {
        UpdateFft();
    }
}

void PitchDetection::SetLowestChartNote(unsigned int midiNote)
{
    InitPitchTables(); // a chart may be loaded before any frame is heard
    // Two semitones down, so 60 gives 58. The test for notes under 2 stops the unsigned
    // subtraction from wrapping to a huge number, and the clamp keeps the result inside the note
    // table.
    const unsigned int toneUnder =
        std::min(MidiInfo::kMidiNoteMax, std::max(MidiInfo::kMidiNoteStart, midiNote < 2 ? 0u : midiNote - 2));
    const float frequency = StaticSingleton<MidiInfo>::Instance().GetFrequency(toneUnder);
    // A chart can lower the search limit but not raise it.
    m_lowestFundamental = std::min(Audio::SuperSimplePDA::kLowestFundamental, frequency);
    m_pPDA->SetLowestFundamental(m_lowestFundamental);
}

void PitchDetection::UpdateFft()
{
    // Cleared first, so that when the source holds fewer than kWindow values the tail is silence
    // and not the previous frame's samples.
    std::memset(m_pMicInputBuffer, 0, sizeof(float) * kWindow);
    m_source->Update(GetPrevFrameTime());
    const unsigned long num = std::min(kWindow, m_source->NumValues());
    std::memcpy(m_pMicInputBuffer, m_source->GetValues(), sizeof(float) * num);

    StaticSingleton<Fourier>::Instance().ComputePower(m_pMicInputBuffer, m_pFftAmplitudeBuffer);
    SetCurrentFrequency();
}

void PitchDetection::SetCurrentFrequency()
{
    VANTO_ASSERT(m_pPDA);
    m_pPDA->SetTargetFrequency(m_targetFrequency);
    m_pPDA->Calculate();
    m_fundamentalFrequency = m_pPDA->GetFundamentalFrequency();
    m_currentAmplitude = m_pPDA->GetCurrentAmplitude();
    // What was heard decides whether it is a voice: the target only chooses what an attack reports, and must change
    // no later frame through the gain or the pitch history.
    m_measuredFrequency = m_pPDA->GetMeasuredFrequency();
    // Under the lowest note a person sings, and under a chart's lowest note, there is no voice, only mains hum or a
    // thump: nothing of it is heard. A bass an octave under a chart's C3 still is.
    const bool voiced =
        m_measuredFrequency >= std::min(kLowestVoice, m_lowestFundamental - Audio::kInterpolationStray * BinWidth());
    const float gain = m_source->m_gain;
    // Periodic comes last in the test, so the correlations are not worked out for a frame whose
    // gain is under the usual ceiling.
    const bool periodic = voiced && gain >= Audio::AutoGainSource::MAX_GAIN && Periodic();
    // Stored after Periodic has run: PitchHeld compares this reading with the six before it, and
    // storing sooner would replace the oldest with the reading itself. Unvoiced readings go in
    // too, so a single 0 makes PitchHeld fail for the next six frames.
    m_recentFundamentals[m_nextRecent] = m_measuredFrequency;
    m_nextRecent = (m_nextRecent + 1) % kHeldFrames;
    if (!voiced)
    {
        // A full counter also ends any carry-over, so a voice that returns must pass Periodic
        // afresh.
        m_currentAmplitude = 0.0f;
        m_framesSincePeriodic = kCarriedFrames;
        return;
    }
    // Under the usual ceiling the amplitude stands as measured, and the carry-over counter does
    // not move.
    if (gain < Audio::AutoGainSource::MAX_GAIN)
        return;
    if (periodic)
    {
        m_lastPeriodicFundamental = m_measuredFrequency;
        m_framesSincePeriodic = 0;
        m_source->ClimbPastUsualCeiling(GetPrevFrameTime());
        return;
    }
    // Takes back the gain above the usual ceiling: at twice MAX_GAIN the amplitude is halved.
    if (!CarriedOver())
        m_currentAmplitude *= Audio::AutoGainSource::MAX_GAIN / gain;
    // Counted after CarriedOver has looked: following a pass, the first two failing frames see 0
    // and 1 and keep their loudness, the third sees 2 and loses it.
    m_framesSincePeriodic = std::min(m_framesSincePeriodic + 1, kCarriedFrames);
}

bool PitchDetection::Near(float earlier, float now)
{
    // 30 cents is a ratio of about 1.0175, so 440 Hz accepts roughly 432.4 to 447.7 Hz. A zero on
    // either side fails.
    const float widest = std::exp2(kHeldCents / 1200.0f);
    return earlier > 0.0f && now <= earlier * widest && now * widest >= earlier;
}

bool PitchDetection::CarriedOver() const
{
    return m_framesSincePeriodic < kCarriedFrames && Near(m_lastPeriodicFundamental, m_measuredFrequency);
}

bool PitchDetection::PitchHeld() const
{
    // The slots start at zero, so this fails until six readings have been stored.
    for (float earlier : m_recentFundamentals)
    {
        if (!Near(earlier, m_measuredFrequency))
            return false;
    }
    return true;
}

bool PitchDetection::Periodic() const
{
    if (m_measuredFrequency <= 0.0f)
        return false;
    // In samples, and seldom whole: 220.5 Hz gives 12.5.
    const float period = kDetectionRate / m_measuredFrequency;
    const float correlation = Audio::PeriodCorrelation(m_pMicInputBuffer, kWindow, period);
    if (correlation >= kPeriodicCorrelation)
        return true;
    if (correlation < kHeldCorrelation)
        return false;
    // The held pitch is cheap to ask; the settled lags are worked out only for a window that may still pass.
    const bool noisy = correlation >= kNoisyPeriodicCorrelation;
    const bool held = PitchHeld();
    if (!noisy && !held)
        return false;
    // Two correlations differ by 2 at most, so the first lag replaces this start value or equals
    // it; the weaker of the two lags then decides.
    float contrast = 2.0f;
    for (float lag : kSettledLags)
        contrast = std::min(contrast, Audio::PeriodContrast(m_pMicInputBuffer, kWindow, period, lag));
    // A correlation of 0.5 needs a contrast of 0.6 here, one of 0.65 needs 0.65; with a held pitch
    // 0.4 is enough for either.
    if (noisy && contrast >= std::max(kLeastPeriodicContrast, correlation))
        return true;
    return held && contrast >= kHeldContrast;
}

float PitchDetection::GetCurrentMidiNote() const
{
    // Uses the reported frequency, so during an attack this is the target's note.
    return StaticSingleton<MidiInfo>::Instance().GetMidiNote(m_fundamentalFrequency);
}
