#pragma once
// The animated-mesh scene file (.tas): a header, then 16-byte aligned layer blocks, each one textured quad whose
// corners move along keyed tracks, with a per-frame opacity table and optional attribute curves. Big-endian
// throughout. The reader checks every length and count against the bytes it was given, so the game, the fuzz
// harnesses and the writer's dump share one careful parser.

#include <cstdint>
#include <string>
#include <vector>

namespace tas
{

constexpr uint32_t kShortHeaderSize = 32;
constexpr uint32_t kLongHeaderSize = 96;
constexpr uint32_t kMaxTexturePath = 128;

// Positions are kept to 1/16 unit within 853.5 +- 2047; times to 1/64 s.
constexpr float kKeyOrigin = 853.5f;
constexpr float kKeyRange = 2047.0f;
int16_t PackKeyPosition(float value);
// False when the time falls outside what 16 bits of 1/64 s can hold.
bool PackKeyTime(float seconds, int16_t* packed);

inline uint32_t AlignBlock(uint32_t offset) { return (offset + 15u) & ~15u; }

enum class BlockKind
{
    kUnnamed, // "TABF"
    kNamed,   // "TAB2": name hash, texture coordinates
    kGrouped, // "TAB3": name and group hashes, texture coordinates
    kUnknown, // any other fourCC, read as an unnamed block
};

struct Key
{
    float x, y, time;
};

struct CurveKey
{
    int8_t shape;
    float time, value, tension, continuity, bias;
    float param[4];
};

struct Curve
{
    uint32_t nameHash;
    int8_t preBehaviour, postBehaviour;
    std::vector<CurveKey> keys;
};

struct Layer
{
    BlockKind kind = BlockKind::kUnnamed;
    uint32_t nameHash = 0;
    uint32_t groupHash = 0;
    uint32_t splineType = 0; // 1 cardinal, anything else linear
    float curveTightness = 0.0f;
    uint32_t frameCount = 1;
    float secondsPerFrame = 1.0f / 30.0f;
    uint8_t addressModeU = 1, addressModeV = 1;
    float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::string texturePath;
    uint32_t alphaBlend = 2;
    std::vector<uint8_t> alpha; // at least one value per frame
    std::vector<Key> corners[4];
    bool hasAttributes = false;
    std::vector<Curve> curves;
};

struct Header
{
    bool longHeader = false;
    float anchors[4][3] = {};
    float eventTimes[4] = {}; // in frames
    uint32_t layerCount = 0;
};

struct File
{
    Header header;
    std::vector<Layer> layers; // in file order
};

// False with a reason when the bytes hold no header. `magicOk` says whether they begin with "TASF" (the header is
// read either way). `firstBlock` is the offset of the first layer block.
bool ReadHeader(const uint8_t* data, uint32_t size, Header* out, bool* magicOk, uint32_t* firstBlock,
                std::string* error);
// Reads the block at data[0..size): the bytes it spans (a multiple of 16), or 0 with a reason.
uint32_t ReadLayerBlock(const uint8_t* data, uint32_t size, Layer* out, std::string* error);
// The whole file, every block that the count and the bytes allow. False with a reason on the first fault.
bool ReadFile(const uint8_t* data, uint32_t size, File* out, std::string* error);

std::vector<uint8_t> WriteFile(const File& file);

} // namespace tas
