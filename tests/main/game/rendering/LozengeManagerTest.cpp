/*
 * Checks the note bars of the song view: their layout, the fill that follows the singing, the
 * fill's colour in each mode, the credit for a late note start, and the cases where nothing is
 * drawn. The tests drive the score keeper either with a synthetic voice or by direct calls, and
 * update the bars after it in every frame. They then read the bars' own state, the quads from
 * Record or the keeper's percentage. Bars need Init and at least one Update before their state
 * means anything.
 */
#include "main/game/rendering/LozengeManager.h"

#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/ElementsFixture.h"

using testcharts::MakeNote;
using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

class LozengeManagerTest : public ElementsFixture
{
protected:
    // Updates the bars once a frame after the song logic, as the renderer does.
    void SingTo(LozengeManager& bars, float seconds)
    {
        // The half-frame margin keeps rounding in the summed time from adding a step. For 4.8 s at
        // 60 steps a second, the loop still runs at 4.783 and stops at 4.8.
        while (m_song.Time() + 0.5f / 60.0f < seconds)
        {
            m_song.Step();
            bars.Update();
        }
    }

    // Gives the screen x of the note's start and end on the first plate; the height is computed as
    // well but dropped.
    static void NoteExtent(const SongData::Note& note, float& x0, float& x1)
    {
        float y = 0.0f;
        NoteToScreenCoords(0, static_cast<float>(note.m_note), note.m_startTime, x0, y);
        NoteToScreenCoords(0, static_cast<float>(note.m_note), note.m_endTime, x1, y);
    }
};

TEST_F(LozengeManagerTest, BarsSpanTheirNotesIconsMarkRapAndNothingFollowsTheEndMarker)
{
    SongData::Page page = MakePage(0, {{60, 2.0f, 3.0f}, {62, 3.2f, 4.0f}, {64, 4.2f, 4.6f}, {65, 4.7f, 4.75f}}, 5.0f);
    page.m_notes[2].m_rap = true;
    // Lands behind the page's end marker, so bars 0 to 3 are the notes above, 4 is the marker and
    // 5 is this note.
    page.m_notes.push_back(MakeNote(67, 5.1f, 5.2f));
    Player* player = m_song.AddSinger(0, MakeSong({page}), {});
    m_setUp.m_store.maingame.m_unifiedPageNormalisationLength = 3.2f;
    LozengeManager bars;
    bars.Init(0);
    m_setUp.m_store.video.m_videoTime = 1.0f;
    bars.Update();

    const std::vector<SongData::Note>& notes = player->GetSongData()->m_pages[0].m_notes;
    // Bar 2 is left out because a rap note is drawn as an icon and has no body to measure.
    for (int i : {0, 1, 3})
    {
        float x0 = 0.0f, x1 = 0.0f;
        NoteExtent(notes[i], x0, x1);
        // The width is that of the body alone: the note's extent less two caps of 16 each, and
        // never below zero. A note 100 wide on screen gets a body of 68. The position is the
        // centre of the note.
        EXPECT_FLOAT_EQ(bars.m_Lozenges[i].m_width, std::max(0.0f, x1 - x0 - 32.0f)) << i;
        EXPECT_FLOAT_EQ(bars.m_Lozenges[i].m_screenPosx, 0.5f * (x0 + x1)) << i;
    }
    EXPECT_FLOAT_EQ(bars.m_Lozenges[3].m_width, 0.0f); // shorter on screen than its two caps
    EXPECT_TRUE(bars.m_Lozenges[2].m_isRap);
    EXPECT_FLOAT_EQ(bars.m_Lozenges[4].m_screenPosx, -1000.0f); // the marker
    EXPECT_FLOAT_EQ(bars.m_Lozenges[5].m_screenPosx, -1000.0f); // after it

    const std::vector<scenedraws::Quad> quads = Record([&] { bars.Render(); });
    ASSERT_EQ(quads.size(), 10u); // three bars of cap, cap and body; one icon
    // q walks the quads at a different pace from the bars: a rap icon takes one quad and any other
    // bar three. The four bars therefore start at quads 0, 3, 6 and 7.
    for (size_t bar = 0, q = 0; bar < 4; ++bar)
    {
        float x0 = 0.0f, x1 = 0.0f;
        NoteExtent(notes[bar], x0, x1);
        if (bar == 2)
        {
            EXPECT_FLOAT_EQ(quads[q].right - quads[q].left, 32.0f);
            EXPECT_FLOAT_EQ(quads[q].bottom - quads[q].top, 32.0f);
            EXPECT_EQ(quads[q].texture, LozengeManager::m_rapTexBack);
            q += 1;
            continue;
        }
        // Caps and body span the note; a note narrower than its caps keeps them, centred on it.
        const float half = std::max(0.5f * (x1 - x0), 16.0f);
        // A bar's quads come in the order left cap, right cap, body. For a note 10 wide, half is
        // 16 and not 5, so the two caps together still cover 32.
        EXPECT_NEAR(quads[q].left, 0.5f * (x0 + x1) - half, 0.01f) << bar;
        EXPECT_NEAR(quads[q + 1].right, 0.5f * (x0 + x1) + half, 0.01f) << bar;
        EXPECT_EQ(quads[q].texture, LozengeManager::m_endTex) << bar;
        EXPECT_EQ(quads[q + 2].texture, LozengeManager::m_defaultTex) << bar;
        EXPECT_FLOAT_EQ(quads[q + 2].bottom - quads[q + 2].top, 32.0f) << bar;
        q += 3;
    }
}

