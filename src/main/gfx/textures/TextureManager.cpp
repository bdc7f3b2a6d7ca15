/*
 * Loads texture files into one block of memory and shares them by name through reference counts.
 * The records form a ring in address order between a start and an end sentinel, and each knows its
 * own size and the free gap behind it. LoadTexture reuses a record or cuts a new one out of a gap,
 * and DeleteTexture gives the room back when the last reference goes. Init must run before either,
 * since it makes the buffer, the sentinels and the default texture that replaces files that fail
 * to load.
 */
#include "main/gfx/textures/TextureManager.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/memory/AssetMemory.h"

#include <strings.h>

const char* const TextureManager::ms_pDefaultTextureFilename = "frontend/common/textures/default.tex";

namespace
{
TextureManager* g_textureManager = nullptr;
}

TextureManager* TRIL_TextureManager() { return g_textureManager; }
void TRIL_SetTextureManager(TextureManager* manager) { g_textureManager = manager; }

TextureManager::~TextureManager()
{
    if (!m_pTextureListStart)
        return;
    // Starts behind the start sentinel and deletes it last, because the loop compares against it.
    // The end sentinel is deleted on the way but has no texture to release.
    TextureRecord* r = m_pTextureListStart->m_Next;
    while (r != m_pTextureListStart)
    {
        TextureRecord* next = r->m_Next;
        if (r != m_pTextureListEnd)
            vantoGlDeleteTextureRef(r->theHandle);
        delete r;
        r = next;
    }
    delete m_pTextureListStart;
}

void TextureManager::Init(uint32_t memBufferSize)
{
    VANTO_ASSERT_MSG(memBufferSize > 0, "memBufferSize>0");
    VANTO_ASSERT_MSG(m_pMemBuffer == nullptr, "m_pMemBuffer == NULL");
    InstallTextureFileReader();
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_TEXTURE_MANAGER);
    m_pMemBuffer = static_cast<char*>(AllocateAssetMemoryWideAlign(memBufferSize));
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_GENERAL);
    VANTO_ASSERT_MSG(m_pMemBuffer != nullptr, "texture memory");
    if (!m_pMemBuffer)
        memBufferSize = 0;
    m_memSize = memBufferSize;
    m_ownsMemory = true;
    m_totalFreeMemory = memBufferSize;
    m_totalUsedMemory = 0;
    // Comes last because it already loads the default texture, which needs the file reader, the
    // buffer and the free total set above.
    InitTextureList();
}

void TextureManager::InitTextureList()
{
    m_pTextureListStart = new TextureRecord;
    m_pTextureListEnd = new TextureRecord;
    TextureRecord* start = m_pTextureListStart;
    TextureRecord* end = m_pTextureListEnd;
    start->name = "Start";
    start->m_MemoryBlock = m_pMemBuffer;
    // The whole buffer begins as the start sentinel's gap. With 1000 bytes, a first texture of 300
    // leaves the start a gap of 0 and gets the remaining 700 as its own.
    start->m_SpaceAhead = m_memSize;
    end->name = "End";
    end->m_MemoryBlock = m_pMemBuffer + m_memSize - 1;
    start->m_Next = start->m_Previous = end;
    end->m_Next = end->m_Previous = start;
    m_pCursor = start;
    // This load keeps one reference for the manager itself, so callers who return what they took
    // do not free the default.
    m_pDefaultTexture = LoadTextureInternal(ms_pDefaultTextureFilename);
}

// The two sentinels hold no texture: a file named "start" or "end" gets a record of its own, and the failed
// load's handle finds nothing, so no delete can unlink a sentinel.
TextureRecord* TextureManager::FindByName(const std::string& filename) const
{
    for (TextureRecord* r = m_pTextureListStart->m_Next; r != m_pTextureListEnd; r = r->m_Next)
    {
        // Ignores case, so two spellings of one file share a record.
        if (strcasecmp(r->name.c_str(), filename.c_str()) == 0)
            return r;
    }
    return nullptr;
}

const TextureRecord* TextureManager::FindByHandle(uint32_t handle) const
{
    if (handle == kNoTexture)
        return nullptr;
    for (TextureRecord* r = m_pTextureListStart->m_Next; r != m_pTextureListEnd; r = r->m_Next)
    {
        if (r->theHandle == handle)
            return r;
    }
    return nullptr;
}

// Takes the first gap that is large enough, going once round the ring from m_pCursor, and links a
// new record at its start. Sizes, gaps and totals are still unset for it; LoadTextureInternal
// fills them in.
TextureRecord* TextureManager::findSlot(uint32_t size)
{
    if (m_totalFreeMemory >= size)
    {
        TextureRecord* f = m_pCursor;
        do
        {
            if (f->m_SpaceAhead >= size)
            {
                TextureRecord* n = new TextureRecord;
                n->m_MemoryBlock = f->m_MemoryBlock + f->m_Size;
                n->m_Previous = f;
                n->m_Next = f->m_Next;
                f->m_Next->m_Previous = n;
                f->m_Next = n;
                return n;
            }
            f = f->m_Next;
        } while (f != m_pCursor);
    }
    // Enough free memory in total does not mean one gap is large enough: gaps of 300 and 200
    // cannot hold a texture of 400.
    if (m_totalFreeMemory < size)
        vantoPrintf("No Space Found In Memory \n");
    else
        vantoPrintf("There's enough space for the texture, but it not contiguous. Fragmentation!\n");
    VANTO_ASSERT(0);
    return nullptr;
}

