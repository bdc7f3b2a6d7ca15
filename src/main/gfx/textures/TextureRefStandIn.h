#pragma once

#include <cstdint>

// Stand-in for the renderer's texture references until the renderer lands: ids over decoded texture files.
uint32_t vantoGlCreateTextureRef(const void* buf, uint32_t len);
void vantoGlDeleteTextureRef(uint32_t textureHandle);
