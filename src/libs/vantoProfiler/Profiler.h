#pragma once

#include <cstdint>

// Coloured, nested CPU segments of each frame against the microsecond clock. The frame being recorded and the last
// complete one are kept; the bars show the complete one over a scale of one frame at the minimum frame rate.
class Profiler
{
public:
    static constexpr int kMaxSegments = 200;
    static constexpr int MAX_NESTED_SEGMENTS = 50;

    struct Segment
    {
        uint32_t startTime;
        uint32_t endTime;
        uint32_t color; // RGBA, alpha forced to 0x80
        int stackLevel; // nesting depth when it started, 0 outermost
    };

    struct Info
    {
        uint32_t frameStart;
        Segment segmentList[kMaxSegments];
        int segmentIndex;
        Segment* stack[MAX_NESTED_SEGMENTS];
        int stackp;
    };

    static void Init(unsigned minFPS);

    static void Start_CPU_Frame();
    static void End_CPU_Frame();
    static void Start_CPU_Segment(unsigned colour);
    static void End_CPU_Segment();

    static void Start_GPU_Frame();
    static void End_GPU_Frame();
    static void End_GPU_Segment();

    static void TextStartTimer() {}
    static void TextStopTimer(const char*) {}

    // The last complete frames, as the overlay draws them.
    static const Info& LastCPUFrame();
    static const Info& LastGPUFrame();
    // The frame rate of the overlay's scale.
    static unsigned MinFPS();

    class ScopedCPUSegment
    {
    public:
        explicit ScopedCPUSegment(unsigned colour) { Start_CPU_Segment(colour); }
        ~ScopedCPUSegment() { End_CPU_Segment(); }
        ScopedCPUSegment(const ScopedCPUSegment&) = delete;
        ScopedCPUSegment& operator=(const ScopedCPUSegment&) = delete;
    };

private:
    static unsigned g_minFPS; // the frame rate of the scale
};