TEST_F(LozengeManagerTest, FillFollowsTheScoreKeeperOnASyntheticVoice)
{
    // The voice sings the first note whole, breaks off in the middle of the second, and speaks the rap note.
    SongData::Page page = MakePage(0, {{60, 2.0f, 3.0f}, {62, 3.2f, 4.0f}, {64, 4.2f, 4.6f}}, 5.0f);
    page.m_notes[2].m_rap = true;
    Player* player = m_song.AddSinger(0, MakeSong({page}),
                                      {{2.0, 3.0, 60.0}, {3.2, 3.45, 62.0}, {3.7, 4.0, 62.0}, {4.2, 4.6, 64.0}});
    m_setUp.m_store.maingame.m_unifiedPageNormalisationLength = 3.0f;
    LozengeManager bars;
    bars.m_PlayerIdx = 0;
    bars.Init(0);
    // Runs past the end of the last note at 4.6, so each note has been started and finished.
    SingTo(bars, 4.8f);

    const std::vector<SongData::Note>& notes = player->GetSongData()->m_pages[0].m_notes;
    float x0 = 0.0f, x1 = 0.0f;
    NoteExtent(notes[0], x0, x1);
    EXPECT_TRUE(bars.m_Lozenges[0].m_hitStart);
    EXPECT_TRUE(bars.m_Lozenges[0].m_hitEnd);
    // This is the index of the latest stretch of fill, so 2 means three stretches: one on the
    // first note and two on the second. The rap note adds none, as its icon is filled instead.
    ASSERT_EQ(bars.m_currentSungQuad, 2);
    const Lozenge& whole = bars.m_SungLozenges[0];
    // A stretch of fill is placed by its left edge, unlike a bar in m_Lozenges, which is placed by
    // its centre. Fill covers the body only and leaves 16 at each side to the caps.
    EXPECT_NEAR(whole.m_screenPosx, x0 + 16.0f, 0.01f);
    EXPECT_NEAR(whole.m_screenPosx + whole.m_width, x1 - 16.0f, 0.01f);

    // Two stretches on the broken note with a gap between them; the second reaches the end cap.
    NoteExtent(notes[1], x0, x1);
    const Lozenge& first = bars.m_SungLozenges[1];
    const Lozenge& second = bars.m_SungLozenges[2];
    EXPECT_NEAR(first.m_screenPosx, x0 + 16.0f, 0.01f);
    // The voice pauses from 3.45 to 3.7. The check is only a lower bound, enough to show that the
    // two stretches did not run together.
    EXPECT_GT(second.m_screenPosx - (first.m_screenPosx + first.m_width), 40.0f);
    EXPECT_NEAR(second.m_screenPosx + second.m_width, x1 - 16.0f, 0.01f);
    EXPECT_TRUE(bars.m_Lozenges[1].m_hitEnd);
    EXPECT_TRUE(bars.m_Lozenges[2].m_hitStart || bars.m_Lozenges[2].m_hitEnd);

    const std::vector<scenedraws::Quad> quads = Record([&] { bars.Render(); });
    // Two bars of three quads and the rap icon come first, then the three stretches of fill, so
    // the fill is drawn over the bars.
    ASSERT_EQ(quads.size(), 3u + 3u + 1u + 3u);
    EXPECT_EQ(quads[0].texture, LozengeManager::m_endFillTex[0]);
    EXPECT_EQ(quads[6].texture, LozengeManager::m_rapTexFill[0]);
    for (size_t q = 7; q < quads.size(); ++q)
        EXPECT_EQ(quads[q].texture, LozengeManager::m_fillTex[0]);

    // A new page throws the fill away.
    player->SetCurrentPage(1);
    player->GetSongData()->m_pages.push_back(MakePage(1, {{60, 6.0f, 7.0f}}, 8.0f));
    // Runs only once both the new page number and the page itself are in place, since the update
    // is what notices the change.
    bars.Update();
    EXPECT_EQ(bars.m_currentSungQuad, -1);
    EXPECT_FALSE(bars.m_Lozenges[0].m_hitStart);
}

