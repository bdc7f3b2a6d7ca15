#pragma once

// Constant facts about the program being run. Every edition's code is compiled into every program; code asks the
// record with a plain `if`, so a branch never goes stale in one build.

enum class TvFamily
{
    kNtsc,
    kPal
};

struct Edition
{
    const char* programName;
    TvFamily tvFamily;
    const char* const* languages; // language names as the string files name them, null-terminated list
    bool hasCommandLine;
    bool debugChecks;    // assertions and logging
    bool laterCodeState; // the later code state of the NTSC release
    bool languageSelectScreen;
};

// The edition of the running program: each program links one record (src/editions/Edition_<name>.cpp).
const Edition& CurrentEdition();

extern const Edition kDebugEdition;
extern const Edition kNtscEdition;
extern const Edition kNordicEdition;
extern const Edition kEuropeEdition;
