/*
 * Keeps the loaded faces in lists keyed by the CRC-32 of their name and picks one by size for each
 * lookup. A face is built from its descriptor first, which sets the page count, then gets its
 * pages attached, and is registered only once both steps succeed. From then on the registry owns
 * it, and lookups hand out plain pointers. Registering and clearing raise a generation number,
 * which tells holders of such a pointer to look again.
 */
#include "main/gfx/Font/FontManager.h"

#include <cstdio>
#include <string>

#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoFormats/FontDescriptor.h"
#include "main/gfx/Font/SystemFont.h"
#include "main/gfx/Font/TypeFace.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/io/GameFile.h"

// Construction only zeroes the generation; no face exists until Init runs.
CFontManager CFontManager::ms_instance;

namespace
{

// FindTypeFace falls back to this key, so it has to equal what AddTypeFace computes for that name.
const unsigned int kDefaultFaceId = 0xE35E00DF; // "default"
// Names of 512 bytes or more are refused, so the longest accepted has 511.
const size_t kMaxFileName = 512;

struct FaceFiles
{
    const char* text;
    const char* buttons;
};

// InitFonts walks this table with a fixed count of 3; adding or removing a row means changing its
// array and both loops too.
const FaceFiles kDefaultFaces[] = {
    {"fonts/expressway_small", "fonts/Expressway_buttons_small"},
    {"fonts/expressway_medium", "fonts/Expressway_buttons_medium"},
    {"fonts/expressway_large", "fonts/Expressway_buttons_large"},
};

// The page's file name; false when it would not fit.
bool PageFileName(const char* path, bool onlyPage, unsigned long number, std::string& out)
{
    out = fontdesc::PageFileName(path, onlyPage, number);
    if (out.size() >= kMaxFileName)
    {
        vantoPrintf("Font: file name too long for %s\n", path);
        return false;
    }
    return true;
}

bool ReadDescriptor(const char* path, std::string& out)
{
    const std::string name = std::string(path) + fontdesc::kDescriptorExtension;
    if (name.size() >= kMaxFileName)
    {
        vantoPrintf("Font: file name too long for %s\n", path);
        return false;
    }
    return ReadGameFile(name, out);
}

// Attaches the page files for slots [first, face's page count); `onlyPage` names them without a number.
bool LoadPages(CTypeFace* face, const char* path, unsigned long first, bool onlyPage)
{
    // Slots count from 0 but file numbers from 1, so slot 0 asks for number 1. The face's page
    // count must already be set by its descriptor.
    for (unsigned long i = first; i < face->m_nrTexturePages; ++i)
    {
        std::string fileName;
        std::string image;
        if (!PageFileName(path, onlyPage, i + 1, fileName) || !ReadGameFile(fileName, image))
            return false;
        if (!face->LoadTexturePageFromMem(image.data(), image.size()))
        {
            vantoPrintf("Font: page %s could not be attached\n", fileName.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

CFontManager::CFontManager() : m_generation(0) {}

CFontManager::~CFontManager()
{
    // The program's own registry lives until the process ends, past the renderer's last frame: its faces go with
    // the process instead of being handed back to a renderer that may already be gone.
    if (this != &ms_instance)
        Clear();
}

// Deletes replaced faces as well as registered ones, so every pointer handed out earlier is dead
// afterwards. The raised generation is what makes such pointers recognisable as stale.
void CFontManager::Clear()
{
    for (auto& entry : m_typeFaceMap)
    {
        for (CTypeFace* face : entry.second)
            delete face;
    }
    m_typeFaceMap.clear();
    for (CTypeFace* face : m_replacedFaces)
        delete face;
    m_replacedFaces.clear();
    ++m_generation;
}

void CFontManager::Init()
{
    // Start-up makes the built-in face before the texture manager exists, so its page needs the reader now.
    InstallTextureFileReader();
    LoadTypeFaceFromMemory("default", system_font_fnt_data, system_font_fnt_len, system_font_tex_data,
                           system_font_tex_len);
}

CTypeFace* CFontManager::LoadTypeFaceFromMemory(const char* pName, const void* pFntData, unsigned long fntSize,
                                                const void* pTexData, unsigned long texSize)
{
    CTypeFace* face = new CTypeFace();
    if (!face->LoadFromMem(pFntData, fntSize) || !face->LoadTexturePageFromMem(pTexData, texSize))
    {
        vantoPrintf("Font: face \"%s\" could not be made from memory\n", pName);
        delete face;
        return nullptr;
    }
    AddTypeFace(face, pName);
    return face;
}

CTypeFace* CFontManager::LoadTypeFace(const char* pName, const char* pFileName)
{
    CTypeFace* face = new CTypeFace();
    std::string descriptor;
    // The order matters: && stops at the first failure, and m_nrTexturePages is read only after
    // LoadFromMem has filled it in.
    bool ok = ReadDescriptor(pFileName, descriptor) && face->LoadFromMem(descriptor.data(), descriptor.size()) &&
              LoadPages(face, pFileName, 0, face->m_nrTexturePages == 1);
    if (!ok)
    {
        vantoPrintf("Font: face \"%s\" from %s not loaded\n", pName, pFileName);
        delete face;
        return nullptr;
    }
    AddTypeFace(face, pName);
    return face;
}

// Takes ownership and keeps the list sorted from large to small. Adding 20 to 32, 20, 12 passes
// 32, moves the old 20 to the replaced faces, stops at 12 and inserts before it.
void CFontManager::AddTypeFace(CTypeFace* pNewTF, const char* pName)
{
    std::list<CTypeFace*>& faces = m_typeFaceMap[Crc32StringA(pName)];
    auto it = faces.begin();
    while (it != faces.end())
    {
        if ((*it)->m_fontSize == pNewTF->m_fontSize)
        {
            m_replacedFaces.push_back(*it);
            it = faces.erase(it);
            continue;
        }
        if ((*it)->m_fontSize < pNewTF->m_fontSize)
            break;
        ++it;
    }
    faces.insert(it, pNewTF);
    ++m_generation;
}

// Gives the smallest face that is at least idealSize, or the largest one when none is big enough.
// With sizes 40, 24 and 16, a request for 20 gets 24, 50 gets 40 and 10 gets 16. An unknown name
// uses the default faces; null comes back only when there are none of those either.
CTypeFace* CFontManager::FindTypeFace(unsigned int name, int idealSize) const
{
    auto entry = m_typeFaceMap.find(name);
    if (entry == m_typeFaceMap.end())
        entry = m_typeFaceMap.find(kDefaultFaceId);
    if (entry == m_typeFaceMap.end())
        return nullptr;
    CTypeFace* fitting = nullptr;
    // Relies on the descending order: the face before the first one that is too small is the
    // tightest fit.
    for (CTypeFace* face : entry->second)
    {
        if (face->m_fontSize < idealSize)
            return fitting ? fitting : face;
        fitting = face;
    }
    return fitting;
}

bool CFontManager::InsertTypeFace(CTypeFace* pTF, const char* pFileName)
{
    if (pTF == nullptr)
        return false;
    std::string descriptor;
    if (!ReadDescriptor(pFileName, descriptor))
        return false;
    const unsigned long basePages = pTF->m_nrTexturePages;
    // Must be taken before the merge, since RollBack returns the face to this state if a page
    // fails later.
    CTypeFace::Checkpoint before = pTF->MakeCheckpoint();
    if (!pTF->AddFromMem(descriptor.data(), descriptor.size()))
    {
        vantoPrintf("Font: button font %s not merged\n", pFileName);
        return false;
    }
    // Only the added pages are loaded. A face with 1 page that grows to 2 loads just slot 1, and
    // as a single added page its file name carries no number.
    if (!LoadPages(pTF, pFileName, basePages, pTF->m_nrTexturePages - basePages == 1))
    {
        // Merged glyphs without their page would draw from texture 0 with pixel coordinates as UVs.
        vantoPrintf("Font: button font %s not merged, a page is missing\n", pFileName);
        pTF->RollBack(before);
        return false;
    }
    return true;
}

void InitFonts()
{
    CFontManager& manager = CFontManager::ms_instance;
    manager.Init();
    CTypeFace* faces[3];
    for (int i = 0; i < 3; ++i)
        faces[i] = manager.LoadTypeFace("default", kDefaultFaces[i].text);
    // A face that failed to load is null and gets no buttons. The other pointers stay valid even
    // if a later load replaced a face of equal size, because replaced faces are kept alive.
    for (int i = 0; i < 3; ++i)
    {
        if (faces[i] != nullptr)
            CFontManager::InsertTypeFace(faces[i], kDefaultFaces[i].buttons);
    }
    manager.LoadTypeFace("score font", "fonts/score");
}

void LoadButtonGraphics() {}
