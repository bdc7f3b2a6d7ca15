#pragma once

#include "base/StaticSingleton.h"

#include <fftw3.h>

// The one 256-point real transform shared by every pitch detector; detectors therefore run one
// after the other on the main thread.
class Fourier : public StaticSingleton<Fourier>
{
public:
    static constexpr unsigned int kSize = 256;

    Fourier();
    ~Fourier();

    // Once at start-up: buffers and the plan.
    void Init();

    // kSize samples in, kSize squared magnitudes out. No window, no scaling; bins above the
    // Nyquist bin stay 0.
    void ComputePower(const float* pInputData, float* pOutputData);

    // The transform step alone.
    void MakeFft(const float* pInputData);

private:
    float* m_pFourierIn;
    fftwf_complex* m_pFourierOut;
    float* m_pPowerSpectrum;
    fftwf_plan m_plan;
    bool m_initialised;
};
