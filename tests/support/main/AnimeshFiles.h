#pragma once

#include "libs/vantoFormats/TasFile.h"
#include "main/gfx/textures/TextureManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TestDisc;

// Scene files for animated-mesh tests and what loading and drawing them needs.
namespace animeshfiles
{
// A layer whose corners make the rectangle (x, y, w, h) (y grows downwards on screen) at the start and the same
// rectangle moved by (dx, dy) at its end; full opacity, alpha blend 1.
tas::Layer MovingRect(float x, float y, float w, float h, float dx, float dy, uint32_t frames = 30,
                      float interval = 1.0f / 30.0f);
tas::Layer Named(tas::Layer layer, const char* name);
std::vector<uint8_t> SceneBytes(const std::vector<tas::Layer>& layers, const float (&eventTimes)[4] = {});
// One layer block on its own.
std::vector<uint8_t> BlockBytes(const tas::Layer& layer);

// The null renderer, a texture manager, asset memory under a water mark and a disc of the test's own (the sample
// disc for an empty name; then nothing may be written).
class Stage
{
public:
    explicit Stage(const std::string& discName);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void Write(const std::string& path, const std::string& text) const;
    // A file of the sample disc, at its own path or another.
    void CopySample(const std::string& path, const std::string& as = "") const;

private:
    std::unique_ptr<TestDisc> m_disc;
    std::unique_ptr<TextureManager> m_textures;
    uint32_t m_mark;
};
} // namespace animeshfiles
