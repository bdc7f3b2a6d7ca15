// The front end's skins on the sample disc, loaded as the front end loads them: the shared world, the chosen
// skin's world with its pointer, and the navigation pictures from the skin's folder (the default skin's from the
// shared one).
#include "main/frontend/FrontendSkins.h"

#include "libs/vantoGlScene/Resource.h"
#include "main/data/ContentPack.h"
#include "main/frontend/BackgroundVideo.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/ui/Cursor.h"
#include "support/host/TestHost.h"
#include "support/libs/PushedPads.h"
#include "support/main/SkinLoadingStage.h"

#include <gtest/gtest.h>

namespace
{
// A namespace of its own keeps the using-directive to this file when test files are compiled together.
namespace frontend_skins_test
{
using namespace Frontend;

// Lists skins 0 to 5 and selects 0. The returned pointer is the caller's own pack, which must
// outlive the skins that read it.
Data::ContentPack* SampleSkins(Data::ContentPack& pack)
{
    for (int id = 0; id <= 5; ++id)
        pack.m_feSkins.push_back({std::to_string(id), "skins/" + std::to_string(id), "", "", ""});
    pack.m_selectedFrontendSkinID = "0";
    return &pack;
}

// Loads skins without running the whole front end: m_frontend carries just the two screens set in
// SetUp and is installed as g_FE. The shared skin is loaded before each test, so a test starts
// with that world present and no skin chosen.
class FrontendSkinsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_stage = std::make_unique<SkinLoadingStage>();
        m_frontend.m_wiiHomeMenu = &m_homeMenu;
        m_frontend.m_padRemoved = &m_padRemoved;
        g_FE = &m_frontend;
        m_skins = std::make_unique<FrontendSkins>(m_background);
        m_skins->m_catalogue = SampleSkins(m_catalogue);
        // Counts finished loads, which lets a test tell a real load from a call that did nothing.
        m_skins->m_onSkinLoaded = [this] { ++m_skinsLoaded; };
        m_skins->LoadSharedSkin();
    }
    void TearDown() override
    {
        // The skins are released while g_FE and the stage with its texture manager still exist.
        m_skins.reset();
        g_FE = nullptr;
        m_stage.reset();
        // The cursor test changes the wide-screen setting, so the defaults are put back for the
        // next test.
        testhost::RestartSettings(testhost::DefaultSettings());
    }
    std::string TextureName(uint32_t handle) const
    {
        const TextureRecord* record = m_stage->m_textures->FindByHandle(handle);
        return record != nullptr ? record->name : std::string();
    }
    // Searches the chosen skin's world alone, so 0 means the skin has no such texture even if the
    // shared world does. A skin must be loaded, because m_skinWorld is used without a check.
    uint32_t SkinTexture(const std::string& name) const
    {
        // The cast gives null for a component of another type, which then counts as not found.
        auto* texture = dynamic_cast<glScene::Texture*>(CmpListFindByName(m_skins->m_skinWorld->m_components, name));
        return texture != nullptr ? texture->m_tex : 0;
    }

    std::unique_ptr<SkinLoadingStage> m_stage;
    WiiHomeMenuScreen m_homeMenu;
    PadRemovedScreen m_padRemoved{"PadRemoved"};
    ::Frontend::Frontend m_frontend;
    Data::ContentPack m_catalogue;
    BackgroundVideo m_background;
    std::unique_ptr<FrontendSkins> m_skins;
    int m_skinsLoaded = 0;
};

