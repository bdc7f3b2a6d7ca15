#include "libs/vantoGlScene/Resource.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFont/vantoFont.h"
#include "libs/vantogl/vantogl.h"

#include <cstdio>
#include <cstring>

namespace glScene
{
namespace
{
unsigned char* CopyOf(const void* data, unsigned long size)
{
    unsigned char* buf = new unsigned char[size];
    std::memcpy(buf, data, size);
    return buf;
}

// Holds a copy of a file's bytes in place of what the field held.
void Keep(const void* data, unsigned long size, unsigned char*& mem, unsigned long& memSize)
{
    delete[] mem;
    mem = CopyOf(data, size);
    memSize = size;
}

void* Requester(const Resource& r) { return const_cast<Resource*>(&r); }

// The loader never hands over bytes it did not read; these guard the callbacks against direct misuse.
bool Usable(const void* data, unsigned long size, const void* user)
{
    VANTO_ASSERT(data);
    VANTO_ASSERT(size);
    VANTO_ASSERT(user);
    return data != nullptr && size != 0 && user != nullptr;
}
} // namespace

int Texture::AddLoadRequests(LoadRequestList& requests) const
{
    if (!m_filename.empty() && m_tex == 0)
        requests.push_back({m_filename, Callback, Requester(*this)});
    return 0;
}

void Texture::Callback(void* data, unsigned long size, void* user)
{
    if (!Usable(data, size, user))
        return;
    Texture& t = *static_cast<Texture*>(user);
    t.m_tex = vantoGlCreateTextureRef(data, static_cast<u32>(size));
    t.m_ownsTexture = true;
}

void Texture::Unload()
{
    if (m_tex != 0 && m_ownsTexture)
    {
        vantoGlDeleteTextureRef(m_tex);
        m_tex = 0;
    }
}

Font::~Font() { Unload(); }

std::string Font::MakeTextureFilename(const Font& f)
{
    const std::string::size_type dot = f.m_filename.rfind('.');
    VANTO_ASSERT(dot != f.m_filename.npos);
    return (dot == std::string::npos ? f.m_filename : f.m_filename.substr(0, dot)) + "_00.tex";
}

int Font::AddLoadRequests(LoadRequestList& requests) const
{
    if (m_filename.rfind('.') == std::string::npos)
    {
        // Without an extension there is no page name to make; the font stays empty.
        vantoPrintf("glScene: font '%s' has no descriptor file name\n", m_name.c_str());
        return 0;
    }
    requests.push_back({MakeTextureFilename(*this), TextureCallback, Requester(*this)});
    requests.push_back({m_filename, DataCallback, Requester(*this)});
    return 0;
}

void Font::TextureCallback(void* data, unsigned long size, void* user)
{
    if (!Usable(data, size, user))
        return;
    Font& f = *static_cast<Font*>(user);
    Keep(data, size, f.m_textureMem, f.m_textureSize);
    DataLoaded(f);
}

void Font::DataCallback(void* data, unsigned long size, void* user)
{
    if (!Usable(data, size, user))
        return;
    Font& f = *static_cast<Font*>(user);
    Keep(data, size, f.m_dataMem, f.m_dataSize);
    DataLoaded(f);
}

void Font::DataLoaded(Font& f)
{
    if (f.m_textureMem == nullptr || f.m_dataMem == nullptr)
        return;
    if (f.m_typeface != nullptr)
    {
        // A world loaded twice asks for its fonts again; the face it has stays.
        vantoPrintf("glScene: font '%s' is already loaded\n", f.m_name.c_str());
        f.FreeCopies();
        return;
    }
    const void* cursor = f.m_dataMem;
    const void* end = f.m_dataMem + f.m_dataSize;
    if (!vantoFont::StartsWithInfo(cursor, end))
    {
        // A damaged world names some other file as the descriptor: refused in every program, as the reader would
        // stop the debug program on it.
        std::printf("glScene: font '%s': '%s' is no font descriptor\n", f.m_name.c_str(), f.m_filename.c_str());
        f.FreeCopies();
        return;
    }
    vantoFont::TypefaceLoader typeface(&cursor, end);
    vantoFont::PageLoader page(&cursor, end, f.m_textureMem, f.m_textureSize);
    page.m_p->m_textureScale = f.m_textureScale;
    typeface.m_typeface->AddPage(page.m_p);
    f.m_typeface = typeface.m_typeface;
    f.FreeCopies();
}

void Font::FreeCopies()
{
    delete[] m_textureMem;
    delete[] m_dataMem;
    m_textureMem = nullptr;
    m_dataMem = nullptr;
    m_textureSize = 0;
    m_dataSize = 0;
}

void Font::Unload()
{
    delete m_typeface;
    m_typeface = nullptr;
    FreeCopies();
}

UserDataResource::~UserDataResource() { Unload(); }

int UserDataResource::AddLoadRequests(LoadRequestList& requests) const
{
    if (!m_filename.empty() && m_data == nullptr)
        requests.push_back({m_filename, Callback, Requester(*this)});
    return 0;
}

void UserDataResource::Callback(void* data, unsigned long size, void* user)
{
    if (!Usable(data, size, user))
        return;
    UserDataResource& u = *static_cast<UserDataResource*>(user);
    Keep(data, size, u.m_data, u.m_size);
}

void UserDataResource::Unload()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}
} // namespace glScene
