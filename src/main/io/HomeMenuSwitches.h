#pragma once

// Counted switches that hold the HOME menu disabled and its HOME icon enabled around long operations (the loading
// screen, slow reads, disc errors). Calls must be balanced; the outermost pair decides, inner pairs only count.
// Safe from any thread.
void NestedEnableHomeMenu(bool enable);
void NestedEnableHomeIcon(bool enable);
// Made by IO_Init.
void InitHomeMenuSwitchMutexes();
