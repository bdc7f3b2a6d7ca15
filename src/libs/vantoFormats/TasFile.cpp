/*
 * Parses big-endian .tas scenes into File structures and writes them back. ReadFile takes the
 * header from ReadHeader, then hands ReadLayerBlock the remaining bytes again and again, moving on
 * by the length each call returns. Inside a block one Reader carries the position and a sticky
 * failure flag through ReadCorner and ReadCurves, so several fields can be read before a single
 * check. Counts are compared with the bytes left before memory is sized from them. WriteFile emits
 * the same fields in the same order through Writer, so a change of layout has to be made on both
 * sides.
 */
#include "libs/vantoFormats/TasFile.h"

#include <cmath>
#include <cstring>

namespace tas
{
namespace
{
const uint32_t kMaxCornerKeys = 0x10000; // more than 16-bit times could ever order
// One shape byte and nine floats, packed without padding: 37 bytes.
const uint32_t kCurveKeyBytes = 1 + 9 * 4;

// Reads big-endian fields from a bounded span; the first read past the end fails the reader for good.
class Reader
{
public:
    Reader(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}

    // m_pos never passes m_size, since Take checks and Align clamps, so the subtraction cannot
    // wrap. A failed reader has room for nothing, not even 0 bytes.
    bool Has(uint64_t bytes) const { return m_ok && bytes <= uint64_t(m_size - m_pos); }
    uint32_t Pos() const { return m_pos; }
    bool Ok() const { return m_ok; }
    const uint8_t* Here() const { return m_data + m_pos; }