// The record before takes over both the block and the gap behind it: a gap of 0 before a record of
// 300 with a gap of 50 becomes 350. Totals and deletion are left to the caller.
void TextureManager::Unlink(TextureRecord* r)
{
    r->m_Previous->m_SpaceAhead += r->m_Size + r->m_SpaceAhead;
    r->m_Previous->m_Next = r->m_Next;
    r->m_Next->m_Previous = r->m_Previous;
}

TextureRecord* TextureManager::LoadTextureInternal(const std::string& filename)
{
    if (TextureRecord* found = FindByName(filename))
    {
        // Each successful load, shared or not, needs its own DeleteTexture.
        ++found->m_refCount;
        return found;
    }

    vantoDisk::Loader loader(filename);
    if (loader.IsOpen())
    {
        const uint32_t size = loader.Source().Remaining();
        vantoPrintf("*TM*** %d, avail now %fMB\n", int(size),
                    double(float(m_totalFreeMemory) * (1.0f / (1024 * 1024))));
        TextureRecord* r = findSlot(size);
        // A full buffer gives null, not the default texture.
        if (!r)
            return nullptr;
        TextureRecord* previous = r->m_Previous;
        r->m_Size = size;
        // The unused rest of the gap passes to the new record, so the one before has none left.
        r->m_SpaceAhead = previous->m_SpaceAhead - size;
        previous->m_SpaceAhead = 0;
        r->name = filename;
        r->m_refCount = 1;
        const uint32_t got = loader.Read(r->m_MemoryBlock, size);
        // A short or damaged file gives no texture; its room goes back and the default stands in.
        r->theHandle = got == size ? vantoGlCreateTextureRef(r->m_MemoryBlock, size) : 0;
        if (r->theHandle != 0 && r->theHandle != kNoTexture)
        {
            // The totals change only once the texture exists, so the failure path below needs just
            // Unlink and delete.
            m_totalFreeMemory -= size;
            m_totalUsedMemory += size;
            return r;
        }
        vantoPrintf("Texture '%s' could not be made\n", filename.c_str());
        Unlink(r);
        delete r;
    }
    else if (CurrentEdition().debugChecks && !filename.empty())
    {
        // The default texture stands in for a missing one (an empty name asks for it); the debug program says which
        // file it missed, so a walk finds it.
        vantoPrintf("!** TextureManager::LoadTexture() cannot find texture <%s>\n", filename.c_str());
    }

    if (m_pDefaultTexture)
    {
        // The default is counted like any other texture, so callers return its handle in the same
        // way.
        ++m_pDefaultTexture->m_refCount;
        return m_pDefaultTexture;
    }
    vantoPrintf("WARNING: default texture wasn't loaded!\n");
    return nullptr;
}

uint32_t TextureManager::LoadTexture(const std::string& filename)
{
    TextureRecord* r = LoadTextureInternal(filename);
    return r ? r->theHandle : kNoTexture;
}

void TextureManager::DeleteTexture(uint32_t textureHandle)
{
    if (textureHandle == 0)
    {
        vantoPrintf("Texture handle zero!\n");
        return;
    }
    // What a failed load hands out: there is nothing to free.
    if (textureHandle == kNoTexture)
        return;
    TextureRecord* r = const_cast<TextureRecord*>(FindByHandle(textureHandle));
    if (!r)
    {
        VANTO_ASSERT_MSG(false, "Texture Not found!!!");
        vantoPrintf("Texture Not found!!!\n");
        return;
    }
    // Other holders remain, so the texture and its memory stay.
    if (--r->m_refCount != 0)
        return;

    vantoPrintf("Texture Deleted\n");
    vantoPrintf("( name: %s, handle: %u )\n", r->name.c_str(), r->theHandle);
    // Unlink, the totals and the handle's release all read the record, so it is deleted last.
    Unlink(r);
    m_totalFreeMemory += r->m_Size;
    m_totalUsedMemory -= r->m_Size;
    vantoGlDeleteTextureRef(r->theHandle);
    delete r;
}

void TextureManager::PrintMemoryFootprint() const
{
    vantoPrintf("\n-- Texture memory footprint --");
    uint32_t used = 0, free = 0;
    // Begins at the start sentinel because it can own a gap too. The first pair of figures is
    // summed from the ring and the second comes from the running totals, so the two can be
    // compared.
    TextureRecord* r = m_pTextureListStart;
    do
    {
        used += r->m_Size;
        free += r->m_SpaceAhead;
        r = r->m_Next;
    } while (r != m_pTextureListStart);
    vantoPrintf("\nUsed Space = %d - ", int(used));
    vantoPrintf("Free Space = %d\n", int(free));
    vantoPrintf("\nTotal Used = %d - ", int(m_totalUsedMemory));
    vantoPrintf("Total Free = %d\n", int(m_totalFreeMemory));
}
