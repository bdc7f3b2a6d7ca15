/*
 * Serves microphone samples from a vector it owns, so a test prepares the whole recording up front
 * and hands it over through the base interface.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/mic/MicSampleSource.h"

// Samples made in code for a fed microphone, held whole.
class HeldMicSamples : public host::MicSampleSource
{
public:
    explicit HeldMicSamples(std::vector<short> samples) : m_samples(std::move(samples)) {}

    static std::unique_ptr<host::MicSampleSource> Of(std::vector<short> samples)
    {
        return std::make_unique<HeldMicSamples>(std::move(samples));
    }

    size_t Length() const override { return m_samples.size(); }
    // The index goes unchecked, so it must stay below Length().
    short At(size_t index) override { return m_samples[index]; }

private:
    std::vector<short> m_samples;
};
