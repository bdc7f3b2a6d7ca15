#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host
{
// The newest stretch of what the output mixed, as mono, for a microphone that hears the program's own sound. Frames
// are counted from the output's first; the mixer writes, a microphone reads on another thread.
class OutputLoopback
{
public:
    explicit OutputLoopback(size_t keepFrames);

    // The mixer's block of interleaved stereo, starting at output frame `first`.
    void Write(const float* interleaved, size_t frames, uint64_t first);
    // One past the last frame written; 0 before the first.
    uint64_t End() const;
    // Frame `frame` as mono; silence for one not written or no longer kept.
    float At(uint64_t frame) const;
    // `count` frames from `first` on, as At gives them, under one lock.
    void Read(uint64_t first, size_t count, float* out) const;

private:
    mutable std::mutex m_mutex;
    std::vector<float> m_ring;
    uint64_t m_begin = 0; // first frame still kept
    uint64_t m_end = 0;
};
}
