/*
 * Loads small Lua catalogues and hand-made scene files from a scratch stage, then checks which
 * slots fill, which scenes play and what each render pass draws. The fixture writes the files,
 * runs the loader and turns a render pass into a list of quad widths, so that a width identifies a
 * scene. Frame counts do the same job where several files compete for one catalogue name, as with
 * skins and languages. Command line flags, the frontend pointer, the edition and the language are
 * global state, so the tests that change them also put them back. The last test runs over the
 * sample disc's own catalogue.
 */
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"

#include "libs/vantoFormats/Crc32.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "support/host/SceneDraws.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include "main/data/ContentPack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using animeshfiles::MovingRect;

// Builds Lua source for a catalogue with one entry per name, in the order given, which is also the
// order of the slots. An empty list still yields a valid, empty table.
std::string CatalogueOf(std::initializer_list<const char*> names)
{
    std::string text = "animeshcatalogue = {\n";
    for (const char* name : names)
        text += std::string("  { animesh_scene = \"") + name + "\" },\n";
    return text + "}\n";
}

// Scenes are written as .tas files while the catalogue lists them as .ams, because the loader
// swaps the extension. The stage is declared before the catalogue, so it outlives the scenes
// loaded from it.
class TrilFXAnimeshCatalogueTest : public ::testing::Test
{
protected:
    TrilFXAnimeshCatalogueTest() : m_stage("animesh-catalogue")
    {
        // Half a second, and one second; each marks where it is drawn by its width.
        m_stage.Write("animesh/A.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 10, 10, 0, 0, 15)}));
        m_stage.Write("animesh/B.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 20, 20, 0, 0, 30)}));
    }
    // The skin test points this global at a frontend on its own stack, which is gone once the test
    // body returns. Clearing it here keeps later tests from following a dead pointer.
    ~TrilFXAnimeshCatalogueTest() override { Frontend::g_FE = nullptr; }

    // Goes through the real Lua loader, so malformed text can be tested as well. It does not empty
    // the catalogue: a test that has already filled slots calls Clear first. The wrapper ends with
    // this call, while the loaded scenes stay in the catalogue.
    void LoadCatalogue(const std::string& text)
    {
        m_stage.Write(TrilFXAnimeshCatalogue::kCatalogueFile, text);
        LuaWrapper wrapper;
        LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
        m_catalogue.loadAnimeshCatalogue(&wrapper);
    }

    // Widths of the quads drawn in one pass, in drawing order.
    std::vector<float> Drawn(bool post)
    {
        testrenderer::DrawList([&] { m_catalogue.renderAnimesh(post); });
        std::vector<float> widths;
        for (const scenedraws::Quad& q : scenedraws::LastQuads())
            widths.push_back(q.right - q.left);
        return widths;
    }

    animeshfiles::Stage m_stage;
    TrilFXAnimeshCatalogue m_catalogue;
};
} // namespace

// Seven elements give four slots. The entry without the key, the number 5 and the entry whose name
// is a table take none, while the missing file takes slot 1 and leaves it null. B therefore lands
// in slot 2 and the second A in slot 3.
TEST_F(TrilFXAnimeshCatalogueTest, EntriesFillSlotsInOrderAndMissingFilesKeepTheirSlot)
{
    LoadCatalogue("animeshcatalogue = { { animesh_scene = \"animesh/A.ams\" }, { other = 1 }, 5,"
                  " { animesh_scene = \"animesh/missing.ams\" }, { animesh_scene = {} },"
                  " { animesh_scene = \"animesh/B.ams\" }, { animesh_scene = \"animesh/A.ams\" } }");
    EXPECT_EQ(m_catalogue.m_AnimeshCatalogueCursor, 4);
    EXPECT_NE(m_catalogue.m_AnimeshCatalogue[0], nullptr);
    EXPECT_EQ(m_catalogue.m_AnimeshCatalogue[1], nullptr);
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/B.ams"), m_catalogue.m_AnimeshCatalogue[2]);
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/A.ams"), m_catalogue.m_AnimeshCatalogue[0]); // the lower slot
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/a.ams"), nullptr);                           // names are exact
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/missing.ams"), nullptr);
}

TEST_F(TrilFXAnimeshCatalogueTest, MissingOrEmptyCatalogueAndFastLoadLoadNothing)
{
    LoadCatalogue("other = 1");
    EXPECT_EQ(m_catalogue.m_AnimeshCatalogueCursor, 0);
    // The flag stays in force until the next Init, so Init runs before to start clean and again
    // after the load to keep the flag out of later tests.
    const char* argv[] = {"trillo", "-fastLoad"};
    CMDLineHelper::Init();
    CMDLineHelper::ProcessCommands(const_cast<char**>(argv), 2);
    LoadCatalogue(CatalogueOf({"animesh/A.ams"}));
    CMDLineHelper::Init();
    // Still 0 although A is listed and its file exists: a fast load skips the catalogue
    // altogether.
    EXPECT_EQ(m_catalogue.m_AnimeshCatalogueCursor, 0);
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/A.ams"), nullptr);
}

// What a screen waiting for a scene may tell apart: a scene the disc failed to give, and one it never listed.
TEST_F(TrilFXAnimeshCatalogueTest, AUnreadableCatalogueOrARefusedSceneFileCannotLoadWhereAnUnlistedSceneIsAbsent)
{
    // Just the four magic bytes and nothing after them, so the file opens but is too short to be a
    // scene.
    m_stage.Write("animesh/damaged.tas", "TASF");
    struct Case
    {
        const char* what;
        std::string catalogue;
        bool fastLoad;
        const char* scene;
        bool cannotLoad;
    };
    const std::string listing = CatalogueOf({"animesh/A.ams", "animesh/missing.ams", "animesh/damaged.ams"});
    // The cut-short listing breaks off inside its second entry, after the complete one for A. The
    // table is never closed, so Lua rejects the whole text and even A cannot load. A fast load
    // tries nothing, so nothing counts as failed.
    const Case cases[] = {
        {"loaded", listing, false, "animesh/A.ams", false},
        {"its file missing", listing, false, "animesh/missing.ams", true},
        {"its file damaged", listing, false, "animesh/damaged.ams", true},
        {"not listed", listing, false, "animesh/B.ams", false},
        {"a catalogue cut short", listing.substr(0, listing.size() / 2), false, "animesh/A.ams", true},
        {"a catalogue without its table", "other = 1", false, "animesh/A.ams", true},
        {"left out by a fast load", listing, true, "animesh/A.ams", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one catalogue, so Clear has to forget failures as well as scenes. The
        // fast load case shows it: it expects false right after a case that could not load.
        m_catalogue.Clear();
        const char* argv[] = {"trillo", "-fastLoad"};
        CMDLineHelper::Init();
        // An argument count of 1 hides the flag and leaves only the program name.
        CMDLineHelper::ProcessCommands(const_cast<char**>(argv), c.fastLoad ? 2 : 1);
        LoadCatalogue(c.catalogue);
        CMDLineHelper::Init();
        EXPECT_EQ(m_catalogue.CannotLoad(c.scene), c.cannotLoad);
    }
}

// An update first stops the scenes whose layers had all finished, then moves the rest. That order
// gives a scene's last frame one drawing before the scene disappears, and the steps below follow
// it with A at half a second and B at one second.
TEST_F(TrilFXAnimeshCatalogueTest, PlayingUpdatesAndDrawsUntilTheUpdateAfterTheLastLayerFinished)
{
    LoadCatalogue(CatalogueOf({"animesh/A.ams", "animesh/B.ams"}));
    TrilFXAnimeshScene* a = m_catalogue.GetAnimesh("animesh/A.ams");
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(a));
    EXPECT_TRUE(m_catalogue.PlayAnimesh("animesh/A.ams", ANIMESH_MODE_PLAYANDEND));
    EXPECT_TRUE(m_catalogue.PlayAnimesh(m_catalogue.GetAnimesh("animesh/B.ams"), ANIMESH_MODE_PLAYANDEND));
    // Slots are drawn from high to low: B in slot 1 gives 20, then A in slot 0 gives 10.
    EXPECT_EQ(Drawn(false), (std::vector<float>{20, 10})); // the lower slot last, on top
    EXPECT_TRUE(Drawn(true).empty());

    m_catalogue.updateAnimesh(0.6f); // A runs past its end now...
    EXPECT_TRUE(a->m_Layers->m_Layer->IsFinished());
    EXPECT_TRUE(m_catalogue.IsAnimeshPlaying(a)); // ...and is still drawn this frame
    EXPECT_EQ(Drawn(false).size(), 2u);
    // A was already finished when this update began, so it is stopped now. B stands at 0.7 of its
    // one second and goes on.
    m_catalogue.updateAnimesh(0.1f);
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(a));
    EXPECT_EQ(Drawn(false), (std::vector<float>{20}));
    // The play head stopped at the scene's length of 0.5, not at the 0.6 that was asked for.
    EXPECT_FLOAT_EQ(a->GetPlayHead(), 0.5f); // a stopped scene keeps its play head