TEST_F(LozengeManagerTest, FillColourAndDemonstrationFillFollowTheMode)
{
    struct Case
    {
        const char* mode;
        DuetMode duet;
        AcademyMode academy;
        Player::PlayerMicHolder holder;
        unsigned int slot;
        // Decides whether each frame reports a correct note to the score keeper directly; no voice
        // is involved in these cases.
        bool judged; // the score keeper finds the singing correct; otherwise nothing is sung
        int colour;  // -1: no fill at all
    } cases[] = {
        {"solo", DuetMode_Off, AcademyMode_Off, Player::PlayerMicHolder_Player1, 0, true, 0},
        {"solo, silent", DuetMode_Off, AcademyMode_Off, Player::PlayerMicHolder_Player1, 0, false, -1},
        {"second singer of a duet", DuetMode_DoubleMicrophone, AcademyMode_Off, Player::PlayerMicHolder_Player1, 1,
         true, 1},
        {"one-microphone duet, second singer's page", DuetMode_SingleMicrophone, AcademyMode_Off,
         Player::PlayerMicHolder_Player2, 0, true, 1},
        {"one-microphone duet, sung together", DuetMode_SingleMicrophone, AcademyMode_Off,
         Player::PlayerMicHolder_Together, 0, true, 2},
        {"one-microphone duet, page without holder", DuetMode_SingleMicrophone, AcademyMode_Off,
         Player::PlayerMicHolder_NOP, 0, true, 0},
        {"academy pupil", DuetMode_Off, AcademyMode_Player, Player::PlayerMicHolder_Player2, 0, true, 1},
        {"academy demonstration fills unjudged", DuetMode_Off, AcademyMode_Talent, Player::PlayerMicHolder_Player1, 0,
         false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        testcharts::SongSetUp setUp;
        // The fixture switched the bars on only in its own set-up, so each case's fresh one needs
        // the flag as well.
        setUp.m_store.maingame.m_renderLozenges = true;
        setUp.m_store.maingame.m_duetMode = c.duet;
        setUp.m_store.maingame.m_academyMode = c.academy;
        setUp.m_store.maingame.m_activePlayers = c.slot + 1;
        Player* player = setUp.AddPlayer(c.slot, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f, c.holder)}));
        LozengeManager bars;
        bars.m_PlayerIdx = static_cast<int>(c.slot);
        bars.Init(c.slot);
        // Covers 0 to 2.5 s, which takes in the whole note from 1.0 to 2.0 but stays on the page,
        // so the fill is still there to draw.
        for (int frame = 0; frame <= 150; ++frame)
        {
            setUp.m_store.video.m_videoTime = frame / 60.0f;
            // The verdict holds for one frame only and has to be cleared before each new one, or a
            // silent frame would inherit it.
            player->GetScoreKeeper()->ResetLastFrameStatus();
            if (c.judged)
                player->GetScoreKeeper()->ScoreNote(0.0f, 0.0f);
            bars.Update();
        }
        const std::vector<scenedraws::Quad> quads = Record([&] { bars.Render(); });
        if (c.colour < 0)
        {
            EXPECT_EQ(quads.size(), 3u);
            EXPECT_EQ(bars.m_currentSungQuad, -1);
            continue;
        }
        // Two caps and a body, then one stretch of fill. The caps must carry the same colour index
        // as the fill.
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[0].texture, LozengeManager::m_endFillTex[c.colour]);
        EXPECT_EQ(quads[3].texture, LozengeManager::m_fillTex[c.colour]);
        EXPECT_EQ(bars.m_currentSungQuad, 0); // one unbroken stretch
    }
}

