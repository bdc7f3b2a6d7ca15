#pragma once

#include <cstdint>

// Main heap: every `operator new` block is 32-byte aligned and zero-filled. Parts of the program rely on the zero
// fill. The counters are kept by programs with debug checks only.

int AllocatedMemory();
int NumAllocations();
uint32_t MaxMemoryUse();
void HeapReport();
void AssertIntact(const void* p);
void InitMemoryThreadSafe();
