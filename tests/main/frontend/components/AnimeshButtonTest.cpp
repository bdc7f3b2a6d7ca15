// The top-level menu's animated buttons on the sample disc's scenes, and the product logo.
#include "base/Edition.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/components/AnimeshButton.h"
#include "main/frontend/components/TrilloLogo.h"
#include "main/utils/Language.h"
#include "support/host/SceneDraws.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

namespace
{
// Runs the menu buttons through their scenes on a real effects manager, and checks which logo
// textures are chosen and where the logo is drawn. A button test sets a target state, advances
// manager and button together with Frames, then asks the manager which scenes are playing. The
// button's own state trails its target until the animation reaches an end. The logo tests stand
// apart: one compares texture paths by edition and language, the other draws the logo repeatedly
// and measures the quads.
class AnimeshButtonTest : public ::testing::Test
{
protected:
    AnimeshButtonTest() : m_stage("")
    {
        // The button is never handed m_fx, so it can reach the manager only through this global;
        // it is set before anything is initialised.
        g_TrilFXManager = &m_fx;
        m_fx.Init();
        m_fx.LoadEffectCatalogues();
        m_button.Init();
    }
    // The destructor's body runs before the members are destroyed, so the global is cleared while
    // the manager is still alive.
    ~AnimeshButtonTest() override { g_TrilFXManager = nullptr; }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The manager goes first, so the checks after a frame see the scenes as the button
            // left them.
            m_fx.Update(1.0f / 60.0f);
            m_button.Update(1.0f / 60.0f);
        }
    }
    TrilFXAnimeshScene* Scene(const char* file) { return m_fx.GetAnimesh(m_button.buttonScene(file)); }

    // Declaration order matters: the stage is built before the manager and the manager before the
    // button, and they are destroyed in reverse.
    animeshfiles::Stage m_stage;
    TrilFXManager m_fx;
    // The middle button, Quick Play, whose label sits at (853, 840).
    Frontend::AnimeshButton m_button{853.0f, 840.0f, "animesh/FrontEnd/Buttons%d/", 2, 0x55942F6D};
};

TEST_F(AnimeshButtonTest, ItDropsInIsHitOnItsBoxAndLeavesWithAFlashWhenClicked)
{
    // The number given to the constructor fills the %d in the folder pattern, here 2.
    EXPECT_STREQ(m_button.buttonScene("FE_TopMenu_Buttons_In.ams"),
                 "animesh/FrontEnd/Buttons2/FE_TopMenu_Buttons_In.ams");
    m_button.m_activationStateTarget = 1;
    Frames(40);
    EXPECT_FALSE(m_fx.IsAnimeshPlaying(Scene("FE_TopMenu_Buttons_In.ams"))) << "held at its end, then stopped";

    struct Case
    {
        float x, y;
        bool hit;
    };
    // Its box runs from (763, 723) to (943, 823), just above the label.
    const Case kCases[] = {{853, 800, true},  {765, 725, true},  {941, 822, true},
                           {700, 800, false}, {853, 718, false}, {853, 838, false}};
    for (const Case& c : kCases)
        EXPECT_EQ(m_button.GetCollision(vantoMath::vector3(c.x, c.y, 0.0f)), c.hit) << c.x << ", " << c.y;

    // The last test missed: the button leaves plainly; after a hit it leaves with the click flash.
    for (bool clicked : {false, true})
    {
        m_button.m_activationStateTarget = 1;
        Frames(40);
        // Called for its side effect: the button remembers the last hit or miss, and that picks
        // the scene it leaves with. x = 0 lies far outside the box.
        m_button.GetCollision(vantoMath::vector3(clicked ? 853.0f : 0.0f, 800.0f, 0.0f));
        m_button.m_activationStateTarget = 0;
        Frames(1);
        EXPECT_EQ(m_fx.IsAnimeshPlaying(Scene("FE_TopMenu_Buttons_OutClick.ams")), clicked);
        EXPECT_EQ(m_fx.IsAnimeshPlaying(Scene("FE_TopMenu_Buttons_Out.ams")), !clicked);
        // Half a second for the exit scene to finish before the next round brings the button in
        // again.
        Frames(30);
    }
}

