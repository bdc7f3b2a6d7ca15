#pragma once

#include "libs/vantoGlScene/World.h"
#include "main/frontend/IdentScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Cursor;

namespace Data
{
class ContentPack;
struct FrontendSkin;
}

namespace Frontend
{
class BackgroundVideo;

// The front end's selectable theme and the shared world beside it, the pointer cursor whose pictures the skin
// gives, and the navigation-button and arrow pictures. The front-end singleton holds one and passes its skin and
// cursor operations on to it.
class FrontendSkins
{
public:
    static const int kNumSongSelectTextures = 24;

    explicit FrontendSkins(BackgroundVideo& background);
    ~FrontendSkins();
    FrontendSkins(const FrontendSkins&) = delete;
    FrontendSkins& operator=(const FrontendSkins&) = delete;

    void SetSkin(const std::string& id);
    std::string GetSkinID() const;
    std::string GetSkinRoot() const;
    void LoadSkin();
    void UnLoadSkin();
    bool IsSkinLoaded() const { return m_frontendSkinLoaded != nullptr; }
    void LoadSharedSkin();
    void LoadCursors();

    // The pointer mode lives in the front end's shared data; the cursor step reads and writes it there.
    void UpdateCursors(float dt, bool& isPointerOn, bool& pointerChangedThisFrame, bool& hasPointerBeenMovedAway);
    void DrawCursors(bool isPointerOn) const;
    void SetAllCursorsHidden(bool hidden);

    // Appends the skin world, then the shared world: the order screen scripts' names are looked up in.
    void AddWorlds(glScene::WorldList& worlds) const;

    // The catalogue the skins are chosen from; the front end points it at the loaded catalogue.
    Data::ContentPack* m_catalogue = nullptr;
    // Run when a skin has been loaded (the pad-removed screen restarts its grace period).
    std::function<void()> m_onSkinLoaded;

    Data::FrontendSkin* m_frontendSkin = nullptr;
    Data::FrontendSkin* m_frontendSkinLoaded = nullptr;
    glScene::World* m_skinWorld = nullptr;
    glScene::World* m_sharedWorld = nullptr;
    Cursor* m_cursor = nullptr;
    uint32_t m_cursorActiveTexture = 0;
    uint32_t m_cursorDisabledTexture = 0;
    uint32_t m_songSelectTextures[kNumSongSelectTextures] = {};
    uint32_t m_waterMarkerFrontend = 0;

private:
    void DeleteSongSelectTextures();
    uint32_t FindCursorTexture(const std::string& name) const;

    BackgroundVideo& m_background;
    std::unique_ptr<IdentScene> m_ident; // the background video's, while a skin is loaded
};
}
