#include "main/memory/AssetMemory.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// The console's second bank is 64 MiB; 5 MiB of it stay with the system.
constexpr uint32_t kSecondBankSize = 64u * 1024 * 1024;
constexpr uint32_t kSystemReserve = 0x500000;
constexpr uint32_t kLoggedAllocationSize = 35840;

struct WaterMark
{
    uint32_t tag;
    uint32_t head;
};

std::mutex g_heapLock;
uint8_t* g_heap = nullptr;
uint32_t g_head = 0;
// Everything at and above this offset has never been handed out since the pages were last given back, so it
// reads as zero and takes no memory until it is written.
uint32_t g_untouched = 0;
std::vector<WaterMark> g_marks;

uint32_t PageSize() { return static_cast<uint32_t>(sysconf(_SC_PAGESIZE)); }

// Gives the whole pages from offset up back to the system; they read as zero again.
void ReleasePagesFrom(uint32_t offset)
{
    const uint32_t page = PageSize();
    const uint32_t firstWholePage = (offset + page - 1) / page * page;
    if (firstWholePage < g_untouched &&
        madvise(g_heap + firstWholePage, g_untouched - firstWholePage, MADV_DONTNEED) == 0)
        g_untouched = firstWholePage;
}
}

uint32_t g_InitialAssetMemorySize = 0;
uint32_t g_allocatedAssetBytes = 0;
uint32_t g_tag = 1;

void InitAssetMemory()
{
    std::lock_guard<std::mutex> lock(g_heapLock);
    if (!g_heap)
    {
        g_InitialAssetMemorySize = kSecondBankSize - kSystemReserve;
        // Fresh anonymous pages: zero, and only resident once used.
        void* heap =
            mmap(nullptr, g_InitialAssetMemorySize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        g_heap = heap == MAP_FAILED ? nullptr : static_cast<uint8_t*>(heap);
        VANTO_ASSERT_MSG(g_heap != nullptr, "heap");
        if (!g_heap)
            vantoPanic("no memory for the asset heap");
        g_untouched = 0;
    }
    ReleasePagesFrom(0);
    g_head = 0;
    g_marks.clear();
    g_tag = 1;
    g_allocatedAssetBytes = 0;
    AssetMemoryVisualiser::Init(g_heap, g_InitialAssetMemorySize);
}

void* AllocateAssetMemoryAlign(uint32_t size, uint32_t alignment)
{
    void* p = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_heapLock);
        if (alignment == 0)
            alignment = 4;
        uintptr_t base = reinterpret_cast<uintptr_t>(g_heap);
        uint64_t start = (base + g_head + alignment - 1) / alignment * alignment - base;
        if (g_heap && start + size <= g_InitialAssetMemorySize)
        {
            p = g_heap + start;
            g_head = static_cast<uint32_t>(start + size);
            // Blocks come back zero-filled, also where an earlier bracket left data; pages never used are zero
            // already and stay untouched until the block's owner writes them.
            if (start < g_untouched)
                std::memset(p, 0, std::min<uint64_t>(size, g_untouched - start));
            if (g_head > g_untouched)
                g_untouched = g_head;
        }
        AssetMemoryVisualiser::Alloc(p, size);
        g_allocatedAssetBytes += size;
    }
    if (size > kLoggedAllocationSize)
        vantoPrintf("********** %d, total now %fMB\n", static_cast<int>(size),
                    static_cast<double>(g_allocatedAssetBytes >> 10) / 1024.0);
    return p;
}

void* AllocateAssetMemory(uint32_t size) { return AllocateAssetMemoryAlign(size, 32); }
void* AllocateAssetMemoryWideAlign(uint32_t size) { return AllocateAssetMemoryAlign(size, 32); }

uint32_t PlaceAssetMemoryWaterMark()
{
    std::lock_guard<std::mutex> lock(g_heapLock);
    AssetMemoryVisualiser::PlaceWaterMark();
    g_marks.push_back({g_tag, g_head});
    return g_tag++;
}

void RestoreAssetMemoryWaterMark(uint32_t mark)
{
    std::lock_guard<std::mutex> lock(g_heapLock);
    AssetMemoryVisualiser::RestoreWaterMark(mark);
    VANTO_ASSERT(mark < g_tag);
    size_t index = 0;
    while (index < g_marks.size() && g_marks[index].tag != mark)
        ++index;
    bool ok = index < g_marks.size();
    VANTO_ASSERT(ok);
    if (!ok)
        return;
    g_head = g_marks[index].head;
    ReleasePagesFrom(g_head);
    g_marks.resize(index);
    g_tag = mark;
}

uint32_t AssetMemoryFree()
{
    std::lock_guard<std::mutex> lock(g_heapLock);
    return g_InitialAssetMemorySize - g_head;
}

uint32_t AssetMemorySize() { return g_InitialAssetMemorySize; }

namespace AssetMemoryVisualiser
{
void Init(void*, uint32_t) {}
void Alloc(void*, uint32_t) {}
void PlaceWaterMark() {}
void RestoreWaterMark(uint32_t) {}
void SetActiveAllocType(AllocType) {}
void Draw() {}
void DrawWarning() {}
}
