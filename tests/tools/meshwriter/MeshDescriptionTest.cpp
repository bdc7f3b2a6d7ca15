/*
 * Tests the text form of scenes in both directions. ParseDescription turns text with definitions
 * into scenes holding a tas::File, Describe turns a scene back into text, and CatalogueText lists
 * the scenes for the game. Most checks start from kPlates, whose one definition is used twice. The
 * last test feeds in faulty texts and compares the exact error messages.
 */
#include "meshwriter/MeshDescription.h"

#include "libs/vantoFormats/Crc32.h"

#include <gtest/gtest.h>

namespace
{
// The arguments of use replace $1 and $2: "use plate 2 500" yields the scene bp2_in.ams with a
// layer Wavefront_P2 whose rectangles start at x 500.
const char kPlates[] = R"(# two plates from one definition
define plate
scene animesh/HUD/bp$1_in.ams long
event 1 20
layer Wavefront_P$1 HUD
  frames 30 0.0333333
  texture fx/fxtextures.tex
  tile 7
  blend 1
  fade 0 255
  rect 0 $2 400 100 40
  rect 1 $2 380 100 40
layer
  frames 2 0.5
  alpha 10
  corner 0 0 0 0 1 1 1
  corner 1 0 0 0 1 1 1
  corner 2 0 0 0 1 1 1
  corner 3 0 0 0 1 1 1
  curve Glow 1 2 3 0 1 0 0 0 0 0 0 0
end
use plate 1 40
use plate 2 500
)";

std::vector<meshwriter::Scene> Parse(const std::string& text)
{
    std::vector<meshwriter::Scene> scenes;
    std::string error;
    // EXPECT, since ASSERT cannot be used in a function that returns a value. A failed parse
    // therefore still returns, and tests that index the result assert its size first.
    EXPECT_TRUE(meshwriter::ParseDescription(text, &scenes, &error)) << error;
    return scenes;
}
} // namespace

TEST(MeshDescriptionTest, DefinitionsExpandIntoScenesOfNamedLayers)
{
    const std::vector<meshwriter::Scene> scenes = Parse(kPlates);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].name, "animesh/HUD/bp2_in.ams");
    EXPECT_EQ(meshwriter::SceneFilePath(scenes[1].name), "animesh/HUD/bp2_in.tas");
    const tas::File& file = scenes[1].file;
    EXPECT_TRUE(file.header.longHeader);
    EXPECT_EQ(file.header.eventTimes[1], 20.0f);
    ASSERT_EQ(file.layers.size(), 2u);
    const tas::Layer& plate = file.layers[0];
    // A layer given a name and a group is of the grouped kind; the second one, with neither, is
    // unnamed.
    EXPECT_EQ(plate.kind, tas::BlockKind::kGrouped);
    EXPECT_EQ(plate.nameHash, Crc32StringA("Wavefront_P2"));
    EXPECT_EQ(plate.groupHash, Crc32StringA("HUD"));
    EXPECT_EQ(plate.alpha.front(), 0);
    EXPECT_EQ(plate.alpha.back(), 255);
    EXPECT_EQ(plate.alpha.size(), 30u);
    // Tile 7: column 1, bottom row; v grows upwards in the file.
    EXPECT_FLOAT_EQ(plate.uv[0][0], 0.25f);
    // The 16 tiles lie four by four, numbered down each column: 7 / 4 = 1 gives u 1 * 0.25, and 7
    // % 4 = 3 gives v from 1 - 3 * 0.25 = 0.25 down to 0.
    EXPECT_FLOAT_EQ(plate.uv[0][1], 0.25f);
    EXPECT_FLOAT_EQ(plate.uv[3][1], 0.0f);
    // Corner 3 is the one opposite the rectangle's origin, here at its second key: x 500 + 100, y
    // 380 + 40.
    EXPECT_FLOAT_EQ(plate.corners[3][1].x, 600.0f);
    EXPECT_FLOAT_EQ(plate.corners[3][1].y, 420.0f);
    const tas::Layer& plain = file.layers[1];
    EXPECT_EQ(plain.kind, tas::BlockKind::kUnnamed);
    EXPECT_EQ(plain.alpha, (std::vector<uint8_t>{10, 10})); // the last value repeats to the frame count
    ASSERT_EQ(plain.curves.size(), 1u);
    EXPECT_EQ(plain.curves[0].nameHash, Crc32StringA("Glow"));
    // The second number after the curve's name.
    EXPECT_EQ(plain.curves[0].postBehaviour, 2);
}

