#pragma once

#include "host/gfx/TextureTable.h"

#include <cstdint>

// The graphics service makes its textures from texture-palette files through this reader: the first image, with
// its stored mipmap levels, as RGBA8 pixels, or without `pixels` its size alone (the file checked all the same).
bool ReadTextureFile(const void* data, uint32_t size, bool pixels, host::TextureImage& out);
// Hands the reader to the running graphics service (start-up does it with the texture manager; tests that start a
// service of their own call it).
void InstallTextureFileReader();
