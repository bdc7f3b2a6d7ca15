#pragma once
// Every texture the game loads by file name lives here: one fixed block of memory holds the files
// whole, in a ring of records kept in block order, with reference counts so that a name loaded
// twice exists once, and a default texture for files that cannot be had.

#include <cstdint>
#include <string>

struct TextureRecord
{
    std::string name; // the caller's file name, compared without regard to case
    char* m_MemoryBlock = nullptr;
    uint32_t m_Size = 0;
    uint32_t theHandle = 0xFFFFFFFF;
    TextureRecord* m_Next = nullptr;
    TextureRecord* m_Previous = nullptr;
    uint32_t m_SpaceAhead = 0; // free bytes between this record's bytes and the next record's
    int m_refCount = 0;
};

class TextureManager
{
public:
    static const char* const ms_pDefaultTextureFilename;
    static constexpr uint32_t kNoTexture = 0xFFFFFFFF;

    TextureManager() = default;
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    void Init(uint32_t memBufferSize);
    // The handle of the named texture, loaded now or shared; the default texture when the file is
    // missing or unreadable; kNoTexture when there is neither.
    uint32_t LoadTexture(const std::string& filename);
    void DeleteTexture(uint32_t textureHandle);
    void PrintMemoryFootprint() const;

    uint32_t TotalFreeMemory() const { return m_totalFreeMemory; }
    uint32_t TotalUsedMemory() const { return m_totalUsedMemory; }
    const TextureRecord* FindByHandle(uint32_t handle) const;
    const TextureRecord* DefaultTexture() const { return m_pDefaultTexture; }

private:
    TextureRecord* LoadTextureInternal(const std::string& filename);
    TextureRecord* FindByName(const std::string& filename) const;
    TextureRecord* findSlot(uint32_t size);
    void InitTextureList();
    void Unlink(TextureRecord* record);

    bool m_ownsMemory = false;
    char* m_pMemBuffer = nullptr;
    uint32_t m_memSize = 0;
    TextureRecord* m_pCursor = nullptr;
    TextureRecord* m_pTextureListStart = nullptr;
    TextureRecord* m_pTextureListEnd = nullptr;
    TextureRecord* m_pDefaultTexture = nullptr;
    uint32_t m_totalFreeMemory = 0;
    uint32_t m_totalUsedMemory = 0;
};

// The program's one texture manager, made by start-up; null before (tests set their own).
TextureManager* TRIL_TextureManager();
void TRIL_SetTextureManager(TextureManager* manager);
