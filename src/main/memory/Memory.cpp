#include "main/memory/Memory.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
constexpr size_t kAlignment = 32;

std::atomic<int> g_allocations{0};
std::atomic<int64_t> g_allocatedBytes{0};
std::atomic<int64_t> g_maxMemoryUse{0};

bool CountingOn() { return CurrentEdition().debugChecks; }

// A zero-filled 32-byte aligned block, counted; null when there is no memory.
void* AllocateZeroed(size_t size) noexcept
{
    size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (rounded < size)
        return nullptr;
    if (rounded == 0)
        rounded = kAlignment;
    void* p = std::aligned_alloc(kAlignment, rounded);
    if (!p)
        return nullptr;
    std::memset(p, 0, rounded);
    if (CountingOn())
    {
        ++g_allocations;
        int64_t now = g_allocatedBytes += static_cast<int64_t>(malloc_usable_size(p));
        int64_t max = g_maxMemoryUse.load();
        while (now > max && !g_maxMemoryUse.compare_exchange_weak(max, now))
        {
        }
    }
    return p;
}

void* Allocate(size_t size)
{
    void* p = AllocateZeroed(size);
    // Running out of memory is a programming error in the debug program; a release program cannot go on without
    // the block either, so it ends with a message instead of handing a null pointer to code that never checks.
    VANTO_ASSERT_MSG(p != nullptr, "mem");
    if (!p)
        vantoPanic("out of memory allocating %zu bytes", size);
    return p;
}

void Free(void* p)
{
    if (!p)
        return;
    if (CountingOn())
    {
        --g_allocations;
        g_allocatedBytes -= static_cast<int64_t>(malloc_usable_size(p));
    }
    std::free(p);
}

}

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateZeroed(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateZeroed(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

int AllocatedMemory() { return static_cast<int>(g_allocatedBytes.load()); }
int NumAllocations() { return g_allocations.load(); }
uint32_t MaxMemoryUse() { return static_cast<uint32_t>(g_maxMemoryUse.load()); }

void HeapReport() { vantoPrintf("%d bytes over %d allocations\n", AllocatedMemory(), NumAllocations()); }

void AssertIntact(const void* p) { VANTO_ASSERT(p); }

void InitMemoryThreadSafe() {}
