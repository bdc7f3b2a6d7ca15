/*
 * Keeps scenes in an array of slots, with an active flag and a play-through-pause flag per slot.
 * Loading fills slots in table order from the cursor. Playing finds a slot by name or pointer,
 * rewinds its scene and raises the active flag; the update calls advance active slots and lower
 * the flag once a scene has finished, and the render call draws what is still active. The
 * catalogue owns the scenes, and the pointers it hands out hold only until Clear or the destructor
 * runs.
 */
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const vantoMath::vector3 kDefaultCentre(0.0f, 960.0f, 0.0f);
// Equal to the size of TrilFXAnimeshScene::m_SceneName, so a key cut to this size still matches a
// stored name that was cut the same way.
const int kNameSize = 128;

// The European program shows the title screen's words in the player's language.
const char* const kTitleScenes[] = {
    "animesh/TitleScreen/loop/TitleScreenLoop.ams",
    "animesh/TitleScreen/out/TitleScreenOut.ams",
    "animesh/TitleScreen/in/TitleScreenIn.ams",
};

// Gives the file to load for a catalogue name. In German,
// "animesh/TitleScreen/in/TitleScreenIn.ams" becomes
// "animesh/TitleScreen/in/TitleScreenIn_GR.ams"; other scenes, languages and editions get the name
// back unchanged.
std::string LanguageVariant(const char* name)
{
    // Editions are told apart by address, so CurrentEdition has to return a reference to the
    // shared object, not to a copy.
    if (&CurrentEdition() != &kEuropeEdition)
        return name;
    bool title = false;
    for (const char* scene : kTitleScenes)
        title = title || std::strcmp(scene, name) == 0;
    const char* suffix = nullptr;
    switch (Language::GetLanguage())
    {
    case LANGUAGE_GERMAN:
        suffix = "_GR.ams";
        break;
    case LANGUAGE_FRENCH:
        suffix = "_FR.ams";
        break;
    case LANGUAGE_SPANISH:
        suffix = "_SP.ams";
        break;
    default:
        break;
    }
    if (!title || suffix == nullptr)
        return name;
    // The four characters dropped are ".ams", which each entry of kTitleScenes ends with; the
    // suffix brings the extension back.
    return std::string(name, std::strlen(name) - 4) + suffix;
}
} // namespace

const char* const TrilFXAnimeshCatalogue::kCatalogueFile = "animesh/animesh.amc";

TrilFXAnimeshCatalogue::TrilFXAnimeshCatalogue()
    : m_AnimeshCatalogue{}, m_AnimeshCatalogueCursor(0), m_ActiveAnimesh{}, m_PauseAnimesh{}
{
}

TrilFXAnimeshCatalogue::~TrilFXAnimeshCatalogue() { Clear(); }

void TrilFXAnimeshCatalogue::Clear()
{
    for (int slot = 0; slot < kMaxScenes; ++slot)
    {
        // Scene pointers kept elsewhere, such as m_Animesh in emitter templates, dangle after
        // this.
        delete m_AnimeshCatalogue[slot];
        m_AnimeshCatalogue[slot] = nullptr;
        m_ActiveAnimesh[slot] = false;
    }
    // The next load starts again at slot 0, which is also the slot IsLoaded looks at.
    m_AnimeshCatalogueCursor = 0;
    m_catalogueUnreadable = false;
    m_refusedScenes.clear();
}

// Linear search that returns the lowest matching slot, so of two entries with the same name only
// the first can be reached by name. Empty slots are skipped, and -1 means not found.
int TrilFXAnimeshCatalogue::getAnimeshIndex(const char* name)
{
    char key[kNameSize];
    std::snprintf(key, sizeof key, "%s", name);
    for (int slot = 0; slot < kMaxScenes; ++slot)
        if (m_AnimeshCatalogue[slot] != nullptr && std::strcmp(m_AnimeshCatalogue[slot]->m_SceneName, key) == 0)
            return slot;
    return -1;
}

int TrilFXAnimeshCatalogue::getAnimeshIndex(TrilFXAnimeshScene* scene)
{
    // Empty slots hold null, so without this test a null scene would match the first empty slot.
    if (scene == nullptr)
        return -1;
    for (int slot = 0; slot < kMaxScenes; ++slot)
        if (m_AnimeshCatalogue[slot] == scene)
            return slot;
    return -1;
}

TrilFXAnimeshScene* TrilFXAnimeshCatalogue::GetAnimesh(const char* name)
{
    const int slot = getAnimeshIndex(name);
    return slot < 0 ? nullptr : m_AnimeshCatalogue[slot];
}

// The slot must hold a scene; both callers get it from getAnimeshIndex, which does not return an
// empty one. Playing a scene that is already active restarts it from the beginning.
bool TrilFXAnimeshCatalogue::playSlot(int slot, vantoMath::vector3 centre, eAnimeshPlayModes mode)
{
    TrilFXAnimeshScene* scene = m_AnimeshCatalogue[slot];
    scene->SetCenter(centre);
    scene->Reset(mode);
    updateAnimesh(0.0f, slot);
    // Raised after the zero-length update because updateAnimesh lowers the flag when no layer is
    // unfinished, as happens for a scene without layers. Such a scene then stops at its next
    // update.
    m_ActiveAnimesh[slot] = true;
    return true;
}

