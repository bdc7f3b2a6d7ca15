#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/SongViewEffectsStandIn.h"
#include "main/game/rendering/SongViewFixture.h"

namespace
{
class HarmonyHintsTest : public SongViewFixture
{
protected:
    std::vector<songviewfx::Call> Started(const std::string& what) const
    {
        std::vector<songviewfx::Call> calls;
        for (const songviewfx::Call& call : songviewfx::Calls())
            if (call.what == what)
                calls.push_back(call);
        return calls;
    }
};
} // namespace

TEST_F(HarmonyHintsTest, HintsAppearOncePerPageChangeButNotLeavingTheOpeningPage)
{
    StartSong(GameInitData::kSingle, 1);
    SongData::Song& chart = *m_setUp->m_store.maingame.m_players[0]->GetSongData();
    chart.m_pages[1].m_harmonies.push_back(testcharts::MakeNote(64, 10.0f, 11.0f));
    chart.m_pages[2].m_harmonies.push_back(testcharts::MakeNote(69, 14.5f, 15.0f));
    chart.m_pages[2].m_harmonies.push_back(testcharts::MakeNote(67, 15.0f, 15.5f));
    const struct Row
    {
        float time;
        unsigned int page;
        std::vector<float> hintPitches;
    } rows[] = {
        {2.2f, 0, {}},  {9.0f, 1, {}}, // from the opening page
        {9.1f, 1, {}},  {14.0f, 2, {69.0f, 67.0f}},
        {14.1f, 2, {}}, // once per change
        {25.0f, 3, {}}, // a page without harmonies
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        songviewfx::ClearCalls();
        At(row.time, row.page, 0);
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        const std::vector<songviewfx::Call> hints = Started("particle fx/game/harmonyhint.vfx");
        ASSERT_EQ(hints.size(), row.hintPitches.size());
        for (size_t k = 0; k < hints.size(); ++k)
        {
            const SongData::Note& note = chart.m_pages[row.page].m_harmonies[k];
            float x = 0.0f, y = 0.0f;
            NoteToScreenCoords(0, row.hintPitches[k], 0.5f * (note.m_startTime + note.m_endTime), x, y);
            EXPECT_FLOAT_EQ(hints[k].position.GetX(), x);
            EXPECT_FLOAT_EQ(hints[k].position.GetY(), y);
        }
    }
}

TEST_F(HarmonyHintsTest, HittingAHarmonySpawnsOneEffectAndOneDustAFrame)
{
    StartSong(GameInitData::kSingle, 1);
    Player* player = m_setUp->m_store.maingame.m_players[0];
    player->GetSongData()->m_pages[1].m_harmonies.push_back(testcharts::MakeNote(64, 10.0f, 11.0f));
    const struct Row
    {
        float time;
        bool hitting;
        size_t spawned;
    } rows[] = {{10.5f, true, 1}, {10.6f, false, 0}, {11.5f, true, 0} /* no harmony sounding */};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        At(row.time, 1, 0);
        player->GetScoreKeeper()->ResetLastFrameStatus();
        if (row.hitting)
            player->GetScoreKeeper()->ScoreHarmonyNote(1.0f / 60.0f);
        songviewfx::ClearCalls();
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        const std::vector<songviewfx::Call> effects = Started("particle fx/game/harmonytest.vfx");
        const std::vector<songviewfx::Call> dust = Started("notedust");
        ASSERT_EQ(effects.size(), row.spawned);
        ASSERT_EQ(dust.size(), row.spawned);
        if (row.spawned)
        {
            float x = 0.0f, y = 0.0f;
            NoteToScreenCoords(0, 64.0f, row.time, x, y);
            EXPECT_FLOAT_EQ(dust[0].position.GetX(), x);
            EXPECT_FLOAT_EQ(dust[0].position.GetY(), y);
            EXPECT_FLOAT_EQ(dust[0].position.GetZ(), 0.0f);
        }
    }
}
