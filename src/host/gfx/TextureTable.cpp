/*
 * Keeps textures by id, from the pixels handed to Create, through the GL object made on first use
 * at replay, to the release of both. MarkRecorded and ListReplayed supply the list serials by
 * which Destroy decides whether an entry can go at once or must wait. Names of GL objects no
 * longer needed are queued for the caller of TakeDeadGlObjects. One mutex guards the entries, the
 * queue and the serials.
 */
#include "host/gfx/TextureTable.h"

namespace host
{

// Swapping with an empty vector gives the memory back at once; width and height stay for GetSize.
static void DropPixels(TextureImage& image) { std::vector<std::vector<uint8_t>>().swap(image.levels); }

// Looks at every fourth byte from index 3, the alpha of RGBA, in all levels. Without pixels
// nothing is known, so the answer is false.
static bool AllOpaque(const TextureImage& image)
{
    if (image.levels.empty())
        return false;
    for (const std::vector<uint8_t>& level : image.levels)
        for (size_t alpha = 3; alpha < level.size(); alpha += 4)
            if (level[alpha] != 0xFF)
                return false;
    return true;
}

uint32_t TextureTable::Create(TextureImage image)
{
    // Level 0 must match the size exactly, so 64 by 32 needs 8192 bytes; further levels are not
    // checked.
    const bool pixelsFit =
        !image.levels.empty() && image.levels[0].size() == static_cast<size_t>(image.width) * image.height * 4;
    // Where no pixels are kept, a size alone will do.
    if (image.width == 0 || image.height == 0 || !(pixelsFit || (!m_keepPixels && image.levels.empty())))
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ids are never reused, so a stale handle can never reach another texture; 0 and the failure value stay out.
    uint32_t id = m_nextId++;
    if (id == kInvalidId)
        id = m_nextId++;
    if (m_nextId == 0)
        m_nextId = 1;
    Entry& entry = m_entries[id];
    entry.image = std::move(image);
    // Both flags are taken from the levels before DropPixels can empty them.
    entry.opaque = AllOpaque(entry.image);
    entry.oneLevel = entry.image.levels.size() <= 1;
    if (!m_keepPixels)
        DropPixels(entry.image);
    return id;
}

bool TextureTable::Update(uint32_t id, const uint8_t* rgba)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.destroyed || !it->second.oneLevel || rgba == nullptr)
        return false;
    Entry& entry = it->second;
    // The update still counts as a success, though no pixels are stored.
    if (!m_keepPixels)
        return true;
    // No length is passed in: rgba must hold this many bytes, by the size given to Create.
    const size_t bytes = static_cast<size_t>(entry.image.width) * entry.image.height * 4;
    // The same memory every time once it is there: a picture a frame would otherwise take fresh pages each time.
    entry.image.levels.resize(1);
    entry.image.levels[0].assign(rgba, rgba + bytes);
    entry.opaque = AllOpaque(entry.image);
    // Tells GlObject to keep the pixels from now on.
    entry.updated = true;
    entry.pixelsWaiting = true;
    return true;
}

// The caller holds m_mutex. The GL object is only queued, since the thread destroying a texture
// need not have the context.
void TextureTable::EraseLocked(std::map<uint32_t, Entry>::iterator it)
{
    if (it->second.glObject != 0)
        m_deadGlObjects.push_back(it->second.glObject);
    m_entries.erase(it);
}

// Serials wrap after four billion lists; compare them as a distance so the wrap does no harm.
static bool SerialAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// An entry goes at once if no list used it or the last one that did has replayed. If it was last
// recorded in list 7 and list 5 was the last replayed, it waits: ListReplayed(6) leaves it,
// ListReplayed(7) erases it.
void TextureTable::Destroy(uint32_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.destroyed)
        return;
    const Entry& entry = it->second;
    const bool waitingForReplay =
        entry.recorded && (!m_anyReplayed || SerialAfter(entry.lastRecordedSerial, m_lastReplayedSerial));
    if (waitingForReplay)
    {
        // Exists and Update now refuse the id, while GlObject and the size and wrap getters still
        // answer for the waiting list.
        it->second.destroyed = true;
        ++m_waitingCount;
        return;
    }
    EraseLocked(it);
}

bool TextureTable::Exists(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    return it != m_entries.end() && !it->second.destroyed;
}

bool TextureTable::GetSize(uint32_t id, uint32_t& width, uint32_t& height) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    width = it->second.image.width;
    height = it->second.image.height;
    return true;
}

TextureWrap TextureTable::GetWrap(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    return it == m_entries.end() ? TextureWrap::kClamp : it->second.image.wrap;
}

const void* TextureTable::GetFileData(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.image.fileData;
}

void TextureTable::SetMipmapped(uint32_t id, bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it != m_entries.end())
        it->second.mipmapped = enabled;
}

bool TextureTable::IsMipmapped(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.mipmapped;
}

bool TextureTable::IsOpaque(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.opaque;
}

// Has to come before Destroy for the list to keep the texture; an id already erased is ignored.
void TextureTable::MarkRecorded(uint32_t id, uint32_t serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it != m_entries.end())
    {
        it->second.recorded = true;
        it->second.lastRecordedSerial = serial;
    }
}

// Both callbacks run with m_mutex held, so they must not call back into this table, and they need
// the GL context current if they make GL calls.
uint32_t TextureTable::GlObject(uint32_t id, const std::function<uint32_t(const TextureImage&)>& makeObject,
                                const std::function<void(const TextureImage&, uint32_t)>& rewriteObject)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return 0;
    Entry& entry = it->second;
    if (entry.glObject != 0 && entry.pixelsWaiting && rewriteObject)
    {
        rewriteObject(entry.image, entry.glObject);
        entry.pixelsWaiting = false;
    }
    // If makeObject returns 0 the pixels stay, and the next call tries again. On success they are
    // dropped, unless Update has marked the texture as changing.
    if (entry.glObject == 0 && !entry.image.levels.empty())
    {
        entry.glObject = makeObject(entry.image);
        entry.pixelsWaiting = false;
        if (entry.glObject != 0 && !entry.updated)
            DropPixels(entry.image);
    }
    return entry.glObject;
}

void TextureTable::ListReplayed(uint32_t serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The last serial only moves forward, so a late report of an older list changes nothing.
    if (!m_anyReplayed || SerialAfter(serial, m_lastReplayedSerial))
    {
        m_lastReplayedSerial = serial;
        m_anyReplayed = true;
    }
    if (m_waitingCount == 0)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        // Taken before the erase, which invalidates the iterator.
        auto next = std::next(it);
        // Only recorded entries are ever marked destroyed, so lastRecordedSerial holds a real
        // serial here.
        if (it->second.destroyed && !SerialAfter(it->second.lastRecordedSerial, m_lastReplayedSerial))
        {
            EraseLocked(it);
            --m_waitingCount;
        }
        it = next;
    }
}

// Hands over each queued name once; deleting the objects is then up to the caller.
std::vector<uint32_t> TextureTable::TakeDeadGlObjects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> dead;
    dead.swap(m_deadGlObjects);
    return dead;
}

// The queue is emptied too, as its names meant something only in the lost context. Textures that
// still have pixels get a new object at the next GlObject call; the others give 0.
void TextureTable::ForgetGlObjects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& pair : m_entries)
        pair.second.glObject = 0;
    m_deadGlObjects.clear();
}

// Entries waiting for a replay are still in the map, so they are taken off the count.
size_t TextureTable::LiveCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size() - m_waitingCount;
}

} // namespace host
