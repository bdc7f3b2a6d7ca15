#pragma once

#include "libs/vantoGlScene/Component.h"

#include <list>
#include <string>

namespace vantoFont
{
struct Typeface;
}

namespace glScene
{
// A component whose content comes from files. The world's script declares it; a separate load step asks every
// resource for its files and hands each file's bytes to the resource's callback.
class Resource : public Component
{
public:
    struct LoadRequest
    {
        typedef void (*Callback)(void* data, unsigned long size, void* user);

        std::string m_filename; // relative to the world's folder
        Callback m_func;
        void* m_data; // the requesting resource
    };
    typedef std::list<LoadRequest> LoadRequestList;

    using Component::Component;

    // Appends the files this resource still needs; the answer is unused.
    virtual int AddLoadRequests(LoadRequestList& requests) const = 0;
    virtual void Unload() {}
};

// A .tex file made into a renderer texture over its bytes.
class Texture : public Resource
{
public:
    using Resource::Resource;

    int AddLoadRequests(LoadRequestList& requests) const override;
    void Unload() override;
    static void Callback(void* data, unsigned long size, void* user);

    std::string m_filename;
    unsigned int m_tex = 0;
    bool m_ownsTexture = false;
};

// A text font descriptor and its one page texture, "<name>_00.tex" beside it; the typeface is built once both
// have arrived, in whichever order.
class Font : public Resource
{
public:
    using Resource::Resource;
    ~Font() override;

    int AddLoadRequests(LoadRequestList& requests) const override;
    void Unload() override;
    static void TextureCallback(void* data, unsigned long size, void* user);
    static void DataCallback(void* data, unsigned long size, void* user);
    static void DataLoaded(Font& f);
    static std::string MakeTextureFilename(const Font& f);

    vantoFont::Typeface* m_typeface = nullptr;
    std::string m_filename;
    float m_textureScale = 1.0f;
    unsigned char* m_textureMem = nullptr;
    unsigned long m_textureSize = 0;
    unsigned char* m_dataMem = nullptr;
    unsigned long m_dataSize = 0;

private:
    void FreeCopies();
};

// Raw bytes, held without a terminating zero (the screens' scene scripts).
class UserDataResource : public Resource
{
public:
    using Resource::Resource;
    ~UserDataResource() override;

    int AddLoadRequests(LoadRequestList& requests) const override;
    void Unload() override;
    static void Callback(void* data, unsigned long size, void* user);

    std::string m_filename;
    unsigned char* m_data = nullptr;
    unsigned long m_size = 0;
};
} // namespace glScene
