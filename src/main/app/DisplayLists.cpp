#include "main/app/DisplayLists.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/gfx/Font/TextFit.h"
#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"

namespace
{
constexpr uint32_t kDisplayListSize = 768000;

void* g_displayLists[2] = {nullptr, nullptr};
int g_currentList = 0;

// The lists live in asset memory for the whole run.
void* AllocateListMemory(uint32_t size)
{
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_DISPLAY_LIST);
    void* mem = AllocateAssetMemoryWideAlign(size);
    VANTO_ASSERT(mem);
    return mem;
}
}

void InitDisplayLists()
{
    vantoPrintf("InitDisplayLists\n");
    vantoPrintf("Before\n:");
    HeapReport();
    for (int i = 0; i < 2; ++i)
    {
        vantoPrintf("list %d\n", i);
        g_displayLists[i] = AllocateListMemory(kDisplayListSize);
        VANTO_ASSERT_MSG(g_displayLists[i] != nullptr, "list");
        if (!g_displayLists[i])
            vantoPanic("no memory for the display lists");
        vantoPrintf("%x\n", static_cast<unsigned>(*static_cast<uint8_t*>(g_displayLists[i])));
    }
    g_currentList = 0;
    vantoPrintf("After Display Lists:\n");
    HeapReport();
}

void* GetDisplayList() { return g_displayLists[g_currentList]; }
uint32_t GetDisplayListSize() { return kDisplayListSize; }
// Every frame, the loading and disc-error screens' own included, ends here: its texts are checked as one picture.
void SwapDisplayList()
{
    textfit::EndFrame();
    g_currentList = 1 - g_currentList;
}
