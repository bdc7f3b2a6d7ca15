#pragma once

// The program's one log print. Serialised by a mutex once InitPrintfThreadSafe has run; prints nothing in release
// programs unless their log is asked for.
void vantoPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Has a release program print its log as the debug program does, for unattended runs that read it.
void PrintLogInReleasePrograms(bool on);
bool LogPrinted();

void InitPrintfThreadSafe();

// The system libraries' report function, routed through the same print.
void OSReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
