#pragma once

#include <ctime>

// Processor time of the whole process (every thread), for measures of how much of one core a run takes.
inline double CpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}