TEST_F(AnimeshButtonTest, TheHighlightSwitchesStateOnlyAtEitherEnd)
{
    m_button.m_activationStateTarget = 1;
    Frames(40);
    TrilFXAnimeshScene* up = Scene("FE_TopMenu_Buttons_OverUp.ams");
    TrilFXAnimeshScene* down = Scene("FE_TopMenu_Buttons_OverDown.ams");
    const float length = up->GetSceneLength();
    ASSERT_GT(length, 0.0f);
    EXPECT_FLOAT_EQ(m_button.m_HighlightSceneLengthRatio[1], length);

    m_button.m_highlightStateTarget = 1;
    Frames(3);
    EXPECT_EQ(m_button.m_highlightState, 0) << "on the way up";
    Frames(30);
    EXPECT_FLOAT_EQ(m_button.m_normalisedHighlightSlider, 1.0f);
    EXPECT_EQ(m_button.m_highlightState, 1);
    EXPECT_TRUE(m_fx.IsAnimeshPlaying(up));
    // Still playing but standing at the scene's last moment, so the enlarged button stays on show.
    EXPECT_NEAR(up->GetPlayHead(), length, 1e-4f) << "the swollen pose";

    // A change of mind half way down plays the shrink and keeps the state until the bottom.
    m_button.m_highlightStateTarget = 0;
    // Half the scene's length in 60 Hz frames, rounded down; a 0.4 s scene would give 12.
    const int halfWay = static_cast<int>(length * 60.0f / 2.0f);
    Frames(halfWay);
    EXPECT_EQ(m_button.m_highlightState, 1);
    EXPECT_TRUE(m_fx.IsAnimeshPlaying(down));
    EXPECT_FALSE(m_fx.IsAnimeshPlaying(up));
    // The shrink scene runs opposite to the slider: at 0.75 it is a quarter of the way through, at
    // 0 it is at its end.
    EXPECT_NEAR(down->GetPlayHead(), (1.0f - m_button.m_normalisedHighlightSlider) * length, 1e-4f);
    // One frame of turning back and then down again must not disturb the state, which changes only
    // once the slider reaches 0.
    m_button.m_highlightStateTarget = 1;
    Frames(1);
    EXPECT_EQ(m_button.m_highlightState, 1);
    m_button.m_highlightStateTarget = 0;
    Frames(30);
    EXPECT_FLOAT_EQ(m_button.m_normalisedHighlightSlider, 0.0f);
    EXPECT_EQ(m_button.m_highlightState, 0);
}

TEST(TrilloLogoTest, TheEuropeanProgramHasLogosForSomeLanguages)
{
    struct Case
    {
        const Edition& edition;
        E_Language language;
        const char* path;
    };
    // A language suffix needs both the European edition and one of its listed languages: German is
    // plain in the debug edition, and Italian falls back to the plain logo in Europe.
    const Case kCases[] = {
        {kDebugEdition, LANGUAGE_GERMAN, "frontend/common/textures/Logo/logo2.tex"},
        {kNordicEdition, LANGUAGE_ENGLISH, "frontend/common/textures/Logo/logo2.tex"},
        {kEuropeEdition, LANGUAGE_GERMAN, "frontend/common/textures/Logo/logo2_GR.tex"},
        {kEuropeEdition, LANGUAGE_FRENCH, "frontend/common/textures/Logo/logo2_FR.tex"},
        {kEuropeEdition, LANGUAGE_SPANISH, "frontend/common/textures/Logo/logo2_SP.tex"},
        {kEuropeEdition, LANGUAGE_ITALIAN, "frontend/common/textures/Logo/logo2.tex"},
    };
    for (const Case& c : kCases)
    {
        ScopedEdition edition(c.edition);
        testlang::UseLanguage(c.language);
        EXPECT_EQ(TrilloLogo::PartPath(2), c.path) << c.edition.programName;
    }
    // The language outlives the test, so it is put back. The loop uses EXPECT, which lets a
    // failing case still get here.
    testlang::RestoreLanguage();
}

TEST(TrilloLogoTest, ItFliesInToFullSizeAndOut)
{
    animeshfiles::Stage stage("");
    TrilloLogo logo;
    // Drawing is also what moves the logo: no update is called anywhere here, so the 120 draws
    // below are what bring it to full size.
    const auto draw = [&logo] {
        testrenderer::DrawList([&logo] { logo.Draw(); });
        return scenedraws::LastQuads();
    };
    EXPECT_TRUE(draw().empty()) << "not brought in yet";
    logo.Init();
    std::vector<scenedraws::Quad> quads;
    for (int frame = 0; frame < 120; ++frame)
        quads = draw();
    ASSERT_EQ(quads.size(), 3u);
    // Three 128-unit parts side by side from x = 105 on a wide display, centred on y = 164.
    for (int i = 0; i < 3; ++i)
    {
        // The left edges come to 105, 233 and 361, and the top to 164 - 64 = 100.
        EXPECT_NEAR(quads[i].left, 105.0f + 128.0f * static_cast<float>(i), 0.5f) << i;
        EXPECT_NEAR(quads[i].right - quads[i].left, 128.0f, 0.5f) << i;
        EXPECT_NEAR(quads[i].top, 100.0f, 0.5f) << i;
    }
    // Deinit starts the flight out; the logo is gone only after further draws bring its level down
    // to 0.
    logo.Deinit();
    for (int frame = 0; frame < 120; ++frame)
        quads = draw();
    EXPECT_TRUE(quads.empty());
    EXPECT_FLOAT_EQ(logo.m_logoLevel, 0.0f);
}
}