TEST_F(FrontendSkinsTest, EachSkinLoadsItsWorldPointerAndButtons)
{
    struct Case
    {
        const char* id;
        const char* buttons; // where the navigation pictures come from
        bool ownHighlight;   // else the shared world's
    } cases[] = {
        {"3", "frontend/skins/3", true}, {"0", "frontend/skins/shared", false}, {"5", "frontend/skins/5", true}};
    // The skins are loaded one after another with no unload between them, so LoadSkin also has to
    // replace the skin before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        m_skins->SetSkin(c.id);
        m_skins->LoadSkin();
        ASSERT_TRUE(m_skins->IsSkinLoaded());
        EXPECT_EQ(m_skins->GetSkinID(), c.id);
        EXPECT_EQ(m_skins->GetSkinRoot(), std::string("frontend/skins/") + c.id);
        EXPECT_NE(SkinTexture("backdrop"), 0u);
        // True on both sides or false on both: skins 3 and 5 bring their own accent texture, and
        // skin 0 must not have one.
        EXPECT_EQ(SkinTexture("accent") != 0u, c.ownHighlight);
        ASSERT_NE(m_skins->m_cursor, nullptr);
        EXPECT_EQ(m_skins->m_cursorActiveTexture, SkinTexture("textures/cursors/cursor1a.tex"));
        EXPECT_EQ(m_skins->m_cursorDisabledTexture, SkinTexture("textures/cursors/cursor1d.tex"));
        EXPECT_NE(m_skins->m_cursorActiveTexture, 0u);
        EXPECT_TRUE(m_skins->m_cursor->m_hidden);
        EXPECT_FALSE(m_skins->m_cursor->m_active);
        EXPECT_EQ(TextureName(m_skins->m_songSelectTextures[0]),
                  std::string(c.buttons) + "/textures/common/navigationbuttons/confirm.tex");
        EXPECT_EQ(TextureName(m_skins->m_songSelectTextures[23]),
                  std::string(c.buttons) + "/textures/common/arrows/Arrow_Left_click.tex");
        // A picture that could not be loaded shows up as the default texture's handle, so a plain
        // check for 0 would miss it.
        for (uint32_t texture : m_skins->m_songSelectTextures)
            EXPECT_NE(texture, m_stage->m_textures->DefaultTexture()->theHandle) << "a picture missing from the disc";
        EXPECT_EQ(m_background.m_bkgVideoMode, "TrilloTV");
        EXPECT_TRUE(m_background.m_drawBackground);
        EXPECT_FALSE(LoadingScreen::GetInstance()->IsEnabled());
    }
    EXPECT_EQ(m_skinsLoaded, 3);
}

// The second LoadSkin must return early. The same world pointer, the same memory mark and a single
// callback together show that nothing was freed and loaded again.
TEST_F(FrontendSkinsTest, TheSameSkinAgainChangesNothing)
{
    m_skins->SetSkin("2");
    m_skins->LoadSkin();
    glScene::World* world = m_skins->m_skinWorld;
    const uint32_t mark = m_skins->m_waterMarkerFrontend;
    m_skins->LoadSkin();
    EXPECT_EQ(m_skins->m_skinWorld, world);
    EXPECT_EQ(m_skins->m_waterMarkerFrontend, mark);
    EXPECT_EQ(m_skinsLoaded, 1);
}

TEST_F(FrontendSkinsTest, UnloadingGivesTheSkinsMemoryBack)
{
    // Taken after SetUp loaded the shared skin, so the baseline includes that memory and the
    // amount after unloading has to match it exactly.
    const uint32_t before = AssetMemoryFree();
    m_skins->SetSkin("1");
    m_skins->LoadSkin();
    EXPECT_LT(AssetMemoryFree(), before);
    m_skins->UnLoadSkin();
    EXPECT_FALSE(m_skins->IsSkinLoaded());
    EXPECT_EQ(m_skins->m_skinWorld, nullptr);
    EXPECT_EQ(m_skins->m_cursor, nullptr);
    EXPECT_FALSE(m_background.m_drawBackground);
    EXPECT_EQ(AssetMemoryFree(), before);
}

