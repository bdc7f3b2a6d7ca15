/*
 * Hands the renderer its allocators, starts it, and sets the clear, projection, scissor and
 * viewport state for drawing. The size table must be filled, as InitGL does, before a scaled
 * viewport is set. SetScreenSizeGL only stores an index into that table; the next SetViewportGL or
 * RestoreViewportAndScissorGL turns it into a centred viewport.
 */
#include "main/gfx/vgl_interface.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Trillo.h"
#include "main/memory/AssetMemory.h"

std::vector<float> gScreenSizes;
// Index 4 is the last of the five factors, 1.0, so the picture starts at full size.
int gScreenSizeIndex = 4;

void* vgl_data_allocator(uint32_t size)
{
    if (size >= 1024)
        vantoPrintf("Confusion:  VantoGL asked for %d bytes of data memory\n", static_cast<int>(size));
    return new char[size];
}

void vgl_data_deallocator(void* p) { delete[] static_cast<char*>(p); }

void* vgl_asset_allocator(uint32_t size)
{
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_TEXTURE);
    return AllocateAssetMemoryWideAlign(size);
}

// Asset memory comes back only when a water mark is restored.
void vgl_asset_deallocator(void*) {}

void InitGL()
{
    vantoGlSetDataMemoryManager(vgl_data_allocator, vgl_data_deallocator);
    vantoGlSetAssetMemoryManager(vgl_asset_allocator, vgl_asset_deallocator);
    vantoGlInit();
    vantoGlSetViewport(0, 0, static_cast<int>(vantoGlDisplayWidth()), static_cast<int>(vantoGlDisplayHeight()));
    vantoGlSetScissorRegion(0.0f, 1.0f, 0.0f, 1.0f);
    vantoGlClear(3);
    const int previousMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(1);
    vantoGlLoadIdentity();
    SetupScreenSizeHelper();
    SetOrthoGL();
    vantoGlMatrixMode(previousMode);
    vantoGlUpdateMatrix();
    vantoGlSetMipMapping();
}

void SetupScreenSizeHelper()
{
    for (float factor : {0.6f, 0.7f, 0.8f, 0.9f, 1.0f})
        gScreenSizes.push_back(factor);
}

void SetScreenSizeGL(int sizeIndex)
{
    // With the five factors loaded, an index of 7 ends up as 4 and -1 as 0.
    const int count = static_cast<int>(gScreenSizes.size());
    VANTO_ASSERT_MSG(sizeIndex >= 0 && sizeIndex < count, "sizeIndex >= 0 && sizeIndex < (int) gScreenSizes.size()");
    // The index can come from save data: a release program keeps it inside the table.
    if (sizeIndex < 0)
        sizeIndex = 0;
    else if (sizeIndex >= count)
        sizeIndex = count - 1;
    gScreenSizeIndex = sizeIndex;
}

void SetScaledCentredViewport(float xScale, float yScale)
{
    const int displayWidth = static_cast<int>(vantoGlDisplayWidth());
    const int displayHeight = static_cast<int>(vantoGlDisplayHeight());
    const int width = static_cast<int>(xScale * static_cast<float>(displayWidth));
    const int height = static_cast<int>(yScale * static_cast<float>(displayHeight));
    // Half of the unused space goes on each side: a factor of 0.8 on a display 640 wide gives a
    // width of 512 and an x of (640 - 512) >> 1 = 64.
    vantoGlSetViewport((displayWidth - width) >> 1, (displayHeight - height) >> 1, width, height);
}

void SetOrthoGL()
{
    // Both ranges share the centre x = 853.5: half of 1707, and 213.5 + 1280 / 2.
    if (IsWidescreenDisplay())
        vantoGlOrtho(0.0f, 1707.0f, 960.0f, 0.0f, 1.0f, -1.0f);
    else
        vantoGlOrtho(213.5f, 1493.5f, 960.0f, 0.0f, 1.0f, -1.0f);
}

void SetViewportGL()
{
    const int previousMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(2);
    vantoGlLoadIdentity();
    vantoGlMatrixMode(previousMode);
    SetScaledCentredViewport(gScreenSizes[gScreenSizeIndex], gScreenSizes[gScreenSizeIndex]);
}

void ClearGL()
{
    // This leaves the viewport at the whole display, so the scaled one must be set again
    // afterwards, as SetUpFrameGL does.
    SetScaledCentredViewport(1.0f, 1.0f);
    vantoGlClearColor(0);
    vantoGlClear(3);
}

void SetScissorGL() { vantoGlSetScissorRegion(0.0f, 1.0f, 0.0f, 1.0f); }

void RestoreViewportAndScissorGL()
{
    SetScissorGL();
    SetScaledCentredViewport(gScreenSizes[gScreenSizeIndex], gScreenSizes[gScreenSizeIndex]);
}

void SetUpFrameGL()
{
    // SetViewportGL switches modes itself but puts back the one it found, so mode 1 is current
    // again for the matrix update.
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(1);
    vantoGlLoadIdentity();
    ClearGL();
    SetOrthoGL();
    SetScissorGL();
    SetViewportGL();
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(matrixMode);
}
