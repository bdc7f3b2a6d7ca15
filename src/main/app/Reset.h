#pragma once

#include "libs/vantoThreads/vthread.h"

#include <atomic>

// A pending request to leave the program. Writers store it; TRIL_Reset carries it out at the next poll.
enum eResetState
{
    TRIL_RESET_NONE = 0,
    TRIL_RESET_RESTART = 1,
    TRIL_RESET_MENU = 2,
    TRIL_RESET_DATA_MANAGER = 3,
    TRIL_RESET_SHUTDOWN = 4,
};

extern std::atomic<eResetState> g_ResetState;
extern vthread_mutex g_resetMutex;

void InitResetMutex();
void ResetCallback();
void PowerCallback();
// Carries out a pending request; returns at once when none is pending, otherwise never returns.
void TRIL_Reset(eResetState state);
void DVDCheckCallback(int result, void* block);