    // Playing again rewinds at the new centre, with one update of no time so the corners are current.
    EXPECT_TRUE(m_catalogue.PlayAnimesh(a, vantoMath::vector3(100, 1060, 0), ANIMESH_MODE_LOOP));
    EXPECT_FLOAT_EQ(a->GetPlayHead(), 0.0f);
    EXPECT_FLOAT_EQ(a->m_Layers->m_Layer->m_vertexPos[0][0], 100.0f);
    EXPECT_FLOAT_EQ(a->m_Layers->m_Layer->m_vertexPos[0][1], 100.0f);
    // Four times the length of A. B goes from 0.7 past its end in the same step, so it is finished
    // but not yet stopped.
    m_catalogue.updateAnimesh(2.0f);
    EXPECT_TRUE(m_catalogue.IsAnimeshPlaying(a)); // loops never finish

    a->SetPostRender(true);
    // B is still drawn here only because no update has followed the one that finished it. A has
    // moved to the post pass.
    EXPECT_EQ(Drawn(false), (std::vector<float>{20}));
    EXPECT_EQ(Drawn(true), (std::vector<float>{10}));
    EXPECT_TRUE(m_catalogue.StopAnimesh("animesh/A.ams"));
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(a));
    // Stopping a scene that already stands still succeeds; only a name the catalogue does not know
    // gives false.
    EXPECT_TRUE(m_catalogue.StopAnimesh(a));
    EXPECT_FALSE(m_catalogue.StopAnimesh("animesh/none.ams"));
}

