/*
 * Tests the pitch ball that shows a singer's voice against the notes: which height it heads for,
 * how fast it gets there, when it is hidden, and which caret is drawn in shared-microphone games.
 * The first tests set pitch, target and game flags on one caret and call Update directly, then
 * compare its target height, current height and damping. The last two run whole frames through the
 * renderer, so they also cover how it hands notes and flags to the carets.
 */
#include "main/game/rendering/Caret.h"

#include <algorithm>

#include "main/game/logic/NoteMapping.h"
#include "main/game/rendering/SongViewFixture.h"
#include "support/host/TestEdition.h"

namespace
{
class CaretTest : public SongViewFixture
{
protected:
    // Leaves the song half way through its first note, so the caret has a current note to compare
    // a sung pitch with.
    Caret& StartSolo()
    {
        StartSong(GameInitData::kSingle, 1);
        At(10.5f, 1, 0); // note 60, 10.0 .. 11.0
        return *m_renderer->GetCaret(0);
    }

    // Expected heights come from the same mapping the notes use, on the first singer's plate. Only
    // y matters here, so x is dropped.
    static float NoteY(float pitch)
    {
        float x = 0.0f, y = 0.0f;
        NoteToScreenCoords(0, pitch, 0.0f, x, y);
        return y;
    }

    MainGameData& Game() { return m_setUp->m_store.maingame; }
};
} // namespace

TEST_F(CaretTest, TheBallShowsTheTargetForTheDebugCheatOrWhileTheLaterReleasesTeacherSings)
{
    struct Case
    {
        const Edition* edition;
        bool cheat;
        bool teacher;
        bool onTarget;
    };
    // Crossing both flags with both editions shows that each edition heeds one flag and ignores
    // the other.
    const Case cases[] = {
        {&kDebugEdition, true, false, true},
        {&kDebugEdition, false, true, false},
        {&kNtscEdition, true, false, false},
        {&kNtscEdition, false, true, true},
    };
    Caret& caret = StartSolo();
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(0);
    // m_mainY is the middle of the plate and y grows downwards, so the resting height is 0.5 + 0.4
    // = 0.9 of the way from the top edge to the bottom.
    const float rest = plate.m_mainY + 0.4f * plate.m_mainH;
    caret.SetTargetPitch(60);
    // A pitch of 0 is silence, so the ball can reach the note only if the game shows the target in
    // its place.
    caret.SetPitch(0.0f);
    for (const Case& c : cases)
    {
        ScopedEdition edition(*c.edition);
        Game().m_cheatModeOn = c.cheat;
        Game().m_teacherIsSinging = c.teacher;
        caret.Update();
        EXPECT_FLOAT_EQ(caret.GetTargetY(), c.onTarget ? NoteY(60.0f) : rest)
            << c.edition->programName << " cheat " << c.cheat << " teacher " << c.teacher;
    }
}

TEST_F(CaretTest, BallGlidesAQuarterOfTheWayEachFrameAndSnapsFasterOnAHit)
{
    Caret& caret = StartSolo();
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(0);
    const float rest = plate.m_mainY + 0.4f * plate.m_mainH;
    caret.SetTargetPitch(60);
    const struct Step
    {
        const char* what;
        float sung;
        bool hit;
        float heading; // the y the ball heads for
        float damping;
    } steps[] = {
        {"silence: the plate's resting height", 0.0f, false, rest, 0.25f},
        {"an end-marker pitch counts as silence", 36.0f, false, rest, 0.25f},
        {"a flat 59", 59.0f, false, NoteY(59.0f), 0.25f},
        {"an octave above lands on the note's octave", 72.0f, false, NoteY(60.0f), 0.25f},
        {"a near miss judged a hit snaps to the note", 60.4f, true, NoteY(60.0f), 0.6f},
    };
    // The rows share one caret, so each starts where the previous one left the ball and the order
    // of the table matters.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        caret.SetPitch(step.sung);
        Game().m_hitNote[0] = step.hit;
        for (int frame = 0; frame < 4; ++frame)
        {
            const float before = caret.GetCurrentY();
            caret.Update();
            EXPECT_FLOAT_EQ(caret.GetTargetY(), step.heading);
            EXPECT_FLOAT_EQ(caret.GetDampingRate(), step.damping);
            // Each frame covers a fixed share of the remaining distance. After four frames at 0.25
            // about 0.75^4 = 32% is left, while at 0.6 it is under 3%.
            EXPECT_NEAR(caret.GetCurrentY(), before + (step.heading - before) * step.damping, 1e-3f);
        }
    }
}

