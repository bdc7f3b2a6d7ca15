#pragma once

// Programming errors stop the debug program with the failed condition, the source file and the line. Release
// programs skip the check.
#define VANTO_ASSERT(cond) VANTO_ASSERT_MSG(cond, #cond)
#define VANTO_ASSERT_MSG(cond, text)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (vantoAssertionsOn() && !(cond))                                                                            \
            vantoAssertFailed(text, __FILE__, __LINE__);                                                               \
    } while (0)

bool vantoAssertionsOn();
[[noreturn]] void vantoAssertFailed(const char* text, const char* file, int line);

// An unrecoverable system state: prints the message in every program and stops.
[[noreturn]] void vantoPanic(const char* format, ...) __attribute__((format(printf, 1, 2)));