TEST_F(FrontendSkinsTest, TheSkinIdFallsBackToTheCataloguesChoice)
{
    EXPECT_EQ(m_skins->GetSkinID(), "0");
    m_skins->SetSkin("4");
    EXPECT_EQ(m_skins->GetSkinID(), "4");
    // There is no skin 9 in the catalogue, so the choice is dropped. The id falls back to the
    // catalogue's 0, not to the 4 chosen before.
    m_skins->SetSkin("9");
    EXPECT_EQ(m_skins->m_frontendSkin, nullptr);
    EXPECT_EQ(m_skins->GetSkinID(), "0");
}

TEST_F(FrontendSkinsTest, ScreenScriptsFindTheSkinWorldFirst)
{
    m_skins->SetSkin("0");
    m_skins->LoadSkin();
    glScene::WorldList worlds;
    // The skin's world goes in front of the shared one, so a search from the front meets the
    // skin's version of a name first.
    m_skins->AddWorlds(worlds);
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds.front(), m_skins->m_skinWorld);
    EXPECT_EQ(worlds.back(), m_skins->m_sharedWorld);
    EXPECT_NE(glScene::WorldListFindComponent(worlds, "scripts/title.lua"), nullptr);
}

TEST_F(FrontendSkinsTest, TheCursorMapsTheRemoteOntoTheWorkingArea)
{
    struct Case
    {
        bool wide;
        // The normal screen is 1280 wide and centred in the 1707 of the wide one: (1707 - 1280) /
        // 2 = 213.5 is left on each side.
        float width, zeroOffset;
    } cases[] = {{true, 1707.0f, 0.0f}, {false, 1280.0f, 213.5f}};
    for (const Case& c : cases)
    {
        host::HostSettings settings = testhost::DefaultSettings();
        settings.wideScreen = c.wide;
        testhost::RestartSettings(settings);
        // Needed because loading the same skin again does nothing: without the unload the second
        // round would check the cursor made for the wide screen.
        m_skins->UnLoadSkin();
        m_skins->SetSkin("0");
        m_skins->LoadSkin();
        EXPECT_FLOAT_EQ(m_skins->m_cursor->m_screenWidth, c.width);
        EXPECT_FLOAT_EQ(m_skins->m_cursor->m_screenZeroOffset, c.zeroOffset);
        EXPECT_EQ(m_skins->m_cursor->m_PadNumber, 0);
    }
}

class PointerModeTest : public PushedPadsTest
{
protected:
    // Plays one frame in which the remote does or does not see the screen. m_changed is cleared
    // before the update, so it speaks for this frame alone, while m_on and m_movedAway carry over
    // from frame to frame.
    void Pointing(bool atTv)
    {
        host::KPADStatus status = Remote();
        status.dpd_valid_fg = atTv ? 1 : 0;
        Push(0, status);
        Frame();
        m_changed = false;
        m_skins.UpdateCursors(1.0f / 60.0f, m_on, m_changed, m_movedAway);
    }

    // Declared before m_skins, whose constructor takes a reference to it; members are built in the
    // order of their declaration.
    BackgroundVideo m_background;
    FrontendSkins m_skins{m_background};
    bool m_on = false, m_changed = false, m_movedAway = false;
};

// Pointer mode needs a move away and back. Two frames on the screen leave it off, one frame off
// the screen sets m_movedAway, and the next frame on it turns the mode on. m_changed is true for
// that frame and false again in the one after.
TEST_F(PointerModeTest, TurnsOnWhenTheRemoteComesBackToTheScreen)
{
    host::Pads().EnablePointer(0, true);
    Pointing(true);
    Pointing(true);
    EXPECT_FALSE(m_on) << "pointing from the start is not enough";
    Pointing(false);
    EXPECT_TRUE(m_movedAway);
    EXPECT_FALSE(m_on);
    Pointing(true);
    EXPECT_TRUE(m_on);
    EXPECT_TRUE(m_changed);
    Pointing(true);
    EXPECT_TRUE(m_on);
    EXPECT_FALSE(m_changed);
}
}
} // namespace frontend_skins_test