bool TrilFXAnimeshCatalogue::PlayAnimesh(const char* name, vantoMath::vector3 centre, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(name);
    if (slot < 0)
    {
        vantoPrintf("!** TrilFXManager::PlayAnimesh() cannot find animesh scene <%s>\n", name);
        return false;
    }
    return playSlot(slot, centre, mode);
}

bool TrilFXAnimeshCatalogue::PlayAnimesh(TrilFXAnimeshScene* scene, vantoMath::vector3 centre, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(scene);
    if (slot < 0)
    {
        // Only the low 32 bits of the address are printed.
        vantoPrintf("!** TrilFXManager::PlayAnimesh() cannot find animesh pointer <%x>\n",
                    unsigned(reinterpret_cast<uintptr_t>(scene)));
        return false;
    }
    return playSlot(slot, centre, mode);
}

bool TrilFXAnimeshCatalogue::PlayAnimesh(const char* name, eAnimeshPlayModes mode)
{
    return PlayAnimesh(name, kDefaultCentre, mode);
}

bool TrilFXAnimeshCatalogue::PlayAnimesh(TrilFXAnimeshScene* scene, eAnimeshPlayModes mode)
{
    return PlayAnimesh(scene, kDefaultCentre, mode);
}

// The pause flag belongs to the slot and outlasts StopAnimesh and Clear, so a later plain
// PlayAnimesh on the same slot runs through pauses too.
bool TrilFXAnimeshCatalogue::PlayPauseAnimesh(const char* name, eAnimeshPlayModes mode)
{
    const int slot = getAnimeshIndex(name);
    if (slot >= 0)
        m_PauseAnimesh[slot] = true;
    return PlayAnimesh(name, kDefaultCentre, mode);
}

// True means the scene is in the catalogue, not that it was playing. The layers are left where
// they stood; the next play rewinds them.
bool TrilFXAnimeshCatalogue::stopSlot(int slot)
{
    if (slot < 0)
        return false;
    m_ActiveAnimesh[slot] = false;
    return true;
}

bool TrilFXAnimeshCatalogue::StopAnimesh(const char* name) { return stopSlot(getAnimeshIndex(name)); }

bool TrilFXAnimeshCatalogue::StopAnimesh(TrilFXAnimeshScene* scene) { return stopSlot(getAnimeshIndex(scene)); }

bool TrilFXAnimeshCatalogue::IsAnimeshPlaying(TrilFXAnimeshScene* scene)
{
    if (scene == nullptr)
    {
        vantoPrintf("!* TrilFXManager::IsAnimeshPlaying() - been given a NULL pointer\n");
        return false;
    }
    const int slot = getAnimeshIndex(scene);
    return slot >= 0 && m_ActiveAnimesh[slot];
}

// The refused list is filled only by a load that tries the scene files, so under fast load a
// listed scene is not reported here although its slot is empty.
bool TrilFXAnimeshCatalogue::CannotLoad(const char* name) const
{
    return m_catalogueUnreadable ||
           std::find(m_refusedScenes.begin(), m_refusedScenes.end(), name) != m_refusedScenes.end();
}

// A step of zero still calls Update on the layers of active scenes, and still stops a scene whose
// layers have all finished.
void TrilFXAnimeshCatalogue::forceUpdateAnimesh() { updateAnimesh(0.0f); }

// A scene stops in the update after the one in which its last layer finished, so that final frame is drawn.
void TrilFXAnimeshCatalogue::updateAnimesh(float dt, int slot)
{
    TrilFXAnimeshScene* scene = m_AnimeshCatalogue[slot];
    if (scene == nullptr)
        return;
    bool allFinished = true;
    for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
    {
        // Asked before Update, so it reports the state the previous update left. If the last layer
        // finishes in update 5, the flag stays up for that frame and falls in update 6. The short
        // circuit skips only the question; each layer is still updated.
        allFinished = allFinished && node->m_Layer->IsFinished();
        node->m_Layer->Update(dt, 0);
    }
    if (allFinished)
        m_ActiveAnimesh[slot] = false;
}

void TrilFXAnimeshCatalogue::updateAnimesh(float dt)
{
    for (int slot = kMaxScenes - 1; slot >= 0; --slot)
        if (m_ActiveAnimesh[slot])
            updateAnimesh(dt, slot);
}

void TrilFXAnimeshCatalogue::updatePauseAnimesh(float dt)
{
    for (int slot = kMaxScenes - 1; slot >= 0; --slot)
        if (m_ActiveAnimesh[slot] && m_PauseAnimesh[slot])
            updateAnimesh(dt, slot);
}

