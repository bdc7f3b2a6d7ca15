#include "main/game/rendering/Caret.h"
#include "main/game/rendering/SongViewFixture.h"

namespace
{

class RendererTrailsTest : public SongViewFixture
{
protected:
    // The visible trail strips of the last frame (a strip of unbuilt, colourless vertices shows nothing): the
    // vertical span of each.
    std::vector<std::pair<float, float>> TrailSpans(const std::vector<host::gfx::DrawCall>& draws)
    {
        std::vector<std::pair<float, float>> spans;
        for (const host::gfx::DrawCall& draw : draws)
        {
            if (draw.state.texture.id != m_trailTexture || draw.vertices.empty())
                continue;
            float top = 1e9f, bottom = -1e9f;
            for (const host::gfx::ListVertex& v : draw.vertices)
                if (v.col != 0u)
                {
                    top = std::min(top, v.y);
                    bottom = std::max(bottom, v.y);
                }
            if (top <= bottom)
                spans.emplace_back(top, bottom);
        }
        return spans;
    }

    uint32_t m_trailTexture = 0;
};

TEST_F(RendererTrailsTest, TheTrailFollowsTheSungPitchAndStartsAfreshOnEachPage)
{
    StartSong(GameInitData::kSingle, 1);
    m_trailTexture = m_textures->LoadTexture("game/skins/Trillo/textures/trails/Trail01.tex");
    std::vector<std::pair<float, float>> spans;
    // The ball starts at the plate's rest height and glides up to the note sung.
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(0);
    const float rest = plate.m_mainY + 0.4f * plate.m_mainH;
    // The developers' cheat sings every note exactly: 60 until 11.0 s, then 62 from 11.5 s.
    m_setUp->m_store.maingame.m_cheatModeOn = true;
    for (int frame = 0; frame < 120; ++frame)
    {
        const float t = 10.0f + frame / 60.0f;
        At(t, 1, t < 11.5f ? 0 : 1);
        spans = TrailSpans(Frame());
    }
    const float ball = m_renderer->GetCaret(0)->GetPos().GetY();
    ASSERT_LT(ball, rest - 10.0f);
    ASSERT_EQ(spans.size(), 1u);
    // Twenty wide at the ball, reaching back down the glide.
    EXPECT_NEAR(spans[0].first, ball - 20.0f, 2.0f);
    EXPECT_GT(spans[0].second, ball + 20.0f);

    // The next page lets the old trail go: drawn once more, then gone; the new one waits for its points.
    At(14.5f, 2, 0);
    EXPECT_EQ(TrailSpans(Frame()).size(), 1u);
    EXPECT_TRUE(TrailSpans(Frame()).empty());
    m_textures->DeleteTexture(m_trailTexture);
}

} // namespace
