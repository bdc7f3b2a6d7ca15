/*
 * Copies 256 samples into a member buffer, runs a prepared FFTW real-to-complex transform on it
 * and hands back squared magnitudes. Init must run once before the rest, since it creates the
 * buffers and the plan. Results pass through those same buffers, so two calls must not overlap.
 */
#include "main/game/logic/Fourier.h"

#include "base/vantoAssert.h"

#include <cstring>

Fourier::Fourier()
    : m_pFourierIn(nullptr), m_pFourierOut(nullptr), m_pPowerSpectrum(nullptr), m_plan(nullptr), m_initialised(false)
{
}

Fourier::~Fourier()
{
    if (m_initialised)
    {
        // FFTW memory goes back through fftwf_free and the new[] array through delete[]; without
        // Init there is nothing to release.
        fftwf_destroy_plan(m_plan);
        fftwf_free(m_pFourierOut);
        fftwf_free(m_pFourierIn);
        delete[] m_pPowerSpectrum;
    }
}

void Fourier::Init()
{
    VANTO_ASSERT(!m_initialised);
    m_pPowerSpectrum = new float[kSize]();
    m_pFourierIn = static_cast<float*>(fftwf_malloc(sizeof(float) * kSize));
    m_pFourierOut = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * kSize));
    // Estimated, not measured: start-up must not spend time timing transforms.
    m_plan = fftwf_plan_dft_r2c_1d(static_cast<int>(kSize), m_pFourierIn, m_pFourierOut, FFTW_ESTIMATE);
    m_initialised = true;
}

void Fourier::MakeFft(const float* pInputData)
{
    // The plan is bound to this buffer, so the input has to be copied into it before each execute.
    std::memcpy(m_pFourierIn, pInputData, sizeof(float) * kSize);
    fftwf_execute(m_plan);
}

void Fourier::ComputePower(const float* pInputData, float* pOutputData)
{
    VANTO_ASSERT(m_initialised);
    VANTO_ASSERT(m_pPowerSpectrum);
    VANTO_ASSERT(pInputData);
    VANTO_ASSERT(pOutputData);
    MakeFft(pInputData);
    // Above the Nyquist bin the power stays the 0 it was given at Init.
    for (unsigned int k = 0; k <= kSize / 2; ++k)
    {
        const float re = m_pFourierOut[k][0];
        const float im = m_pFourierOut[k][1];
        m_pPowerSpectrum[k] = re * re + im * im;
    }
    std::memcpy(pOutputData, m_pPowerSpectrum, sizeof(float) * kSize);
}
