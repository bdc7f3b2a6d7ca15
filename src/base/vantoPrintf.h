#pragma once

// The program's one log print. Serialised by a mutex once InitPrintfThreadSafe has run; prints nothing in release
// programs.
void vantoPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

void InitPrintfThreadSafe();

// The system libraries' report function, routed through the same print.
void OSReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