TEST_F(CaretTest, ACurveHoldsTheBallAtItsHeightPlusThePitchError)
{
    Caret& caret = StartSolo();
    caret.SetTargetPitch(60);
    caret.ForceCaretPosition(vantoMath::vector3(900.0f, 400.0f, 0.0f));
    caret.SetPitch(58.0f);
    caret.Update();
    // The forced height replaces the note's own: 400 + (60 - 58) = 402. One semitone flat lowers
    // the ball by one unit.
    EXPECT_FLOAT_EQ(caret.GetTargetY(), 402.0f);
}

TEST_F(CaretTest, BallStaysInsideTheNoteAreaAndReportsClampingOutsideThePage)
{
    Caret& caret = StartSolo();
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(0);
    const float left = plate.m_mainX - 0.5f * plate.m_mainW;
    caret.SetTargetPitch(60);
    // The first and last times lie outside the page. The middle two lie inside it, with pitches
    // far above and below the notes to push the ball against the plate's edges.
    const struct Row
    {
        float time;
        float sung;
        bool clamping;
    } rows[] = {{5.0f, 60.0f, true}, {10.2f, 95.0f, false}, {12.0f, 20.0f, false}, {20.0f, 60.0f, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        caret.SetTime(row.time);
        caret.SetPitch(row.sung);
        // At a damping of 0.25, 30 frames leave about 0.02% of the distance, so the ball has
        // settled before its bounds are checked.
        for (int frame = 0; frame < 30; ++frame)
            caret.Update();
        testrenderer::DrawList([&] { caret.RenderBall(); });
        EXPECT_EQ(caret.IsClamping(), row.clamping);
        const std::vector<host::gfx::DrawCall>& draws = host::Gfx().NullReplays().Draws();
        // The ball is recognised by its blend state 2. It must be missing from the draw list
        // exactly when the caret reports clamping.
        EXPECT_EQ(
            std::none_of(draws.begin(), draws.end(), [](const host::gfx::DrawCall& d) { return d.state.blend == 2; }),
            row.clamping);
        // With no ball drawn there is no position to hold to the plate's bounds.
        if (row.clamping)
            continue;
        const vantoMath::vector3 pos = caret.GetPos();
        EXPECT_GT(pos.GetX(), left);
        EXPECT_LT(pos.GetX(), left + plate.m_mainW);
        EXPECT_GE(pos.GetY(), plate.m_mainY - 0.5f * plate.m_mainH - 0.01f);
        EXPECT_LE(pos.GetY(), plate.m_mainY + 0.5f * plate.m_mainH + 0.01f);
    }
}

TEST_F(CaretTest, SharedSingerGamesFollowSingerOneAndDrawThePageHoldersCaret)
{
    StartSong(GameInitData::kSingleMicDuet, 1, true, Player::PlayerMicHolder_Player2);
    ASSERT_EQ(m_renderer->CaretCount(), 3u);
    At(10.5f, 1, 0);
    Frame();
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(m_renderer->GetCaret(i)->GetCurrentY(), m_renderer->GetCaret(0)->GetCurrentY());
    EXPECT_EQ(TrilloTwoRendererNew::GetTrueIndex(0, true), 1u);
    // A caret whose ball is not drawn keeps x at 0, so the position tells which one was.
    EXPECT_TRUE(m_renderer->GetCaret(0)->GetPos().GetX() == 0.0f) << "only the holder's ball is drawn";
    EXPECT_GT(m_renderer->GetCaret(1)->GetPos().GetX(), 0.0f);
}

TEST_F(CaretTest, TheRendererAimsEachCaretAtItsSingersCurrentNote)
{
    // No edition is scoped here, so the test relies on the default one heeding the cheat, as
    // kDebugEdition does above.
    StartSong(GameInitData::kVersus, 2);
    // The developer cheat sings every target: the ball shows which note each caret was given.
    Game().m_cheatModeOn = true;
    const struct Row
    {
        float time;
        unsigned int note;
        float pitch;
    } rows[] = {{10.5f, 0, 60.0f}, {12.0f, 1, 62.0f}, {12.7f, 2, 64.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.time);
        At(row.time, 1, row.note);
        // Only the second singer is judged a hit, so the damping check below shows that the flag
        // is read per singer.
        Game().m_hitNote[1] = true;
        Frame();
        for (unsigned int singer = 0; singer < 2; ++singer)
        {
            float x = 0.0f, y = 0.0f;
            // Both singers have the same pitch, but each expected height is taken from that
            // singer's own plate.
            NoteToScreenCoords(singer, row.pitch, 0.0f, x, y);
            EXPECT_FLOAT_EQ(m_renderer->GetCaret(singer)->GetTargetY(), y) << singer;
            EXPECT_FLOAT_EQ(m_renderer->GetCaret(singer)->GetDampingRate(), singer == 1 ? 0.6f : 0.25f);
        }
    }
}
