#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/frontend/Frontend.h"
#include "main/game/rendering/SongViewFixture.h"
#include "support/host/TestEdition.h"
#include "support/main/SoundLog.h"

namespace
{

class RendererTextsTest : public SongViewFixture
{
protected:
    // The title's small scene, without layers: the text boxes come from its anchor points.
    void AddTitleScene()
    {
        TrilFXAnimeshScene* scene = new TrilFXAnimeshScene();
        std::snprintf(scene->m_SceneName, sizeof scene->m_SceneName, "%s", "animesh/songbug/songbug.ams");
        m_fx->m_Animesh.m_AnimeshCatalogue[m_fx->m_Animesh.m_AnimeshCatalogueCursor++] = scene;
    }
};

TEST_F(RendererTextsTest, TheTitleComesAfterASecondAndGoesAfterThreeWithItsSoundsOnce)
{
    const struct Case
    {
        const Edition& edition;
        bool inAfterwards; // the NTSC release program leaves the flag up
    } cases[] = {{kDebugEdition, false}, {kNtscEdition, true}};
    for (const Case& c : cases)
    {
        ScopedEdition edition(c.edition);
        Frontend::Frontend frontEnd;
        Frontend::g_FE = &frontEnd;
        // The menu sounds are read from the front end's log line, which only the debug program prints.
        const bool logged = c.edition.debugChecks;
        SoundLog log;
        StartSong(GameInitData::kSingle, 1);
        AddTitleScene();
        m_renderer->StartSongBug();

        const MainGameData& game = m_setUp->m_store.maingame;
        int firstIn = -1, lastIn = -1;
        for (int frame = 1; frame <= 300; ++frame)
        {
            At(1.0f + frame / 60.0f, 0, 0);
            Frame();
            if (game.m_songBugIsIn && firstIn < 0)
                firstIn = frame;
            if (game.m_songBugIsIn)
                lastIn = frame;
        }
        // In once the timer is past a second; out ten frames after it passes three.
        EXPECT_EQ(firstIn, 61);
        EXPECT_EQ(lastIn, c.inAfterwards ? 300 : 189);
        if (logged)
        {
            // The first theme's title sounds, in and out, once each.
            EXPECT_EQ(log.Take(), (std::vector<int>{89, 95}));
        }
        StopSong();
        Frontend::g_FE = nullptr;
    }
}

} // namespace
