#pragma once

#include <cstdint>

// Asset memory: one frame heap for bulky data whose lifetime follows loading phases. Nothing is freed piece by
// piece: a loader places a water mark before it allocates and restores the mark to release everything after it.

void InitAssetMemory();
// Null when the heap is exhausted; callers check.
void* AllocateAssetMemoryAlign(uint32_t size, uint32_t alignment);
void* AllocateAssetMemory(uint32_t size);
void* AllocateAssetMemoryWideAlign(uint32_t size);
uint32_t PlaceAssetMemoryWaterMark();
void RestoreAssetMemoryWaterMark(uint32_t mark);

uint32_t AssetMemoryFree();
uint32_t AssetMemorySize();

// What an asset allocation is for, kept for the debug program's memory view.
namespace AssetMemoryVisualiser
{
enum AllocType
{
    ALLOC_TYPE_GENERAL = 0,
    ALLOC_TYPE_TEXTURE = 1,
    ALLOC_TYPE_TEXTURE_MANAGER = 2,
    ALLOC_TYPE_ENCORE = 3,
    ALLOC_TYPE_SOUND = 4,
    ALLOC_TYPE_SYSTEM = 5,
    ALLOC_TYPE_EFFECT = 6,
    ALLOC_TYPE_DISPLAY_LIST = 7,
    NUM_ALLOC_TYPES = 8,
};

struct Heap
{
    uint8_t* address;
    uint32_t size;
    AllocType allocType;
    int numAllocations;
};

// The view draws nothing; its entries exist so that allocating code can tag its work.
void Init(void* start, uint32_t size);
void Alloc(void* p, uint32_t size);
void PlaceWaterMark();
void RestoreWaterMark(uint32_t mark);
void SetActiveAllocType(AllocType type);
void Draw();
void DrawWarning();
}
