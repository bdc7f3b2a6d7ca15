#pragma once

class PDA;

// Once per process: the transform and the note table every detector shares.
void InitPitchTables();

namespace Audio
{
class AudioSource;
class AutoGainSource;
class NewMic;
} // namespace Audio

// One singer's pitch detector. Each frame the microphone is band-limited and decimated to 2756.25 Hz, held as a
// 256-sample window, gain-controlled and transformed; the strongest low peak of the spectrum,
// over the number of the voice's harmonic it is, gives the sung frequency.
class PitchDetection
{
public:
    static constexpr float kDetectionRate = 2756.25f; // Hz, 48 kHz / 17.41497
    static constexpr unsigned long kWindow = 256;
    // The detector's gain ceiling, 42 dB: a quiet microphone's voice (-35 dBFS RMS), even a high one that keeps little
    // of its energy in the detection band (its overtones lie above it), is raised to the level a headset's reaches, so
    // the loudness rule hears it as it hears a louder one. Past the usual ceiling the gain climbs only while the window
    // repeats as a voice does (Periodic), and fast: the room's noise between songs does not raise it, and a singer is
    // heard within seconds. The monitor keeps the usual ceiling.
    static constexpr float kMaxGain = 128.0f;
    // Gain above the usual ceiling counts in the frame's amplitude only when the window repeats at the sung period
    // this well: a whisper, hiss or the room's noise stays as loud as the usual ceiling leaves it.
    static constexpr float kPeriodicCorrelation = 0.7f;
    // Noise as loud as the voice in the detection band lowers that correlation, however plain the voice: a window that
    // still repeats this well, and is more alike a period on than half a period on (PeriodContrast) at each of these
    // lags by at least its correlation and this floor, is a voice in noise. A tone in noise shows about twice its
    // correlation there; a singer's vibrato and the noise take up to half of it. Noise alone is no more alike at the
    // one lag than at the other; a whisper's resonances, which ring for a few milliseconds, have died away by 11.6 and
    // 23 ms.
    static constexpr float kNoisyPeriodicCorrelation = 0.4f;
    static constexpr float kLeastPeriodicContrast = 0.6f;
    static constexpr float kSettledLags[] = {32.0f, 64.0f}; // samples
    // A high note keeps only its fundamental in the band, so noise of a like level there leaves its window repeating
    // little better than a whisper's resonance does. A voice holds its pitch from one window to the next, where the
    // strongest peak of noise or a whisper wanders: a window that repeats this well, stands out this far at the settled
    // lags, and whose pitch has held within kHeldCents through the last kHeldFrames frames, back to a window that
    // shares none of its samples, is a voice too.
    static constexpr float kHeldCorrelation = 0.2f;
    static constexpr float kHeldContrast = 0.4f;
    static constexpr float kHeldCents = 30.0f;
    static constexpr unsigned int kHeldFrames = 6;
    // A voice is still a voice in the frame or two its noise takes under those figures: a window that fails them
    // within kCarriedFrames frames of one that passed, its pitch within kHeldCents of that one's, keeps its loudness,
    // though it does not raise the gain.
    static constexpr unsigned int kCarriedFrames = 2;
    // Hz: B1, under a bass's lowest notes and over mains hum at 50 or 60 Hz.
    static constexpr float kLowestVoice = 61.74f;

    // The factory's microphone of that number.
    explicit PitchDetection(unsigned int microphoneId);
    // A microphone given directly (tools and tests feed their own).
    PitchDetection(Audio::NewMic* mic, unsigned int microphoneId);
    ~PitchDetection();

    PitchDetection(const PitchDetection&) = delete;
    PitchDetection& operator=(const PitchDetection&) = delete;

    // Once a frame, with the frequency of the note the singer should be singing (440 Hz when
    // there is none); it is reported for a moment after a sound starts from quiet.
    void Update(float targetFrequency);

    // The chart's lowest note (MIDI): fundamentals are looked for down to a tone under it, and never above D2 so a
    // singer an octave under a high chart is still heard.
    void SetLowestChartNote(unsigned int midiNote);

    float GetCurrentMidiNote() const;
    float GetFundamentalFrequency() const { return m_fundamentalFrequency; }
    float GetCurrentAmplitude() const { return m_currentAmplitude; }

    // Width of one spectrum bin in hertz: the detection rate over the window length.
    static float BinWidth();

private:
    void SetPDA();
    void UpdateFft();
    void SetCurrentFrequency();
    // Whether this window repeats at the sung period: a voice, clean or in noise, rather than noise alone.
    bool Periodic() const;
    // Whether each of the last kHeldFrames frames read a fundamental within kHeldCents of this frame's.
    bool PitchHeld() const;
    // Whether this window failed Periodic so shortly after one that passed, and so near its pitch, that it is the same
    // voice (kCarriedFrames).
    bool CarriedOver() const;
    // Whether two readings lie within kHeldCents of each other.
    static bool Near(float earlier, float now);

    float* m_pFftAmplitudeBuffer; // this frame's power spectrum
    float* m_pMicInputBuffer;     // this frame's transform input
    PDA* m_pPDA;
    Audio::NewMic* m_newmic;                 // the factory's
    Audio::AutoGainSource* m_source;         // outermost filter of the chain, owned
    float m_fundamentalFrequency;            // reported: the target during an attack
    float m_measuredFrequency;               // heard, whatever the target
    float m_lowestFundamental;               // Hz: series looked for no lower
    float m_recentFundamentals[kHeldFrames]; // the last frames' measured readings, the oldest overwritten first
    unsigned int m_nextRecent;
    float m_lastPeriodicFundamental;    // the reading of the last window that passed Periodic
    unsigned int m_framesSincePeriodic; // counted up to kCarriedFrames
    float m_targetFrequency;
    float m_currentAmplitude;
    unsigned int m_microphoneId;
};
