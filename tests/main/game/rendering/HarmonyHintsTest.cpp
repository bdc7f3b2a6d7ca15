/*
 * Checks when harmony notes start effects in the song view and where those effects appear. Each
 * test starts a solo song, adds harmony notes to its chart, moves the song to chosen times and
 * runs one renderer update per step. Started then compares the effect list with the effects
 * already seen, so a step is judged only by what it started itself. Expected positions come from
 * NoteToScreenCoords.
 */
#include <algorithm>
#include <set>

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXNoteDust.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/SongViewFixture.h"

namespace
{
class HarmonyHintsTest : public SongViewFixture
{
protected:
    void StartSolo()
    {
        StartSong(GameInitData::kSingle, 1);
        m_fx->LoadEffectCatalogues();
        m_kept.clear();
        // Effects already in the list count as seen, so the first call to Started does not report
        // them.
        for (TrilFXBase* e = m_fx->m_EffectList; e; e = e->m_Next)
            m_kept.insert(e);
    }

    // The positions of the effects started since the last call: note dust apart from the rest.
    void Started(std::vector<vantoMath::vector3>& effects, std::vector<vantoMath::vector3>& dust)
    {
        effects.clear();
        dust.clear();
        // The insert succeeds only for an effect not seen before and marks it as seen in the same
        // step, so each call reports just what came after the previous one.
        for (TrilFXBase* e = m_fx->m_EffectList; e; e = e->m_Next)
            if (m_kept.insert(e).second)
                (dynamic_cast<TrilFXNoteDust*>(e) ? dust : effects).push_back(e->m_Position);
    }

    static bool Holds(const std::vector<vantoMath::vector3>& positions, float x, float y)
    {
        // Compares without tolerance, so the expected point has to come from the same coordinate
        // calculation as the effect's position.
        return std::any_of(positions.begin(), positions.end(),
                           [&](const vantoMath::vector3& p) { return p.GetX() == x && p.GetY() == y; });
    }

    std::set<TrilFXBase*> m_kept;
};
} // namespace

TEST_F(HarmonyHintsTest, HintsAppearOncePerPageChangeButNotLeavingTheOpeningPage)
{
    StartSolo();
    SongData::Song& chart = *m_setUp->m_store.maingame.m_players[0]->GetSongData();
    // Page 1 has a harmony too, so the missing hints on the change from page 0 come from the
    // opening-page rule and not from an empty page.
    chart.m_pages[1].m_harmonies.push_back(testcharts::MakeNote(64, 10.0f, 11.0f));
    chart.m_pages[2].m_harmonies.push_back(testcharts::MakeNote(69, 14.5f, 15.0f));
    chart.m_pages[2].m_harmonies.push_back(testcharts::MakeNote(67, 15.0f, 15.5f));
    const struct Row
    {
        float time;
        unsigned int page;
        size_t hints;
    } rows[] = {
        {2.2f, 0, 0},  {9.0f, 1, 0},                 // from the opening page
        {9.1f, 1, 0},  {14.0f, 2, 2}, {14.1f, 2, 0}, // once per change
        {25.0f, 3, 0},                               // a page without harmonies
    };
    std::vector<vantoMath::vector3> effects, dust;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        At(row.time, row.page, 0);
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        Started(effects, dust);
        EXPECT_TRUE(dust.empty());
        if (row.hints == 0)
        {
            EXPECT_TRUE(effects.empty());
            continue;
        }
        // Every template of the hint effect starts at each harmony note's middle.
        EXPECT_EQ(effects.size() % row.hints, 0u);
        // An empty effect list would pass the remainder check above; looking for each note's
        // position rules that out. The middles for page 2 are 14.75 and 15.25.
        for (const SongData::Note& note : chart.m_pages[row.page].m_harmonies)
        {
            float x = 0.0f, y = 0.0f;
            NoteToScreenCoords(0, note.m_note, 0.5f * (note.m_startTime + note.m_endTime), x, y);
            EXPECT_TRUE(Holds(effects, x, y)) << int(note.m_note);
        }
    }
}

TEST_F(HarmonyHintsTest, HittingAHarmonySpawnsItsEffectAndOneDustAFrame)
{
    StartSolo();
    Player* player = m_setUp->m_store.maingame.m_players[0];
    player->GetSongData()->m_pages[1].m_harmonies.push_back(testcharts::MakeNote(64, 10.0f, 11.0f));
    At(9.0f, 1, 0);
    m_renderer->UpdateRenderer(1.0f / 60.0f);
    const struct Row
    {
        float time;
        bool hitting;
        size_t spawned;
    } rows[] = {{10.5f, true, 1}, {10.6f, false, 0}, {11.5f, true, 0} /* no harmony sounding */};
    std::vector<vantoMath::vector3> effects, dust;
    // Takes in whatever the move to page 1 started, so the rows below see only effects caused by a
    // hit.
    Started(effects, dust);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        At(row.time, 1, 0);
        // Clears the previous row's hit; otherwise the row at 10.6 would still count as hitting.
        player->GetScoreKeeper()->ResetLastFrameStatus();
        if (row.hitting)
            player->GetScoreKeeper()->ScoreHarmonyNote(1.0f / 60.0f);
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        Started(effects, dust);
        ASSERT_EQ(dust.size(), row.spawned);
        EXPECT_EQ(effects.empty(), row.spawned == 0);
        if (row.spawned)
        {
            float x = 0.0f, y = 0.0f;
            // The expected point uses the time of the frame, 10.5, which here is also the middle
            // of the note from 10.0 to 11.0.
            NoteToScreenCoords(0, 64.0f, row.time, x, y);
            EXPECT_FLOAT_EQ(dust[0].GetX(), x);
            EXPECT_FLOAT_EQ(dust[0].GetY(), y);
            EXPECT_TRUE(Holds(effects, x, y));
        }
    }
}