TEST_F(LozengeManagerTest, TheNoteStartBeforeTheFirstSungFrameIsCreditedUpToItsReach)
{
    // The note starts off the frame grid; the singer is on pitch from the frame given on. Judged halfway through the
    // note, before its end is credited too.
    const float kStart = 1.005f;
    // Frame 60 falls at 1.0, just before the note, and frame 61 at about 1.017 is the first one
    // inside it.
    const int kFirstFrameInNote = 61;
    const struct Case
    {
        const char* onset;
        int firstSungFrame;
        // Frames 61 to 90 make 30 note frames. Starting 3 frames late would give 27 of 30, but the
        // credit brings it back to 1.0; starting 12 late gets no credit and stays at 18 of 30, or
        // 0.6.
        int framesMissed; // of the note's, once the start is credited
    } cases[] = {
        {"on time", kFirstFrameInNote, 0},
        {"a frame late", kFirstFrameInNote + 1, 0},
        {"50 ms late", kFirstFrameInNote + 3, 0},
        {"200 ms late, past the start's reach", kFirstFrameInNote + 12, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.onset);
        testcharts::SongSetUp setUp;
        setUp.m_store.maingame.m_activePlayers = 1;
        Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, kStart, 2.0f}}, 3.0f)}));
        ScoreKeeper* keeper = player->GetScoreKeeper();
        LozengeManager bars;
        bars.Init(0);
        int noteFrames = 0;
        for (int frame = 0; frame <= 90; ++frame)
        {
            const float t = frame / 60.0f;
            setUp.m_store.video.m_videoTime = t;
            keeper->ResetLastFrameStatus();
            if (t >= kStart)
            {
                const bool sung = frame >= c.firstSungFrame;
                // Every frame inside the note is counted, sung or not, so that the missed ones
                // lower the percentage.
                keeper->NoteTickFrame(sung, 0);
                ++noteFrames;
                if (sung)
                    keeper->ScoreNote(0.0f, 0.0f);
            }
            // Has to follow the keeper's calls: the bars react to this frame's verdict, and the
            // credit for the missed start is expected to show in the keeper afterwards.
            bars.Update();
        }
        EXPECT_NEAR(keeper->NotePercentage(), 1.0f - static_cast<float>(c.framesMissed) / noteFrames, 1e-4f);
    }
}

TEST_F(LozengeManagerTest, NothingIsDrawnWhenSwitchedOffOrWhenTheGameIsOver)
{
    m_song.AddSinger(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f)}), {});
    LozengeManager bars;
    bars.Init(0);
    // Lays the bars out first, so that an empty drawing is due to the switches and not to missing
    // bars.
    bars.Update();
    m_setUp.m_store.maingame.m_renderLozenges = false;
    EXPECT_TRUE(Record([&] { bars.Render(); }).empty());
    // Switched back on so that only the end of the game can keep the bars from being drawn.
    m_setUp.m_store.maingame.m_renderLozenges = true;
    m_setUp.m_store.maingame.m_gameOver = true;
    EXPECT_TRUE(Record([&] { bars.Render(); }).empty());
}

} // namespace