TEST_F(TrilFXAnimeshCatalogueTest, PausedUpdatesMoveOnlyScenesThatPlayThroughPauses)
{
    LoadCatalogue(CatalogueOf({"animesh/A.ams", "animesh/B.ams"}));
    EXPECT_TRUE(m_catalogue.PlayPauseAnimesh("animesh/A.ams", ANIMESH_MODE_LOOP));
    EXPECT_TRUE(m_catalogue.PlayAnimesh("animesh/B.ams", ANIMESH_MODE_LOOP));
    // Both scenes are playing, but only A was started through PlayPauseAnimesh, so only A moves by
    // the quarter second.
    m_catalogue.updatePauseAnimesh(0.25f);
    EXPECT_FLOAT_EQ(m_catalogue.GetAnimesh("animesh/A.ams")->GetPlayHead(), 0.25f);
    EXPECT_FLOAT_EQ(m_catalogue.GetAnimesh("animesh/B.ams")->GetPlayHead(), 0.0f);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(m_catalogue.PlayPauseAnimesh("animesh/none.ams", ANIMESH_MODE_LOOP));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "!** TrilFXManager::PlayAnimesh() cannot find animesh scene <animesh/none.ams>\n");

    // The flag survives a reload; a scene of a cleared catalogue is no longer known.
    TrilFXAnimeshScene stray;
    m_catalogue.Clear();
    // The pause flags belong to the slots and not to the scenes, so Clear leaves the one set for
    // slot 0.
    EXPECT_TRUE(m_catalogue.m_PauseAnimesh[0]);
    ::testing::internal::CaptureStdout();
    // A scene is known by its address being in a slot. This one never was, so it cannot be played.
    EXPECT_FALSE(m_catalogue.PlayAnimesh(&stray, ANIMESH_MODE_LOOP));
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(&stray));
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(nullptr));
    const std::string log = ::testing::internal::GetCapturedStdout();
    // The printed address varies, so only the text around it is compared. The NULL message must
    // follow directly on the first line, which also proves that asking about the stray scene
    // logged nothing.
    EXPECT_EQ(log.find("!** TrilFXManager::PlayAnimesh() cannot find animesh pointer <"), 0u) << log;
    EXPECT_NE(log.find(">\n!* TrilFXManager::IsAnimeshPlaying() - been given a NULL pointer\n"), std::string::npos);
}

