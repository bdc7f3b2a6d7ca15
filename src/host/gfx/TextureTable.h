#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace host
{

enum class TextureWrap : uint32_t
{
    kClamp,
    kMirror
};

// One texture as the game made it: RGBA8 rows from the top, level 0 first, each further level half the size.
struct TextureImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    TextureWrap wrap = TextureWrap::kClamp;
    std::vector<std::vector<uint8_t>> levels;
    const void* fileData = nullptr; // the file image the texture was made from, kept by its owner
};

// Texture ids shared by every thread that loads textures and the thread that replays lists. GL objects are
// made at replay; a texture destroyed while a recorded list still uses it lives until that list has replayed.
// The pixels stay only until their GL object is made, and are not kept at all where nothing will draw them.
class TextureTable
{
public:
    static const uint32_t kInvalidId = 0xFFFFFFFFu;

    // Without a GL picture no list is drawn: textures keep their size and file, not their pixels, and may be
    // made from a size alone.
    void KeepNoPixels() { m_keepPixels = false; }
    bool KeepsPixels() const { return m_keepPixels; }

    uint32_t Create(TextureImage image);
    // New pixels for a live texture of one level, rows of its size: a picture that changes as it plays. Its GL
    // object is rewritten at the next replay rather than made again, and its pixel memory is kept for the next
    // update. False when there is no such texture, or it has further levels.
    bool Update(uint32_t id, const uint8_t* rgba);
    void Destroy(uint32_t id);

    bool Exists(uint32_t id) const;
    bool GetSize(uint32_t id, uint32_t& width, uint32_t& height) const;
    TextureWrap GetWrap(uint32_t id) const;
    const void* GetFileData(uint32_t id) const;
    void SetMipmapped(uint32_t id, bool enabled);
    bool IsMipmapped(uint32_t id) const;
    // Every texel fully opaque, as far as the pixels kept tell.
    bool IsOpaque(uint32_t id) const;

    // Recording side: a list with this serial uses the texture.
    void MarkRecorded(uint32_t id, uint32_t serial);

    // Replay side. Gives the texture's GL object, calling makeObject on first use and rewriteObject (with the
    // object) when updated pixels wait for it; 0 for an unknown id or one whose pixels went with an earlier GL
    // object.
    uint32_t GlObject(uint32_t id, const std::function<uint32_t(const TextureImage&)>& makeObject,
                      const std::function<void(const TextureImage&, uint32_t)>& rewriteObject = nullptr);
    // Every list up to this serial has replayed: textures waiting for them go; their GL objects are queued.
    void ListReplayed(uint32_t serial);
    std::vector<uint32_t> TakeDeadGlObjects();
    // The GL context went away with every texture's object.
    void ForgetGlObjects();

    size_t LiveCount() const;

private:
    struct Entry
    {
        TextureImage image;
        bool mipmapped = false;
        bool opaque = false;
        bool oneLevel = false;
        bool updated = false;       // its pixels change: they stay after the GL object is made
        bool pixelsWaiting = false; // updated pixels the GL object does not hold yet
        bool destroyed = false;
        uint32_t lastRecordedSerial = 0;
        bool recorded = false;
        uint32_t glObject = 0;
    };

    void EraseLocked(std::map<uint32_t, Entry>::iterator it);

    mutable std::mutex m_mutex;
    std::map<uint32_t, Entry> m_entries;
    std::vector<uint32_t> m_deadGlObjects;
    size_t m_waitingCount = 0; // destroyed entries still used by a list that has not replayed
    uint32_t m_nextId = 1;
    bool m_keepPixels = true;
    uint32_t m_lastReplayedSerial = 0;
    bool m_anyReplayed = false;
};

} // namespace host