TEST(MeshDescriptionTest, DumpParsesBackToTheSameBytes)
{
    for (const meshwriter::Scene& scene : Parse(kPlates))
    {
        const std::string text = meshwriter::Describe(scene);
        const std::vector<meshwriter::Scene> again = Parse(text);
        ASSERT_EQ(again.size(), 1u) << text;
        // Compares the written files and not the texts: a dump has its definitions already
        // expanded, so it cannot match the text it came from.
        EXPECT_EQ(tas::WriteFile(again[0].file), tas::WriteFile(scene.file)) << text;
    }
}

TEST(MeshDescriptionTest, CatalogueListsEveryCataloguedScene)
{
    // A language variant is a file the game reads in place of a catalogued scene: it takes no slot.
    const std::string text = std::string(kPlates) + "scene animesh/HUD/bp1_in_GR.ams long variant\n";
    const std::vector<meshwriter::Scene> scenes = Parse(text);
    ASSERT_EQ(scenes.size(), 3u);
    // rfind from position 0 can match only at the start, so this tests that the dump begins with
    // the line, "variant" included.
    EXPECT_EQ(meshwriter::Describe(scenes[2]).rfind("scene animesh/HUD/bp1_in_GR.ams long variant\n", 0), 0u);
    // The closing brace belongs to the wanted text, so an entry for the variant after the other
    // two would break the match.
    EXPECT_NE(meshwriter::CatalogueText(scenes).find("animeshcatalogue = {\n"
                                                     "    { animesh_scene = \"animesh/HUD/bp1_in.ams\" },\n"
                                                     "    { animesh_scene = \"animesh/HUD/bp2_in.ams\" },\n}"),
              std::string::npos);
}

TEST(MeshDescriptionTest, MistakesNameTheirLine)
{
    // A layer is checked as a whole when it closes, so its faults carry the line of the next layer
    // command or of the end of the text. A define left open is reported without a line.
    struct Case
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"layer", "line 1: layer before any scene"},
        {"scene a.ams\nframes 2 1", "line 2: frames outside a layer"},
        {"scene a.ams\nlayer\nframes 0 1", "line 3: frames needs a count of at least 1 and seconds per frame above 0"},
        {"scene a.ams\nlayer\nrect 0 0 0 1 1\n", "line 3: the layer ending here: corner track 0: 1 keys past the end "
                                                 "or fewer than 2"},
        {"scene a.ams\nlayer\nrect 1 0 0 1 1\nrect 1 0 0 1 1\nlayer", "line 5: the layer ending here: corner track 0 "
                                                                      "key times do not ascend"},
        {"scene a.ams\nevent 0 3", "line 2: event needs a number 0..3 and its values in a long-header scene"},
        {"scene a.ams\nlayer A\ntile 16", "line 3: tile needs a tile number 0..15"},
        {"scene a.ams\nlayer\ntile 1", "line 3: tile needs a named layer"},
        {"use nothing", "line 1: use needs a defined name"},
        {"define open\nscene a.ams", "a define without its end"},
        {"scene a.ams\nlayer\nwobble", "line 3: unknown command \"wobble\""},
        {"scene a.ams wide", "line 1: scene needs a name and optionally \"long\" and \"variant\""},
        {"scene a.ams long long", "line 1: scene needs a name and optionally \"long\" and \"variant\""},
        {"scene a.ams\nscene b.ams\nscene a.ams", "line 3: scene a.ams described twice"},
    };
    for (const Case& c : cases)
    {
        // Fresh for each case, so no scene or message carries over from the one before.
        std::vector<meshwriter::Scene> scenes;
        std::string error;
        EXPECT_FALSE(meshwriter::ParseDescription(c.text, &scenes, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