TEST_F(TrilFXAnimeshCatalogueTest, SceneWithoutLayersStopsAtItsFirstUpdate)
{
    // A valid file with no layer blocks loads as a scene whose layer list is empty. Questions
    // normally answered by the head layer then give 0 or false.
    m_stage.Write("animesh/Empty.tas", animeshfiles::SceneBytes({}));
    LoadCatalogue(CatalogueOf({"animesh/Empty.ams"}));
    TrilFXAnimeshScene* empty = m_catalogue.GetAnimesh("animesh/Empty.ams");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPlayHead(), 0.0f);
    EXPECT_FALSE(empty->SceneHeld());
    EXPECT_FALSE(empty->HoldScene());
    EXPECT_TRUE(m_catalogue.PlayAnimesh(empty, ANIMESH_MODE_PLAYANDEND)); // active whatever the first update found
    EXPECT_TRUE(m_catalogue.IsAnimeshPlaying(empty));
    // Even a step of no time stops it, since there is no unfinished layer to keep it active.
    m_catalogue.updateAnimesh(0.0f);
    EXPECT_FALSE(m_catalogue.IsAnimeshPlaying(empty));
}

TEST_F(TrilFXAnimeshCatalogueTest, SkinScenesReplaceTheDefaultWhereTheSkinHasThem)
{
    // The skin's A has the default 30 frames where the plain one has 15, so the frame count tells
    // which file was read.
    m_stage.Write("animesh/skins/3/A.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 30, 30, 0, 0)}));
    Frontend::Frontend frontend;
    Data::FrontendSkin skin;
    skin.m_id = "3";
    skin.m_root = "skins/3";
    frontend.m_skins.m_frontendSkin = &skin;
    // The skin is consulted while the catalogue loads, so the frontend must be in place before
    // LoadCatalogue. A later change of skin shows only after Clear and another load.
    Frontend::g_FE = &frontend;
    LoadCatalogue(CatalogueOf({"animesh/A.ams", "animesh/B.ams"}));
    ASSERT_NE(m_catalogue.GetAnimesh("animesh/A.ams"), nullptr);
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/A.ams")->m_Layers->m_Layer->m_frameCount, 30); // the skin's
    EXPECT_NE(m_catalogue.GetAnimesh("animesh/B.ams"), nullptr);                             // the default

    skin.m_id = "0";
    skin.m_root = "skins/0";
    m_catalogue.Clear();
    LoadCatalogue(CatalogueOf({"animesh/A.ams"}));
    EXPECT_EQ(m_catalogue.GetAnimesh("animesh/A.ams")->m_Layers->m_Layer->m_frameCount, 15);
}

TEST_F(TrilFXAnimeshCatalogueTest, EuropeanTitleScenesComeInTheLanguageOfThePlayer)
{
    const char* const title = "animesh/TitleScreen/in/TitleScreenIn.ams";
    m_stage.CopySample("strings/LangFiles/GERMAN_Strings.bin");
    m_stage.CopySample("strings/LangFiles/ITALIAN_Strings.bin");
    m_stage.Write("animesh/TitleScreen/in/TitleScreenIn.tas", animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0)}));
    // The German file has 7 frames and the plain one 30. Only the European edition in German may
    // pick the 7; Italian has no file of its own here and falls back to the plain one.
    m_stage.Write("animesh/TitleScreen/in/TitleScreenIn_GR.tas",
                  animeshfiles::SceneBytes({MovingRect(0, 0, 1, 1, 0, 0, 7)}));
    struct Case
    {
        const Edition& edition;
        E_Language language;
        int frames;
    } cases[] = {
        {kNtscEdition, LANGUAGE_GERMAN, 30},
        {kEuropeEdition, LANGUAGE_GERMAN, 7},
        {kEuropeEdition, LANGUAGE_ITALIAN, 30},
    };
    for (const Case& c : cases)
    {
        ScopedEdition edition(c.edition);
        // A language image once read stays for good, so each is read once.
        if (Language::GetLanguage() != c.language)
            testlang::UseLanguage(c.language);
        m_catalogue.Clear();
        LoadCatalogue(CatalogueOf({title}));
        // The lookup uses the plain catalogue name even when the German file was loaded, so
        // callers need not know about the language.
        TrilFXAnimeshScene* scene = m_catalogue.GetAnimesh(title);
        ASSERT_NE(scene, nullptr) << c.language;
        EXPECT_EQ(scene->m_Layers->m_Layer->m_frameCount, c.frames) << c.language;
    }
    // The language is global and would otherwise carry over into later tests.
    testlang::RestoreLanguage();
}

