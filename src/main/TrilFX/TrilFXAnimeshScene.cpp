/*
 * Turns a scene file into a linked list of layers and passes scene calls on to them. Loading reads
 * the whole file into memory, checks the header, then walks the layer blocks and puts each new
 * layer at the head, so the list runs in reverse file order. Play head, mode, centre and post flag
 * are set on each layer, while hold, length and the play-head query use the head alone. The path
 * map refers to the same layers by name hash and has to be rebuilt after the list changes.
 */
#include "main/TrilFX/TrilFXAnimeshScene.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoFormats/TasFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

LayerList::~LayerList()
{
    // Deleting the next node runs this destructor again, so the recursion goes as deep as the list
    // is long.
    delete m_Next;
    delete m_Layer;
}

TrilFXAnimeshScene::TrilFXAnimeshScene() : m_SceneName{}, m_Layers(nullptr) {}

TrilFXAnimeshScene::~TrilFXAnimeshScene()
{
    delete m_Layers;
    // The map only borrows the layer pointers, which the list has just deleted, so emptying it
    // frees no layer.
    m_pathMap.clear();
}

void TrilFXAnimeshScene::SetPlayHead(float seconds)
{
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
    {
        node->m_Layer->SetPlayHead(seconds, 0);
        node->m_Layer->Reset();
    }
}

void TrilFXAnimeshScene::SetPostRender(bool post)
{
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
        node->m_Layer->IsPostRender(post);
}

float TrilFXAnimeshScene::GetPlayHead() { return m_Layers != nullptr ? m_Layers->m_Layer->GetPlayHead(0) : 0.0f; }

void TrilFXAnimeshScene::Reset(eAnimeshPlayModes mode)
{
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
    {
        node->m_Layer->SetPlayHead(0.0f, 0);
        node->m_Layer->m_playMode = mode;
        node->m_Layer->Reset();
    }
}

// Only x and y reach the layers; the z of the centre is dropped.
void TrilFXAnimeshScene::SetCenter(vantoMath::vector3 centre)
{
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
    {
        node->m_Layer->m_worldCenterX = centre.GetX();
        node->m_Layer->m_worldCenterY = centre.GetY();
    }
}

bool TrilFXAnimeshScene::EventTriggered(int n)
{
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
        if (node->m_Layer->IsEventTriggerOn(n))
            return true;
    return false;
}

bool TrilFXAnimeshScene::SceneHeld() { return m_Layers != nullptr && m_Layers->m_Layer->IsHeld(); }

// Holds the head layer, the same one SceneHeld asks about. False means there was no layer to hold.
bool TrilFXAnimeshScene::HoldScene()
{
    if (m_Layers == nullptr)
        return false;
    m_Layers->m_Layer->m_held = true;
    return true;
}

float TrilFXAnimeshScene::GetSceneLength()
{
    return m_Layers != nullptr ? m_Layers->m_Layer->GetAnimationLength() : 0.0f;
}

void TrilFXAnimeshScene::InitPathMap()
{
    m_pathMap.clear();
    // insert keeps an entry that is already there, so of two layers with the same hash the one
    // nearer the head, which is the later one in the file, is found.
    for (LayerList* node = m_Layers; node != nullptr; node = node->m_Next)
        m_pathMap.insert({node->m_Layer->m_crcName, node->m_Layer});
}

void TrilFXAnimeshScene::PrependLayer(AnimeshPath* layer) { m_Layers = new LayerList(layer, m_Layers); }

namespace
{
// "animesh/a/In_GR.ams" gives "animesh/a/In_GR.tas"; a path without ".ams" just gets ".tas" added.
std::string SceneFileName(const char* path)
{
    const char* ams = std::strstr(path, ".ams");
    const std::string stem = ams != nullptr ? std::string(path, size_t(ams - path)) : std::string(path);
    return stem + ".tas";
}

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes)
{
    vantoDisk::Loader loader(name);
    if (!loader.IsOpen())
        return false;
    bytes.resize(loader.Source().Remaining());
    // Shrinks the buffer to what was really read, so a short read does not leave zero bytes to be
    // parsed as file data.
    bytes.resize(loader.Read(bytes.data(), unsigned(bytes.size())));
    return true;
}
} // namespace

TrilFXAnimeshScene* LoadAnimeshSceneFile(const char* path, const char* name)
{
    const std::string fileName = SceneFileName(path);
    std::vector<uint8_t> buffer;
    if (!ReadWholeFile(fileName, buffer))
        return nullptr;
    const uint8_t* data = buffer.data();
    const uint32_t size = uint32_t(buffer.size());

    tas::Header header;
    bool magicOk = false;
    uint32_t offset = 0;
    std::string error;
    if (!tas::ReadHeader(data, size, &header, &magicOk, &offset, &error))
    {
        vantoPrintf("!** animesh scene <%s>: %s\n", fileName.c_str(), error.c_str());
        return nullptr;
    }
    VANTO_ASSERT_MSG(magicOk, "strncmp ( &fileBuffer [ readPtr ], \"TASF\", 4 ) == 0");
    // Turns the file away as well where the assert above lets execution go on.
    if (!magicOk)
    {
        vantoPrintf("!** animesh scene <%s>: not a scene file\n", fileName.c_str());
        return nullptr;
    }

    TrilFXAnimeshScene* scene = new TrilFXAnimeshScene;
    std::snprintf(scene->m_SceneName, sizeof scene->m_SceneName, "%s", name);
    // Only a long header carries anchor points. Their y changes sign: a y of 100 in the file is
    // stored as -100.
    if (header.longHeader)
        for (int i = 0; i < 4; ++i)
            scene->m_AnchorPoints[i].SetXYZ(header.anchors[i][0], -header.anchors[i][1], header.anchors[i][2]);
    // The offset test also keeps size - offset from wrapping round when alignment moves past the
    // end. A file that ends at a block boundary before layerCount is reached keeps the layers read
    // so far.
    for (uint32_t i = 0; i < header.layerCount && offset < size; ++i)
    {
        AnimeshPath* layer = new AnimeshPath;
        layer->GetInstance();
        const uint32_t length = layer->Load(data + offset, size - offset, ANIMESH_MODE_PLAYANDEND, false, &error);
        // Zero means the layer failed to load. It is not in the list yet, so it is deleted
        // separately; deleting the scene frees the layers before it.
        if (length == 0)
        {
            vantoPrintf("!** animesh scene <%s> layer %u: %s\n", fileName.c_str(), i, error.c_str());
            delete layer;
            delete scene;
            return nullptr;
        }
        for (int n = 0; n < 4; ++n)
            layer->SetEventTime(n, header.eventTimes[n]);
        scene->PrependLayer(layer);
        offset = tas::AlignBlock(offset + length);
    }
    // Has to follow the last PrependLayer, which does not touch the map.
    scene->InitPathMap();
    return scene;
}
