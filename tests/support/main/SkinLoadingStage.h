#pragma once

#include "main/gfx/textures/TextureManager.h"

#include <cstdint>
#include <memory>

// What loading a front-end skin of the sample disc needs: the null renderer with the texture reader, the render and
// reset mutexes, the asset memory, a texture manager and the loading screen. Taken down in reverse, giving the asset
// memory back.
class SkinLoadingStage
{
public:
    SkinLoadingStage();
    ~SkinLoadingStage();
    SkinLoadingStage(const SkinLoadingStage&) = delete;
    SkinLoadingStage& operator=(const SkinLoadingStage&) = delete;

    std::unique_ptr<TextureManager> m_textures;

private:
    uint32_t m_mark = 0;
};
