#pragma once

#include <cstdint>
#include <vector>

// The game's side of the renderer: its memory, its start-up, and every frame's clear, projection, scissor and
// viewport. The virtual screen is 1707 x 960 units; a 4:3 set shows its central 1280 columns.

extern std::vector<float> gScreenSizes;
extern int gScreenSizeIndex;

void InitGL();
void SetupScreenSizeHelper();
void SetScreenSizeGL(int sizeIndex);
void SetScaledCentredViewport(float xScale, float yScale);
void SetOrthoGL();
void SetViewportGL();
void ClearGL();
// The start of every frame's list: clears it and sets the virtual screen's projection, scissor and viewport, leaving
// the matrix mode as it was.
void SetUpFrameGL();
void SetScissorGL();
// The frame's scaled viewport and full scissor again, after something drew with its own (a video frame's copy).
void RestoreViewportAndScissorGL();

void* vgl_data_allocator(uint32_t size);
void vgl_data_deallocator(void* p);
void* vgl_asset_allocator(uint32_t size);
void vgl_asset_deallocator(void* p);
