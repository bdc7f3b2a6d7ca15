/*
 * Makes animated-mesh scene files in memory and sets up what is needed to load them. Layers are
 * built as structures, optionally given a name, and then written out as a whole file or a single
 * block. Stage brings up the renderer, disc, asset memory and texture manager in that order and
 * takes them down in reverse.
 */
#include "support/main/AnimeshFiles.h"

#include "libs/vantoFormats/Crc32.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/main/TestRenderer.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace animeshfiles
{
tas::Layer MovingRect(float x, float y, float w, float h, float dx, float dy, uint32_t frames, float interval)
{
    tas::Layer layer;
    layer.frameCount = frames;
    layer.secondsPerFrame = interval;
    layer.alpha.assign(frames, 255);
    layer.alphaBlend = 1;
    layer.texturePath = "animesh/textures/white.tex";
    // Corners in strip order: top left, top right, bottom left, bottom right.
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    const float end = float(frames) * interval;
    for (int c = 0; c < 4; ++c)
        layer.corners[c] = {{xs[c], ys[c], 0.0f}, {xs[c] + dx, ys[c] + dy, end}};
    return layer;
}

// Works on its own copy, so the caller's layer stays unnamed.
tas::Layer Named(tas::Layer layer, const char* name)
{
    layer.kind = tas::BlockKind::kNamed;
    layer.nameHash = Crc32StringA(name);
    return layer;
}

std::vector<uint8_t> SceneBytes(const std::vector<tas::Layer>& layers, const float (&eventTimes)[4])
{
    tas::File file;
    // One non-zero event time is enough for the long header; the default of four zeros keeps the
    // short one.
    file.header.longHeader = eventTimes[0] != 0 || eventTimes[1] != 0 || eventTimes[2] != 0 || eventTimes[3] != 0;
    std::memcpy(file.header.eventTimes, eventTimes, sizeof file.header.eventTimes);
    file.layers = layers;
    return tas::WriteFile(file);
}

std::vector<uint8_t> BlockBytes(const tas::Layer& layer)
{
    const std::vector<uint8_t> file = SceneBytes({layer});
    // With no event times the header is the short one, and the only layer's block starts at byte
    // 48.
    return std::vector<uint8_t>(file.begin() + 48, file.end());
}

Stage::Stage(const std::string& discName)
{
    testrenderer::Start({});
    if (!discName.empty())
        m_disc = std::make_unique<TestDisc>(discName);
    InitAssetMemory();
    // Marked before the texture manager is set up, so the destructor's restore covers everything
    // taken from here on.
    m_mark = PlaceAssetMemoryWaterMark();
    m_textures = std::make_unique<TextureManager>();
    m_textures->Init(1024 * 1024);
    TRIL_SetTextureManager(m_textures.get());
    if (m_disc == nullptr)
        return;
    // The second copy puts the default texture at the path that MovingRect gives its layers, so
    // they find a texture on the otherwise empty disc.
    CopySample(TextureManager::ms_pDefaultTextureFilename);
    CopySample(TextureManager::ms_pDefaultTextureFilename, "animesh/textures/white.tex");
}

void Stage::CopySample(const std::string& path, const std::string& as) const
{
    std::ifstream in(std::string(TRILLO_DISC_DIR) + "/" + path, std::ios::binary);
    m_disc->Write(as.empty() ? path : as, std::string(std::istreambuf_iterator<char>(in), {}));
}

Stage::~Stage()
{
    // The global pointer is cleared before the manager it points to is destroyed, and the asset
    // memory is given back only after that.
    TRIL_SetTextureManager(nullptr);
    m_textures.reset();
    RestoreAssetMemoryWaterMark(m_mark);
    m_disc.reset();
    testrenderer::Stop();
}

// Needs a stage with a disc name; without one there is no disc object to write to.
void Stage::Write(const std::string& path, const std::vector<uint8_t>& bytes) const { m_disc->Write(path, bytes); }

void Stage::Write(const std::string& path, const std::string& text) const { m_disc->Write(path, text); }
} // namespace animeshfiles