TEST_F(TrilFXAnimeshCatalogueTest, MoreThanFourHundredEntriesStopTheDebugProgramAndAreSkippedInRelease)
{
    // The entries are made by a Lua loop, so the file stays short while its table holds one
    // element more than the 400 slots.
    std::string text = "animeshcatalogue = {}\nfor i = 1, 401 do animeshcatalogue[i] = { animesh_scene = "
                       "\"animesh/A.ams\" } end\n";
    {
        ScopedEdition edition(kNtscEdition);
        LoadCatalogue(text);
    }
    EXPECT_EQ(m_catalogue.m_AnimeshCatalogueCursor, 400);
    // The death test runs the load in a child process that starts from this state. With the slots
    // emptied, the child passes the limit by itself, on entry 401.
    m_catalogue.Clear();
    EXPECT_DEATH(LoadCatalogue(text), "not enough slots");
}

TEST(TrilFXAnimeshSampleDiscTest, EveryCatalogueSceneLoadsAndThePlatesGiveTheirPoolCentres)
{
    animeshfiles::Stage stage("");
    TrilFXAnimeshCatalogue catalogue;
    LuaWrapper wrapper;
    LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
    ::testing::internal::CaptureStdout();
    catalogue.loadAnimeshCatalogue(&wrapper);
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Failed loads are logged with this prefix, so its absence means that no scene was refused.
    EXPECT_EQ(log.find("!**"), std::string::npos) << log;
    ASSERT_GT(catalogue.m_AnimeshCatalogueCursor, 200);
    for (int slot = 0; slot < catalogue.m_AnimeshCatalogueCursor; ++slot)
        EXPECT_NE(catalogue.m_AnimeshCatalogue[slot], nullptr) << slot;
    // Where the effects manager sends each player's sparks.
    const struct
    {
        const char* scene;
        const char* layer;
        float x, y;
    } plates[] = {{"animesh/HUD/bp1_in.ams", "Wavefront_P1", 341, 670},
                  {"animesh/HUD/bp2_in.ams", "Wavefront_P2", 341, 310}};
    for (const auto& plate : plates)
    {
        ASSERT_TRUE(catalogue.PlayAnimesh(plate.scene, ANIMESH_MODE_PLAYANDSTICK));
        // A full second takes the plates through their entrance before the corners are read.
        catalogue.updateAnimesh(1.0f);
        const auto& map = catalogue.GetAnimesh(plate.scene)->m_pathMap;
        // Layers are found by the checksum of their name, so the map can be searched without
        // keeping the names.
        const auto found = map.find(Crc32StringA(plate.layer));
        ASSERT_NE(found, map.end()) << plate.layer;
        const float(&c)[4][2] = found->second->m_vertexPos;
        // The centre is corner 2 plus half the width between corners 0 and 1 and half the height
        // between corners 3 and 1. With corner 2 at (300, 600), a width of 82 and a height of 140
        // would give (341, 670).
        EXPECT_FLOAT_EQ(c[2][0] + (c[1][0] - c[0][0]) / 2, plate.x) << plate.scene;
        EXPECT_FLOAT_EQ(c[2][1] + (c[1][1] - c[3][1]) / 2, plate.y) << plate.scene;
    }
}
