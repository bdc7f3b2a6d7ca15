/*
 * Swaps the front end's theme: the skin world, the pointer cursor, the button and arrow pictures,
 * the ident and the effects. SetSkin only picks from the catalogue; LoadSkin does the work, taking
 * down the loaded skin first and placing a water mark that UnLoadSkin later rolls asset memory
 * back to. The shared world is loaded separately and stays until destruction. The cursor's
 * pictures are looked up by name in both worlds, so the worlds have to be there before the cursor
 * is made.
 */
#include "main/frontend/FrontendSkins.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Trillo.h"
#include "main/data/ContentPack.h"
#include "main/data/FrontendSkinWorld.h"
#include "main/frontend/BackgroundVideo.h"
#include "main/frontend/IdentScene.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"
#include "main/ui/Cursor.h"

#include <cstdio>

namespace Frontend
{
namespace
{
const char kSharedSkinRoot[] = "frontend/skins/shared";
// The default skin keeps its buttons and arrows in the shared folder.
const char kDefaultSkinRoot[] = "frontend/skins/0";
const char kIdentScene[] = "animesh/Ident/Ident.ams";

// In the order of m_songSelectTextures.
const char* const kSongSelectTextures[FrontendSkins::kNumSongSelectTextures] = {
    "navigationbuttons/confirm",
    "navigationbuttons/confirm_over",
    "navigationbuttons/confirm_click",
    "navigationbuttons/confirm_off",
    "navigationbuttons/remove",
    "navigationbuttons/remove_over",
    "navigationbuttons/remove_click",
    "navigationbuttons/remove_off",
    "navigationbuttons/continue",
    "navigationbuttons/continue_over",
    "navigationbuttons/continue_click",
    "navigationbuttons/continue_off",
    "navigationbuttons/back",
    "navigationbuttons/back_over",
    "navigationbuttons/back_click",
    "navigationbuttons/back_off",
    "arrows/Arrow_Right",
    "arrows/Arrow_Right_over",
    "arrows/Arrow_Right_off",
    "arrows/Arrow_Right_click",
    "arrows/Arrow_Left",
    "arrows/Arrow_Left_over",
    "arrows/Arrow_Left_off",
    "arrows/Arrow_Left_click",
};

// The one front-end player's pointer.
const int kCursorPlayer = 1;
const float kCursorWidth = 75.0f;
const float kCursorHeight = 85.0f;
const float kWideWidth = 1707.0f;
const float kNarrowWidth = 1280.0f;
const float kScreenHeight = 960.0f;
// Half of what the wide screen has over the narrow one, (1707 - 1280) / 2 = 213.5, which centres
// the narrow area in the wide one.
const float kNarrowZeroOffset = 213.5f;
}

FrontendSkins::FrontendSkins(BackgroundVideo& background) : m_background(background) {}

FrontendSkins::~FrontendSkins()
{
    // UnLoadSkin leaves the button and arrow pictures alone, so they are deleted separately, as
    // LoadSkin does before a swap.
    DeleteSongSelectTextures();
    UnLoadSkin();
    delete m_sharedWorld;
}

// Changes only the choice; the loaded skin stays in use until LoadSkin runs. Without a catalogue
// the choice becomes null.
void FrontendSkins::SetSkin(const std::string& id)
{
    m_frontendSkin = m_catalogue != nullptr ? m_catalogue->GetFESkin(id) : nullptr;
}

// Gives the chosen skin's id, which differs from the loaded one's between SetSkin and LoadSkin.
// With no skin chosen the catalogue's selected id answers, and without a catalogue an empty
// string.
std::string FrontendSkins::GetSkinID() const
{
    if (m_frontendSkin != nullptr)
        return m_frontendSkin->m_id;
    return m_catalogue != nullptr ? m_catalogue->m_selectedFrontendSkinID : std::string();
}

std::string FrontendSkins::GetSkinRoot() const
{
    if (m_frontendSkin != nullptr)
        return m_frontendSkin->GetRoot();
    return m_catalogue != nullptr ? m_catalogue->m_selectedFrontendSkinID : std::string();
}

void FrontendSkins::LoadSharedSkin()
{
    m_sharedWorld = new glScene::World();
    Data::LoadFrontendSkinWorld(kSharedSkinRoot, *m_sharedWorld);
}

void FrontendSkins::DeleteSongSelectTextures()
{
    for (uint32_t& texture : m_songSelectTextures)
    {
        if (texture != 0)
            DeleteTexture(texture);
        // Zero marks the slot as empty, so a repeated call does not delete the same texture twice.
        texture = 0;
    }
}

void FrontendSkins::LoadSkin()
{
    if (m_frontendSkinLoaded != nullptr)
    {
        // Compares catalogue pointers, not ids: choosing the loaded skin again costs nothing.
        if (m_frontendSkinLoaded == m_frontendSkin)
            return;
        // The old skin has to go before the new water mark is placed, because UnLoadSkin rolls
        // asset memory back to the old mark.
        DeleteSongSelectTextures();
        UnLoadSkin();
    }
    LoadingScreen* loading = LoadingScreen::GetInstance();
    // Remembers whether this call switched the loading screen on, so that one already shown by the
    // caller is left on at the end.
    const bool enabledLoading = !loading->IsEnabled();
    if (enabledLoading)
        loading->Enable();

    vantoPrintf("Before Skin Loading:\n");
    HeapReport();
    VANTO_ASSERT_MSG(!m_frontendSkinLoaded, "!m_frontendSkinLoaded");
    // Placed before the effects and the world are loaded, so that the restore in UnLoadSkin covers
    // what they put into asset memory.
    m_waterMarkerFrontend = PlaceAssetMemoryWaterMark();
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Load();
    m_ident = EffectsIdentScene::Find(kIdentScene);
    // The background video only borrows the ident. m_ident keeps the ownership, which is why
    // UnLoadSkin clears both borrowed pointers before it resets m_ident.
    m_background.m_ShortIdent = m_ident.get();
    m_background.m_Ident = m_background.m_ShortIdent;

    // A catalogue without front-end skins (a damaged one) leaves the menus on the shared skin alone.
    if (m_frontendSkin == nullptr)
        std::printf("skin: the catalogue names no front-end skin; the shared skin stands alone\n");
    VANTO_ASSERT_MSG(!m_skinWorld, "!m_skinWorld");
    vantoPrintf("Before loading world\n");
    // Made even without a chosen skin, so that lookups through AddWorlds meet an empty world and
    // not a null one.
    m_skinWorld = new glScene::World();
    if (m_frontendSkin != nullptr)
        Data::LoadFrontendSkinWorld(*m_frontendSkin, *m_skinWorld);
    vantoPrintf("After loading world\n");
    LoadCursors();

    // Without a skin the pictures come from the shared folder, and the default skin's root is
    // redirected there too. A skin rooted at frontend/skins/5 would load its left arrow from
    // frontend/skins/5/textures/common/arrows/Arrow_Left.tex.
    std::string folder = m_frontendSkin != nullptr ? m_frontendSkin->GetRoot() : std::string(kSharedSkinRoot);
    if (folder == kDefaultSkinRoot)
        folder = kSharedSkinRoot;
    for (int i = 0; i < kNumSongSelectTextures; ++i)
        m_songSelectTextures[i] = LoadTexture(folder + "/textures/common/" + kSongSelectTextures[i] + ".tex");

    m_background.SetBackgroundVideo("TrilloTV");
    m_background.SetDrawBackground(true);
    // The callback is optional. It runs before m_frontendSkinLoaded is set, so IsSkinLoaded still
    // answers false inside it.
    if (m_onSkinLoaded)
        m_onSkinLoaded();
    m_frontendSkinLoaded = m_frontendSkin;
    vantoPrintf("After Skin Loading:\n");
    HeapReport();
    if (enabledLoading)
        loading->Disable();
}

void FrontendSkins::UnLoadSkin()
{
    if (m_frontendSkinLoaded == nullptr)
        return;
    vantoPrintf("Before Unloading:\n");
    // The background stops drawing before the ident it borrows is let go.
    m_background.SetDrawBackground(false);
    vantoPrintf("deleting cursor %d\n", 0);
    // The cursor goes before the world, because its renderers hold textures that were found there.
    delete m_cursor;
    m_cursor = nullptr;
    vantoPrintf("done\n");
    vantoPrintf("Not unloading sound banks anymore\n");
    vantoPrintf("Just before deleting m_world\n");
    delete m_skinWorld;
    m_skinWorld = nullptr;
    vantoPrintf("After deleting world\n");
    m_background.m_Ident = nullptr;
    m_background.m_ShortIdent = nullptr;
    m_ident.reset();
    // The effects were loaded with the skin, into the memory the water mark gives back.
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Unload();
    // Follows the deletes and the effects' unload: what was loaded after the mark must be let go
    // before its memory is given back.
    RestoreAssetMemoryWaterMark(m_waterMarkerFrontend);
    m_frontendSkinLoaded = nullptr;
    vantoPrintf("After unloading\n");
}

// A skin world that lacks the pointer's pictures (a damaged world.lua) is refused with a line in every program;
// the pointer draws without its picture.
uint32_t FrontendSkins::FindCursorTexture(const std::string& name) const
{
    glScene::WorldList worlds;
    AddWorlds(worlds);
    glScene::Component* component = glScene::WorldListFindComponent(worlds, name);
    // The cast gives null both for a missing component and for one of another type; the message
    // tells the two apart by looking at component itself.
    const glScene::Texture* texture = dynamic_cast<const glScene::Texture*>(component);
    if (texture == nullptr)
        std::printf("skin: the pointer's texture '%s' is %s\n", name.c_str(),
                    component == nullptr ? "missing from the skin's world" : "not a texture");
    return texture != nullptr ? texture->m_tex : 0;
}

void FrontendSkins::LoadCursors()
{
    char active[64];
    char disabled[64];
    // The player number and a letter complete the name: textures/cursors/cursor1a.tex is the
    // active picture and cursor1d.tex the disabled one.
    std::snprintf(active, sizeof(active), "textures/cursors/cursor%d%s.tex", kCursorPlayer, "a");
    std::snprintf(disabled, sizeof(disabled), "textures/cursors/cursor%d%s.tex", kCursorPlayer, "d");
    vantoPrintf("Active '%s' disabled '%s'\n", active, disabled);
    m_cursorActiveTexture = FindCursorTexture(active);
    m_cursorDisabledTexture = FindCursorTexture(disabled);

    m_cursor = new Cursor(new TextureRenderer(m_cursorActiveTexture), new TextureRenderer(m_cursorDisabledTexture),
                          kCursorWidth, kCursorHeight);
    if (IsWidescreenDisplay())
    {
        m_cursor->SetScreenDimensions(kWideWidth, kScreenHeight);
    }
    else
    {
        m_cursor->SetScreenDimensions(kNarrowWidth, kScreenHeight);
        m_cursor->SetScreenZeroOffset(kNarrowZeroOffset);
    }
    m_cursor->m_PadNumber = 0;
    // A newly loaded skin's cursor starts inactive and hidden, whatever state the old one was in;
    // SetAllCursorsHidden(false) can then show it.
    m_cursor->SetActive(false);
    m_cursor->SetHidden(true, true);
    m_cursor->SetAutoPadMove(false);
}

// Switches pointer mode on only after the pad has been seen pointing away and then back at the TV,
// so a pad aimed at the screen from the start does not trigger it. Pointing at first changes
// nothing, pointing away sets hasPointerBeenMovedAway, and pointing again sets isPointerOn and
// pointerChangedThisFrame. This method never clears any of the three flags; that is left to its
// callers.
void FrontendSkins::UpdateCursors(float, bool& isPointerOn, bool& pointerChangedThisFrame,
                                  bool& hasPointerBeenMovedAway)
{
    if (!isPointerOn)
    {
        if (vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0))
        {
            const bool pointing = pad->IsPointingAtTV();
            if (hasPointerBeenMovedAway && pointing)
            {
                isPointerOn = true;
                pointerChangedThisFrame = true;
            }
            else if (!hasPointerBeenMovedAway && !pointing)
            {
                hasPointerBeenMovedAway = true;
            }
        }
    }
    // Tested after the block above, so the cursor is already updated in the frame that switches
    // the mode on.
    if (isPointerOn && m_cursor != nullptr)
        m_cursor->Update();
}

void FrontendSkins::DrawCursors(bool isPointerOn) const
{
    if (isPointerOn && m_cursor != nullptr)
        m_cursor->Render();
}

void FrontendSkins::SetAllCursorsHidden(bool hidden)
{
    if (m_cursor == nullptr)
        return;
    m_cursor->SetActive(!hidden);
    m_cursor->SetHidden(hidden, false);
}

// The list gets plain pointers and the ownership stays here. An entry is null while its world is
// not loaded.
void FrontendSkins::AddWorlds(glScene::WorldList& worlds) const
{
    worlds.push_back(m_skinWorld);
    worlds.push_back(m_sharedWorld);
}
}
