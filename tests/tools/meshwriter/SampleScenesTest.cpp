// The sample disc's scene descriptions, as the layout-mesh writer reads them.
#include "meshwriter/MeshDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
std::vector<meshwriter::Scene> SampleScenes()
{
    std::ifstream in(std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "animesh" / "scenes.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<meshwriter::Scene> scenes;
    std::string error;
    EXPECT_TRUE(meshwriter::ParseDescription(text.str(), &scenes, &error)) << error;
    return scenes;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
} // namespace

// A 4:3 set shows the middle 1280 units of the song view: the players' plates, their pools, docks, medals and
// flair rings stay inside it wherever a layer shows (at its first key when it starts visible, at its last when it
// ends visible), so sliding in and out from off the picture is allowed.
TEST(SampleScenesTest, TheSongViewsPlatesStayInsideTheFourByThreePicture)
{
    const float left = 213.5f, right = 1493.5f;
    int checked = 0;
    for (const meshwriter::Scene& scene : SampleScenes())
    {
        if (!StartsWith(scene.name, "animesh/HUD/") && !StartsWith(scene.name, "animesh/FlairRing/"))
            continue;
        for (size_t l = 0; l < scene.file.layers.size(); ++l)
        {
            const tas::Layer& layer = scene.file.layers[l];
            for (const bool last : {false, true})
            {
                if ((last ? layer.alpha.back() : layer.alpha.front()) == 0)
                    continue;
                for (const std::vector<tas::Key>& corner : layer.corners)
                {
                    if (corner.empty())
                        continue;
                    const float x = (last ? corner.back() : corner.front()).x;
                    EXPECT_GE(x, left) << scene.name << " layer " << l;
                    EXPECT_LE(x, right) << scene.name << " layer " << l;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}