    uint32_t U32()
    {
        if (!Take(4))
            return 0;
        const uint8_t* p = m_data + m_pos - 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    }
    float F32()
    {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    uint8_t U8() { return Take(1) ? m_data[m_pos - 1] : 0; }
    bool Take(uint32_t bytes)
    {
        if (!Has(bytes))
            m_ok = false;
        else
            m_pos += bytes;
        return m_ok;
    }
    // Padding may be missing at the end of the bytes; the block's length counts it anyway.
    void Align() { m_pos = AlignBlock(m_pos) < m_size ? AlignBlock(m_pos) : m_size; }

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_pos = 0;
    bool m_ok = true;
};

class Writer
{
public:
    void U32(uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(uint8_t(v >> shift));
    }
    void F32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void Bytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void AlignFrom(size_t start)
    {
        while ((m_bytes.size() - start) % 16 != 0)
            m_bytes.push_back(0);
    }
    void PadTo(size_t size)
    {
        if (m_bytes.size() < size)
            m_bytes.resize(size, 0);
    }
    std::vector<uint8_t>& Out() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Returns false so callers can report and leave in one statement; in ReadLayerBlock that false
// turns into the length 0 that means failure.
bool Fail(std::string* error, const std::string& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

BlockKind KindOf(const uint8_t* fourCC)
{
    if (std::memcmp(fourCC, "TABF", 4) == 0)
        return BlockKind::kUnnamed;
    if (std::memcmp(fourCC, "TAB2", 4) == 0)
        return BlockKind::kNamed;
    if (std::memcmp(fourCC, "TAB3", 4) == 0)
        return BlockKind::kGrouped;
    return BlockKind::kUnknown;
}

// Reads one corner's key count, its 12-byte keys and the padding after them. Key times have to
// ascend after packing to 1/64 s, not just as floats: 0.50 and 0.51 both pack to 32, so that pair
// is refused.
bool ReadCorner(Reader& in, int corner, std::vector<Key>* keys, std::string* error)
{
    const uint32_t count = in.U32();
    if (!in.Ok())
        return Fail(error, "corner track " + std::to_string(corner) + " past the end");
    if (count < 2 || count > kMaxCornerKeys || !in.Has(uint64_t(count) * 12))
        return Fail(error, "corner track " + std::to_string(corner) + ": " + std::to_string(count) +
                               " keys past the end or fewer than 2");
    keys->resize(count);
    int16_t previous = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        Key& key = (*keys)[i];
        key.x = in.F32();
        key.y = in.F32();
        key.time = in.F32();
        int16_t packed;
        if (!PackKeyTime(key.time, &packed) || (i > 0 && packed <= previous))
            return Fail(error, "corner track " + std::to_string(corner) + " key times do not ascend");
        previous = packed;
    }
    in.Align();
    return true;
}

bool ReadCurves(Reader& in, Layer* out, std::string* error)
{
    const int32_t count = int32_t(in.U32());
    // The smallest curve takes 10 bytes: hash, key count and two behaviour bytes with no keys.
    // That bounds the resize by the bytes left.
    if (!in.Ok() || count < 0 || !in.Has(uint64_t(count) * 10))
        return Fail(error, "attribute curve count " + std::to_string(count) + " past the end");
    out->curves.resize(uint32_t(count));
    for (Curve& curve : out->curves)
    {
        curve.nameHash = in.U32();
        const int32_t keys = int32_t(in.U32());
        curve.preBehaviour = int8_t(in.U8());
        curve.postBehaviour = int8_t(in.U8());
        if (!in.Ok() || keys < 0 || !in.Has(uint64_t(keys) * kCurveKeyBytes))
            return Fail(error, "attribute curve key count " + std::to_string(keys) + " past the end");
        curve.keys.resize(uint32_t(keys));
        for (CurveKey& key : curve.keys)
        {
            key.shape = int8_t(in.U8());
            key.time = in.F32();
            key.value = in.F32();
            key.tension = in.F32();
            key.continuity = in.F32();
            key.bias = in.F32();
            for (float& p : key.param)
                p = in.F32();
        }
    }
    return true;
}

} // namespace

int16_t PackKeyPosition(float value)
{
    // NaN would slip through both clamp comparisons, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    float offset = value - kKeyOrigin;
    offset = offset < -kKeyRange ? -kKeyRange : (offset > kKeyRange ? kKeyRange : offset);
    // The clamp keeps the result within 16 * 2047 = 32752, inside int16_t. For 900 the offset is
    // 46.5 and the result 744; fractions are cut towards zero.
    return int16_t(std::trunc(16.0f * offset));
}

bool PackKeyTime(float seconds, int16_t* packed)
{
    const float ticks = std::trunc(64.0f * seconds);
    // Written as a negated range test so that NaN fails too. 1.5 s gives 96 ticks; 512 s gives
    // 32768 and is refused, leaving *packed alone.
    if (!(ticks >= -32768.0f && ticks <= 32767.0f))
        return false;
    *packed = int16_t(ticks);
    return true;
}

bool ReadHeader(const uint8_t* data, uint32_t size, Header* out, bool* magicOk, uint32_t* firstBlock,
                std::string* error)
{
    *out = Header();
    // The layer count follows the header proper, hence the 4 extra bytes.
    if (size < kShortHeaderSize + 4)
        return Fail(error, "shorter than a header");
    *magicOk = std::memcmp(data, "TASF", 4) == 0;
    out->longHeader = data[16] == 1;
    const uint32_t headerSize = out->longHeader ? kLongHeaderSize : kShortHeaderSize;
    Reader in(data, size);
    // A long header needs 68 more bytes: twelve anchor floats, four event times and the layer
    // count.
    if (!in.Take(32) || (out->longHeader && !in.Has(headerSize + 4 - 32)))
        return Fail(error, "shorter than its long header");
    if (out->longHeader)
    {
        for (auto& anchor : out->anchors)
            for (float& v : anchor)
                v = in.F32();
        for (float& t : out->eventTimes)
            t = in.F32();
    }
    // The count ends at byte 36 or 100; rounding up to 16 puts the first block at 48 or 112.
    out->layerCount = in.U32();
    *firstBlock = (headerSize + 19) & ~15u;
    return true;
}

// Reads the fields strictly in file order, since each position depends on the lengths before it.
// On failure *out may be partly filled, so use it only when the result is not 0.
uint32_t ReadLayerBlock(const uint8_t* data, uint32_t size, Layer* out, std::string* error)
{
    *out = Layer();
    Reader in(data, size);
    if (!in.Has(16))
        return Fail(error, "layer block past the end");
    out->kind = KindOf(in.Here());
    in.Take(16);
    if (out->kind == BlockKind::kNamed || out->kind == BlockKind::kGrouped)
        out->nameHash = in.U32();
    if (out->kind == BlockKind::kGrouped)
        out->groupHash = in.U32();
    out->splineType = in.U32();
    out->curveTightness = in.F32();
    out->frameCount = in.U32();
    out->secondsPerFrame = in.F32();
    if (!in.Ok())
        return Fail(error, "layer settings past the end");
    if (out->frameCount == 0)
        return Fail(error, "layer has no frames");
    // The negated comparison also turns away NaN, and the product catches an infinite interval or
    // a total duration that overflows a float.
    if (!(out->secondsPerFrame > 0.0f) || !std::isfinite(out->secondsPerFrame * float(out->frameCount)))
        return Fail(error, "layer frame interval is not a positive length");
    if (out->kind == BlockKind::kNamed || out->kind == BlockKind::kGrouped)
    {
        out->addressModeU = in.U8();
        out->addressModeV = in.U8();
        for (auto& uv : out->uv)
        {
            uv[0] = in.F32();
            uv[1] = in.F32();
        }
    }
    const uint32_t pathLength = in.U32();
    if (!in.Ok() || pathLength > kMaxTexturePath || !in.Has(pathLength))
        return Fail(error, "texture path length " + std::to_string(pathLength) + " past its field or the end");
    const char* path = reinterpret_cast<const char*>(in.Here());
    // A shorter path may lack its NUL, as strnlen stops at pathLength; one that fills the field
    // has to end in it.
    if (pathLength == kMaxTexturePath && path[kMaxTexturePath - 1] != '\0')
        return Fail(error, "texture path of 128 bytes without its end");
    out->texturePath.assign(path, strnlen(path, pathLength));
    in.Take(pathLength);
    in.Align();
    const uint32_t alphaCount = in.U32();
    out->alphaBlend = in.U32();
    if (!in.Ok() || alphaCount < out->frameCount || !in.Has(alphaCount))
        return Fail(error, "alpha table of " + std::to_string(alphaCount) + " values for " +
                               std::to_string(out->frameCount) + " frames or past the end");
    out->alpha.assign(in.Here(), in.Here() + alphaCount);
    in.Take(alphaCount);
    in.Align();
    for (int corner = 0; corner < 4; ++corner)
        if (!ReadCorner(in, corner, &out->corners[corner], error))
            return 0;
    // The marker is optional. When it is absent nothing is consumed, and the bytes here belong to
    // the next block.
    if (in.Has(4) && std::memcmp(in.Here(), "ATTR", 4) == 0)
    {
        in.Take(4);
        out->hasAttributes = true;
        if (!ReadCurves(in, out, error))
            return 0;
    }
    // May lie past size when the last block lacks its padding; ReadFile's loop condition then ends
    // the walk.
    return AlignBlock(in.Pos());
}

bool ReadFile(const uint8_t* data, uint32_t size, File* out, std::string* error)
{
    *out = File();
    bool magicOk = false;
    uint32_t offset = 0;
    if (!ReadHeader(data, size, &out->header, &magicOk, &offset, error))
        return false;
    if (!magicOk)
        return Fail(error, "not a scene file");
    // Running out of bytes before layerCount is reached is not an error, so layers.size() can be
    // smaller than the header's count.
    for (uint32_t i = 0; i < out->header.layerCount && offset < size; ++i)
    {
        Layer layer;
        std::string reason;
        const uint32_t length = ReadLayerBlock(data + offset, size - offset, &layer, &reason);
        if (length == 0)
            return Fail(error, "layer " + std::to_string(i) + ": " + reason);
        out->layers.push_back(std::move(layer));
        offset += length;
    }
    return true;
}

// Writes what it is given without checking it. For ReadFile to accept the result, a layer needs at
// least one frame, an alpha value per frame, a positive frame interval, and two or more keys with
// ascending packed times in each corner.
std::vector<uint8_t> WriteFile(const File& file)
{
    Writer out;
    out.Bytes("TASF", 4);
    out.PadTo(16);
    out.U8(file.header.longHeader ? 1 : 0);
    out.PadTo(32);
    if (file.header.longHeader)
    {
        for (const auto& anchor : file.header.anchors)
            for (float v : anchor)
                out.F32(v);
        for (float t : file.header.eventTimes)
            out.F32(t);
    }
    // Taken from the vector; header.layerCount is ignored here.
    out.U32(uint32_t(file.layers.size()));
    for (const Layer& layer : file.layers)
    {
        // Blocks start on 16-byte file offsets, so the paddings measured from start below line up
        // in the file as well.
        out.AlignFrom(0);
        const size_t start = out.Out().size();
        // An unknown kind goes out as an unnamed block, the way it was read.
        const char* fourCC = layer.kind == BlockKind::kNamed     ? "TAB2"
                             : layer.kind == BlockKind::kGrouped ? "TAB3"
                                                                 : "TABF";
        out.Bytes(fourCC, 4);
        out.AlignFrom(start);
        const bool named = layer.kind == BlockKind::kNamed || layer.kind == BlockKind::kGrouped;
        if (named)
            out.U32(layer.nameHash);
        if (layer.kind == BlockKind::kGrouped)
            out.U32(layer.groupHash);
        out.U32(layer.splineType);
        out.F32(layer.curveTightness);
        out.U32(layer.frameCount);
        out.F32(layer.secondsPerFrame);
        if (named)
        {
            out.U8(layer.addressModeU);
            out.U8(layer.addressModeV);
            for (const auto& uv : layer.uv)
            {
                out.F32(uv[0]);
                out.F32(uv[1]);
            }
        }
        out.U32(uint32_t(layer.texturePath.size()));
        // No NUL is added, so a path has to stay below 128 characters to be read back.
        out.Bytes(layer.texturePath.data(), layer.texturePath.size());
        out.AlignFrom(start);
        out.U32(uint32_t(layer.alpha.size()));
        out.U32(layer.alphaBlend);
        out.Bytes(layer.alpha.data(), layer.alpha.size());
        out.AlignFrom(start);
        for (const auto& corner : layer.corners)
        {
            out.U32(uint32_t(corner.size()));
            for (const Key& key : corner)
            {
                out.F32(key.x);
                out.F32(key.y);
                out.F32(key.time);
            }
            out.AlignFrom(start);
        }
        if (layer.hasAttributes)
        {
            out.Bytes("ATTR", 4);
            out.U32(uint32_t(layer.curves.size()));
            for (const Curve& curve : layer.curves)
            {
                out.U32(curve.nameHash);
                out.U32(uint32_t(curve.keys.size()));
                out.U8(uint8_t(curve.preBehaviour));
                out.U8(uint8_t(curve.postBehaviour));
                for (const CurveKey& key : curve.keys)
                {
                    out.U8(uint8_t(key.shape));
                    for (float v : {key.time, key.value, key.tension, key.continuity, key.bias, key.param[0],
                                    key.param[1], key.param[2], key.param[3]})
                        out.F32(v);
                }
            }
            out.AlignFrom(start);
        }
    }
    // Out returns a reference, so without the move the whole buffer would be copied.
    return std::move(out.Out());
}

} // namespace tas
