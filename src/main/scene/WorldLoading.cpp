/*
 * Gathers the load requests of a world's components, sorts them by file name and serves them one
 * after another: a file is read whole and its bytes go to the request's own callback. A request
 * that fails is logged and the rest still load. The byte total travels by reference from LoadList
 * down to ReadOpenFile, which alone adds to it. With debug checks on, a texture that won't open is
 * replaced by the default one.
 */
#include "main/scene/WorldLoading.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoGlScene/World.h"
#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"

namespace glScene
{
namespace
{
const char kDefaultTexture[] = "frontend/common/textures/default.tex";

// Reads the open file whole and hands it to the request's callback. Textures go to asset memory, where the
// renderer keeps using the bytes; anything else is freed once the callback has copied it.
bool ReadOpenFile(vantoDisk::Loader& loader, const Resource::LoadRequest& request, bool texture,
                  const std::string& path, unsigned long& total)
{
    // Taken before anything is read, so what remains is the whole file. The size joins the total
    // here, so a file that then gets no memory or reads short is counted too.
    const unsigned size = loader.Source().Remaining();
    total += size;
    if (size == 0)
    {
        vantoPrintf("WARNING: Zero size glScene resource file: %s\n", path.c_str());
        return false;
    }
    unsigned char* buffer = nullptr;
    if (texture)
    {
        if (CurrentEdition().debugChecks)
            AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_TEXTURE);
        buffer = static_cast<unsigned char*>(AllocateAssetMemoryWideAlign(size));
    }
    else
    {
        buffer = new unsigned char[size];
    }
    if (buffer == nullptr)
    {
        vantoPrintf("ERROR: No memory for the glScene resource file %s (%u bytes)\n", path.c_str(), size);
        return false;
    }
    // The callback sees complete files only; a short read is logged and returned as false.
    const unsigned read = loader.Read(buffer, size);
    if (read == size)
        request.m_func(buffer, size, request.m_data);
    else
        vantoPrintf("ERROR: Short read of the glScene resource file %s (%u of %u bytes)\n", path.c_str(), read, size);
    if (!texture)
        delete[] buffer;
    return read == size;
}

// Passes on the original request, so the default's bytes reach the callback of the resource whose
// own file did not open.
void LoadDefaultTexture(const Resource::LoadRequest& request, unsigned long& total)
{
    vantoDisk::Loader loader(kDefaultTexture);
    if (!loader.IsOpen())
    {
        vantoPrintf("ERROR: Can't even open the default glScene texture = %s\n", kDefaultTexture);
        return;
    }
    if (ReadOpenFile(loader, request, true, kDefaultTexture, total))
        vantoPrintf("WARNING: Instead loaded the default texture = %s\n", kDefaultTexture);
}

// The debug program shows a missing texture as the default one; release programs leave the resource empty.
void LoadDefaultResource(const Resource::LoadRequest& request, unsigned long& total)
{
    if (IsTextureResource(request))
        LoadDefaultTexture(request, total);
    else
        vantoPrintf("ERROR: No default glScene resource for this file type.\n");
}
} // namespace

void LoadWorldResources(World& world, const std::string& dir) { LoadListResources(world.m_components, dir); }

void LoadListResources(const ComponentList& components, const std::string& dir)
{
    Resource::LoadRequestList requests;
    PopulateList(components, requests);
    SortList(requests);
    LoadList(requests, dir);
}

void PopulateList(const ComponentList& components, Resource::LoadRequestList& requests)
{
    for (const Component* c : components)
    {
        // Components that are not resources give null here and are skipped.
        if (const Resource* r = dynamic_cast<const Resource*>(c))
            r->AddLoadRequests(requests);
    }
}

// Compares plain characters, so "B.tex" sorts before "a.tex". Equal names are not merged: each
// request reads its file again.
bool cmp(const Resource::LoadRequest& a, const Resource::LoadRequest& b) { return a.m_filename < b.m_filename; }

void SortList(Resource::LoadRequestList& requests) { requests.sort(cmp); }

void LoadList(Resource::LoadRequestList& requests, const std::string& dir)
{
    // Must be taken before the loop, as the last message reports the difference.
    const int heapBefore = AllocatedMemory();
    vantoPrintf("Loading %d resources\n", static_cast<int>(requests.size()));
    HeapReport();
    unsigned long total = 0;
    for (Resource::LoadRequest& request : requests)
        LoadOneRequest(request, dir, total);
    vantoPrintf("Total Resource Loading: %d bytes\n", static_cast<int>(total));
    HeapReport();
    vantoPrintf("Resource loading used %d bytes of heap memory\n", AllocatedMemory() - heapBefore);
}

void LoadOneRequest(Resource::LoadRequest& request, const std::string& dir, unsigned long& total)
{
    // Skipped without a message, though the count LoadList printed includes it.
    if (request.m_filename.empty() || request.m_func == nullptr)
        return;
    const std::string path = dir + "/" + request.m_filename;
    vantoDisk::Loader loader(path);
    if (loader.IsOpen())
    {
        // The result is not used: once the file has opened, an empty or short one does not bring
        // in the default.
        ReadOpenFile(loader, request, IsTextureResource(request), path, total);
        return;
    }
    vantoPrintf("WARNING: Failed to load the glScene resource file = %s\n", path.c_str());
    if (CurrentEdition().debugChecks)
        LoadDefaultResource(request, total);
}

bool IsTextureResource(const Resource::LoadRequest& request)
{
    // Searches from the end, so "a.b.tex" is split at its second dot and counts as a texture,
    // while "a.TEX" does not.
    const std::string::size_type dot = request.m_filename.rfind('.');
    return dot != std::string::npos && request.m_filename.compare(dot + 1, std::string::npos, "tex") == 0;
}
} // namespace glScene