// Lower slots are drawn later, over the higher ones.
void TrilFXAnimeshCatalogue::renderAnimesh(bool post)
{
    for (int slot = kMaxScenes - 1; slot >= 0; --slot)
    {
        if (!m_ActiveAnimesh[slot] || m_AnimeshCatalogue[slot] == nullptr)
            continue;
        // A layer is drawn only in the call whose post value equals its own flag, so one scene can
        // be spread over both passes.
        for (LayerList* node = m_AnimeshCatalogue[slot]->m_Layers; node != nullptr; node = node->m_Next)
            if (node->m_Layer->IsPostRender() == post)
                node->m_Layer->Render(0);
    }
}

// An empty skin id and "0" both count as no skin.
bool TrilFXAnimeshCatalogue::IsSkinActive()
{
    if (Frontend::g_FE == nullptr)
        return false;
    const std::string id = Frontend::g_FE->GetSkinID();
    return !id.empty() && id != "0";
}

// A skin keeps its own scenes beside its front end: "frontend/<root>" becomes "animesh/<root>".
bool TrilFXAnimeshCatalogue::GetSkinPath(const char* path, char* out, int size)
{
    if (std::strstr(path, "animesh/") == nullptr || Frontend::g_FE == nullptr)
        return false;
    std::string root = Frontend::g_FE->GetSkinRoot();
    // Nine is the length of "frontend/" and the eight below that of "animesh/". With root
    // "frontend/blue", the path "animesh/HUD/a.ams" becomes "animesh/blue/HUD/a.ams".
    root.replace(0, std::min<size_t>(9, root.size()), "animesh/");
    std::snprintf(out, size_t(size), "%s/%s", root.c_str(), std::strlen(path) > 8 ? path + 8 : "");
    return true;
}

TrilFXAnimeshScene* TrilFXAnimeshCatalogue::loadAnimeshFromFile(const char* path, const char* name)
{
    return LoadAnimeshSceneFile(path, name);
}

// Expects the catalogue file to have been run in the wrapper already. The cursor is not reset
// here, so a second load without Clear continues after the scenes of the first.
void TrilFXAnimeshCatalogue::loadAnimeshCatalogue(LuaWrapper* wrapper)
{
    m_refusedScenes.clear();
    m_catalogueUnreadable = !wrapper->GlobalExists("animeshcatalogue");
    if (m_catalogueUnreadable)
        return;
    // The two push calls report in opposite ways: true here means the global is no table, with a
    // value still to pop, while PushTableIndex returns true on success and leaves nothing to pop
    // on false.
    if (wrapper->PushGlobalTable("animeshcatalogue"))
    {
        m_catalogueUnreadable = true;
        wrapper->Pop();
        return;
    }
    const unsigned count = wrapper->TableSize();
    const bool loadScenes = !CMDLineHelper::isCMDSet(CMDLineHelper::kFastLoad);
    // Progress is counted in tenths: with 50 entries the step is 5, so entry 12 gives 2 and prints
    // 20%. An empty table makes the step zero, but then the loop that divides by it does not run.
    const float step = float(count) / 10.0f;
    int previousProgress = -1;
    for (unsigned i = 0; i < count; ++i)
    {
        const int progress = int(float(i) / step);
        if (progress != previousProgress)
            vantoPrintf("Animesh catalogue %d%%\n", progress * 10);
        previousProgress = progress;
        if (!wrapper->PushTableIndex(int(i)))
            continue;
        const char* scene = wrapper->GetStringField("animesh_scene");
        if (scene != nullptr)
        {
            // Once the slots are full, each further entry is popped and skipped; the pop keeps the
            // Lua stack level for the next one.
            if (m_AnimeshCatalogueCursor >= kMaxScenes)
            {
                VANTO_ASSERT_MSG(false, "false && \"TrilFXManager::loadAnimeshCatalogue() not enough slots\\n\"");
                wrapper->Pop();
                continue;
            }
            char name[kNameSize];
            std::snprintf(name, sizeof name, "%s", scene);
            if (loadScenes)
            {
                TrilFXAnimeshScene*& slot = m_AnimeshCatalogue[m_AnimeshCatalogueCursor];
                delete slot;
                slot = nullptr;
                char skinPath[kNameSize];
                // The skin's file is tried first and the ordinary one only when that gives
                // nothing. Either way the scene gets the catalogue name, so lookups need not know
                // which file it came from.
                if (IsSkinActive() && GetSkinPath(name, skinPath, sizeof skinPath))
                    slot = loadAnimeshFromFile(skinPath, name);
                if (slot == nullptr)
                {
                    const std::string file = LanguageVariant(name);
                    slot = loadAnimeshFromFile(file.c_str(), name);
                }
                if (slot == nullptr)
                    m_refusedScenes.push_back(name);
                // A refused scene still uses up its slot, which stays null; the lookups, updates
                // and drawing all pass over null slots.
                ++m_AnimeshCatalogueCursor;
            }
        }
        wrapper->Pop();
    }
    wrapper->Pop();
}
