/*
 * Turns the notes of one singer's current page into bars on screen and fills them in as they are
 * sung. Update first looks for a page change, which rebuilds the bars and hands the page's first
 * run of curved notes to a ribbon; it then grows the fill of the note under the video time. Render
 * changes none of this state and draws what Update left. A bar has the same index as its note, so
 * the fill step goes straight from note to slot. Init has to run before Update, and
 * PreloadTextures loads texture handles that are shared between instances.
 */
#include "main/game/rendering/LozengeManager.h"

#include "base/vantoAssert.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/game/skin/GameSkin.h"
#include "main/io/FileHelpers.h"

uint32_t LozengeManager::m_defaultTex = 0;
uint32_t LozengeManager::m_fillTex[kNumColours] = {};
uint32_t LozengeManager::m_endTex = 0;
uint32_t LozengeManager::m_endFillTex[kNumColours] = {};
uint32_t LozengeManager::m_rapTexBack = 0;
uint32_t LozengeManager::m_rapTexFill[kNumColours] = {};

namespace
{
// Singing within this long of a note's start or end counts as hitting it.
const float kEdgeWindow = 0.035f;
// Render stops at the first slot whose x is below kEndOfSlots, so kClearedPos has to stay below
// that value. A real bar centre or segment left edge left of -10 would hide itself and the slots
// after it.
const float kClearedPos = -1000.0f;
const float kEndOfSlots = -10.0f;

// A negative slot cast to unsigned becomes a huge index, so the one bound check turns it away as
// well.
const Player* PlayerAt(unsigned int index)
{
    return index < MainGameData::kMaxPlayers ? g_pDataStore->maingame.m_players[index] : nullptr;
}

// Null covers a missing player, a missing song and a page index past the last page, so callers
// need one test before they read the notes.
const SongData::Page* CurrentPageOf(const Player* player)
{
    const SongData::Song* song = player ? player->GetSongData() : nullptr;
    if (!song || player->GetCurrentPage() >= song->m_pages.size())
        return nullptr;
    return &song->m_pages[player->GetCurrentPage()];
}

vantoMath::vector3 CentreOf(const Lozenge& bar) { return vantoMath::vector3(bar.m_screenPosx, bar.m_screenPosy, 0.0f); }

// A zero vector is left as it is, which avoids dividing by zero when two bars share a centre.
void Normalise(vantoMath::vector3& v)
{
    const float length = v.Length();
    if (length > 0.0f)
        v.SetXYZ(v.GetX() / length, v.GetY() / length, v.GetZ() / length);
}
} // namespace

// Here -1 means none: CalculateInitalCurveSplines skips bars whose curveId is below zero, so a
// cleared bar cannot become a joint of the spline.
void CurveMetadata::Clear()
{
    curveStartNote = -1;
    curveEndNote = -1;
    curveStartTime = -1.0f;
    curveEndTime = -1.0f;
    curveId = -1;
    sigDiffDir = false;
    endPoint = false;
    startOfCurveHit = false;
    endOfCurveHit = false;
    pageId = -1;
    direction = vantoMath::vector3();
}

void Lozenge::Clear()
{
    m_width = 0.0f;
    m_height = 0.0f;
    m_screenPosx = kClearedPos;
    m_screenPosy = kClearedPos;
    m_curveMetadata.Clear();
    m_IsPartOfCurve = false;
    m_isRap = false;
    m_isSpoken = false;
    m_hitStart = false;
    m_hitEnd = false;
}

LozengeManager::LozengeManager(int playerIdx)
    : m_PlayerIdx(playerIdx), m_playerId(0), m_hasBeenInitalised(false), m_currentPage(kNoPage), m_newPage(true),
      m_currentSungQuad(-1), m_currentCurveId(-1), m_lastFrameSungCorrectly(false), m_lastNoteSung(0),
      m_lastFramesVideoTime(0.0f)
{
    Clear();
    m_CurvedLozenge[0].Init();
}

LozengeManager::~LozengeManager()
{
    Destroy();
    m_CurvedLozenge[0].Destroy();
}

// The ribbon keeps its own copy of the player index, so the two have to be set together.
void LozengeManager::Init(unsigned int playerIndex)
{
    m_playerId = playerIndex;
    m_CurvedLozenge[0].m_playerId = playerIndex;
    m_hasBeenInitalised = true;
}

void LozengeManager::Destroy()
{
    Clear();
    m_hasBeenInitalised = false;
}

// Leaves the bars and sung segments alone. Setting m_currentPage to kNoPage makes the next Update
// see a page change, and ProcessNewPage wipes them then.
void LozengeManager::Clear()
{
    m_currentPage = kNoPage;
    m_currentCurveId = -1;
    m_newPage = true;
    m_lastFrameSungCorrectly = false;
    m_lastFramesVideoTime = 0.0f;
}

// The three fill arrays must list the colours in the same order, because Render uses one
// ColourIndex result for all of them.
void LozengeManager::PreloadTextures()
{
    const char* const kFolder = "game/skins/Trillo/textures/Lozenges/";
    const std::string folder = kFolder;
    m_defaultTex = LoadTexture(folder + "LOZ_MAIN_S1.tex");
    m_fillTex[0] = LoadTexture(folder + "LOZ_MAIN_YL_S2.tex");
    m_fillTex[1] = LoadTexture(folder + "LOZ_MAIN_BL_S2.tex");
    m_fillTex[2] = LoadTexture(folder + "LOZ_MAIN_GRN_S3.tex");
    m_endTex = LoadTexture(folder + "LOZ_END_S1.tex");
    m_endFillTex[0] = LoadTexture(folder + "LOZ_END_YL_S2.tex");
    m_endFillTex[1] = LoadTexture(folder + "LOZ_END_BL_S2.tex");
    m_endFillTex[2] = LoadTexture(folder + "LOZ_END_GRN_S3.tex");
    m_rapTexBack = LoadTexture(folder + "LOZ_RAP_S1.tex");
    m_rapTexFill[0] = LoadTexture(folder + "LOZ_RAP_YL.tex");
    m_rapTexFill[1] = LoadTexture(folder + "LOZ_RAP_BL.tex");
    m_rapTexFill[2] = LoadTexture(folder + "LOZ_RAP_GRN.tex");
}

// An index beyond the loaded colours falls back to 0, so the texture arrays are not read out of
// bounds.
int LozengeManager::ColourIndex(unsigned int player)
{
    const unsigned int index =
        TrilloTwoRendererNew::GetTrueIndex(player, g_pDataStore->maingame.m_duetMode == DuetMode_SingleMicrophone);
    return index < static_cast<unsigned int>(kNumColours) ? static_cast<int>(index) : 0;
}

// The order matters: the page check comes first so that notes and bars belong to the same page
// when the fill runs, and the video time is stored last because FrameTimeMissedStart needs the
// previous frame's value.
void LozengeManager::Update()
{
    VANTO_ASSERT_MSG(m_hasBeenInitalised, "m_hasBeenInitalised");
    if (g_pDataStore->maingame.m_gameOver)
        return;
    IsNewPage();
    ProcessCorrectlySungNote();
    if (m_CurvedLozenge[0].IsActive())
        m_CurvedLozenge[0].Update();
    m_lastFramesVideoTime = g_pDataStore->video.m_videoTime;
}

bool LozengeManager::IsNewPage()
{
    const Player* player = PlayerAt(m_playerId);
    if (!player)
    {
        m_newPage = false;
        return false;
    }
    const unsigned int page = player->GetCurrentPage();
    m_newPage = page != m_currentPage;
    if (m_newPage)
    {
        // Stored before the rebuild because BuildCurvedRun copies m_currentPage into the run's
        // pageId.
        m_currentPage = page;
        ProcessNewPage();
    }
    return m_newPage;
}

// Places both ends of the note with NoteToScreenCoords and takes the caps out of the body's width.
// With 16-wide caps, a note from x 100 to 200 gets a body 68 wide centred on 150, so caps and body
// together span 100 to 200 again.
Lozenge LozengeManager::ToRenderableLozenge(const SongData::Note& note, float, float, unsigned int, unsigned int, float)
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    const float pitch = static_cast<float>(note.m_note);
    NoteToScreenCoords(m_playerId, pitch, note.m_startTime, x0, y0);
    NoteToScreenCoords(m_playerId, pitch, note.m_endTime, x1, y1);
    Lozenge bar;
    bar.m_width = x1 - x0 - 2.0f * end_texture_half_width;
    // A note narrower than its two caps keeps an empty body: 20 wide gives 20 - 32 = -12, which
    // becomes 0. The caps then meet at the note's centre.
    if (bar.m_width < 0.0f)
        bar.m_width = 0.0f;
    bar.m_height = end_texture_height;
    bar.m_screenPosx = x0 + 0.5f * (x1 - x0);
    bar.m_screenPosy = y0;
    bar.m_IsPartOfCurve = note.m_curve;
    bar.m_isRap = note.m_rap;
    bar.m_isSpoken = note.m_spoken;
    return bar;
}

// Normalises both arguments in place, so the caller's vectors lose their length. Two unit vectors
// differ by 2 sin(angle / 2), so the 0.5 limit is passed at a turn of about 29 degrees. A zero
// vector against a unit one differs by 1 and counts as a change.
bool LozengeManager::SignificantChangeInDir(vantoMath::vector3& a, vantoMath::vector3& b)
{
    Normalise(a);
    Normalise(b);
    const vantoMath::vector3 diff(b.GetX() - a.GetX(), b.GetY() - a.GetY(), b.GetZ() - a.GetZ());
    return diff.Length() > 0.5f;
}

// Wipes the old page's bars, segments and ribbon before looking up the new page, so nothing stale
// is drawn when there is no page. Slots are then filled from 0 without gaps, which Render relies
// on when it stops at the first cleared one.
void LozengeManager::ProcessNewPage()
{
    for (Lozenge& bar : m_Lozenges)
        bar.Clear();
    for (Lozenge& segment : m_SungLozenges)
        segment.Clear();
    m_currentSungQuad = -1;
    m_lastFrameSungCorrectly = false;
    m_CurvedLozenge[0].ResetForRebuild();
    m_currentCurveId = -1;

    const SongData::Page* page = CurrentPageOf(PlayerAt(m_playerId));
    if (!page)
        return;
    const unsigned int count = static_cast<unsigned int>(page->m_notes.size());
    unsigned int i = 0;
    while (i < count)
    {
        const SongData::Note& note = page->m_notes[i];
        if (note.m_note == SongData::kPageEndMarker)
            break;
        if (!note.m_curve)
        {
            if (i < kMaxLozenges)
                m_Lozenges[i] = ToRenderableLozenge(note, page->GetPageTime(), page->GetStartTime(), page->m_LowestNote,
                                                    page->m_HighestNote, 0.0f);
            ++i;
            continue;
        }
        // Neighbouring curved notes are taken as one run, and the scan resumes after its last
        // note. Notes 3, 4 and 5 curved gives first 3, last 5, next i 6.
        unsigned int last = i;
        while (last + 1 < count && page->m_notes[last + 1].m_curve)
            ++last;
        BuildCurvedRun(*page, i, last);
        i = last + 1;
    }
}

void LozengeManager::BuildCurvedRun(const SongData::Page& page, unsigned int first, unsigned int last)
{
    // Bars beyond the page's 32 slots are not drawn.
    const unsigned int end = last < kMaxLozenges ? last : kMaxLozenges - 1;
    for (unsigned int j = first; j <= end && j < kMaxLozenges; ++j)
        m_Lozenges[j] = ToRenderableLozenge(page.m_notes[j], page.GetPageTime(), page.GetStartTime(), page.m_LowestNote,
                                            page.m_HighestNote, 0.0f);
    // Leaves before the curve id is touched, so a run wholly past the slots does not use up the
    // page's ribbon.
    if (first >= kMaxLozenges)
        return;

    // One ribbon a page: a later run on the same page is drawn as plain bars so it still shows and fills.
    if (m_currentCurveId >= 0)
    {
        for (unsigned int j = first; j <= end; ++j)
            m_Lozenges[j].m_IsPartOfCurve = false;
        return;
    }
    // Goes from -1 to 0 at most once a page. The id is also the index into m_CurvedLozenge, and
    // the constructor calls Init on element 0 alone.
    ++m_currentCurveId;

    CurveMetadata run;
    run.curveStartNote = static_cast<int>(first);
    // Keeps the run's real last note and end time even when its bars were cut off at the slot
    // limit.
    run.curveEndNote = static_cast<int>(last);
    run.curveStartTime = page.m_notes[first].m_startTime;
    run.curveEndTime = page.m_notes[last].m_endTime;
    run.curveId = m_currentCurveId;
    run.pageId = static_cast<int>(m_currentPage);

    int significantChanges = 0;
    for (unsigned int j = first; j <= end; ++j)
    {
        Lozenge& bar = m_Lozenges[j];
        bar.m_curveMetadata = run;
        if (j == first || j == end)
            bar.m_curveMetadata.endPoint = true;
        if (j < end)
        {
            const Lozenge& next = m_Lozenges[j + 1];
            bar.m_curveMetadata.direction =
                vantoMath::vector3(next.m_screenPosx - bar.m_screenPosx, next.m_screenPosy - bar.m_screenPosy, 0.0f);
        }
        // Needs the previous bar's direction, which the last pass of this loop has just set, so
        // the bars must be visited in ascending order.
        if (j > first && j < end)
        {
            bar.m_curveMetadata.sigDiffDir =
                SignificantChangeInDir(bar.m_curveMetadata.direction, m_Lozenges[j - 1].m_curveMetadata.direction);
            // Every second marked turn becomes a joint, which leaves at most one turn strictly
            // between two joints. With turns at bars 2 and 4 of a run from 0 to 6, the joints are
            // 0, 4 and 6, and bar 2 bends the first spline.
            if (bar.m_curveMetadata.sigDiffDir && ++significantChanges == 2)
            {
                significantChanges = 0;
                bar.m_curveMetadata.endPoint = true;
            }
        }
        // A one-note run has no bar before it to borrow from and keeps a zero direction.
        if (j == end && j > first)
            bar.m_curveMetadata.direction = m_Lozenges[j - 1].m_curveMetadata.direction;
    }

    CurvedLozenge& curve = m_CurvedLozenge[m_currentCurveId];
    curve.m_curveMetaData = m_Lozenges[first].m_curveMetadata;
    CalculateInitalCurveSplines();
    curve.Update();
    curve.SetActive(true);
}

// Song definitions for the current page win: if one or more match, they are passed on in list
// order and the automatic spline is not built. Otherwise one spline is laid between each pair of
// neighbouring joints that BuildCurvedRun marked.
void LozengeManager::CalculateInitalCurveSplines()
{
    if (m_currentCurveId < 0)
        return;
    CurvedLozenge& curve = m_CurvedLozenge[m_currentCurveId];
    const Player* player = PlayerAt(m_playerId);
    const SongData::Song* song = player ? player->GetSongData() : nullptr;
    if (!song)
        return;

    // Curve definitions are laid out on the first plate; the second singer's sit as far down as its plate.
    float offset = 0.0f;
    if (m_playerId == 1)
        offset = InGameSkin().GetBackPlate(1).m_mainY - InGameSkin().GetBackPlate(0).m_mainY;
    auto shifted = [offset](const vantoMath::vector3& v) {
        return vantoMath::vector3(v.GetX(), v.GetY() + offset, v.GetZ());
    };

    bool fromDefinitions = false;
    for (const SongData::Song::CurveDef& def : song->m_CurveDefinitions)
    {
        if (def.pageId != static_cast<int>(player->GetCurrentPage()))
            continue;
        const BezierMath& shape = def.curveShape;
        curve.SetCurve(shifted(shape.m_vEndPoint1), shifted(shape.m_vControlPoint1), shifted(shape.m_vEndPoint2),
                       shifted(shape.m_vControlPoint2));
        fromDefinitions = true;
    }
    if (fromDefinitions)
    {
        curve.SetActive(true);
        return;
    }

    int start = -1;
    for (int e = 0; e < kMaxLozenges; ++e)
    {
        const CurveMetadata& meta = m_Lozenges[e].m_curveMetadata;
        if (meta.curveId < 0 || !meta.endPoint)
            continue;
        if (start >= 0)
        {
            // Without a turn between the joints both control points sit on the start bar, which
            // makes the spline a straight line. With a turn at bar m they sit 10 to the left and
            // right of its centre and pull the curve towards it.
            int control = start;
            float bend = 0.0f;
            for (int m = start + 1; m < e; ++m)
                if (m_Lozenges[m].m_curveMetadata.sigDiffDir)
                {
                    control = m;
                    bend = 10.0f;
                    break;
                }
            const vantoMath::vector3 centre = CentreOf(m_Lozenges[control]);
            curve.SetCurve(CentreOf(m_Lozenges[start]), vantoMath::vector3(centre.GetX() - bend, centre.GetY(), 0.0f),
                           CentreOf(m_Lozenges[e]), vantoMath::vector3(centre.GetX() + bend, centre.GetY(), 0.0f));
        }
        // The end of one spline is the start of the next, so the ribbon has no gaps at its joints.
        start = e;
    }
}

// Looks up the player by m_PlayerIdx from the constructor, whereas the page and the singing check
// use m_playerId from Init.
ScoreKeeper* LozengeManager::SlotScoreKeeper() const
{
    const Player* player = PlayerAt(static_cast<unsigned int>(m_PlayerIdx));
    return player ? player->GetScoreKeeper() : nullptr;
}

void LozengeManager::CreditFrameTime(float seconds)
{
    if (ScoreKeeper* keeper = SlotScoreKeeper())
        keeper->AddFrameHits(seconds);
}

// Talent mode counts each frame as sung. Elsewhere a missing player or score keeper counts as not
// sung.
bool LozengeManager::IsNoteBeingSungCorrectly()
{
    if (g_pDataStore->maingame.m_academyMode == AcademyMode_Talent)
        return true;
    const Player* player = PlayerAt(m_playerId);
    return player && player->GetScoreKeeper() && player->GetScoreKeeper()->LastFrameWasCorrect();
}

// Reports whether the note began after a point 0.15 before the previous frame and before now. With
// the last frame at 10.08, now at 10.10 and a start of 10.00, 9.93 < 10.00 holds and 0.10 is
// credited. The caller then sets m_hitStart, so the credit is given once per note.
bool LozengeManager::FrameTimeMissedStart(const SongData::Note& note, bool alreadyHit)
{
    const float t = g_pDataStore->video.m_videoTime;
    const bool missed = m_lastFramesVideoTime - 0.15f < note.m_startTime && note.m_startTime < t;
    if (missed && !alreadyHit && t - note.m_startTime > 0.0f)
        CreditFrameTime(t - note.m_startTime);
    return missed;
}

// Treats the end as reached slightly early, since the next frames may fall beyond it. With a
// previous frame time of 0.02 the window is 0.09: at 9.95 a note ending at 10.00 is finished and
// the remaining 0.05 credited, once, as the caller sets m_hitEnd.
bool LozengeManager::FrameTimeMissedEnd(const SongData::Note& note, bool alreadyHit)
{
    const float t = g_pDataStore->video.m_videoTime;
    const bool missed = note.m_endTime < t + 2.0f * GetPrevFrameTime() + 0.05f;
    if (missed && !alreadyHit && note.m_endTime - t > 0.0f)
        CreditFrameTime(note.m_endTime - t);
    return missed;
}

void LozengeManager::ProcessCorrectlySungNote()
{
    const SongData::Page* page = CurrentPageOf(PlayerAt(m_playerId));
    if (!page)
        return;
    const float t = g_pDataStore->video.m_videoTime;
    const unsigned int count = static_cast<unsigned int>(page->m_notes.size());
    for (unsigned int i = 0; i < count; ++i)
    {
        const SongData::Note& note = page->m_notes[i];
        // The end marker is never sung; notes past the 32 slots have no bar to fill.
        if (i >= kMaxLozenges || note.m_note == SongData::kPageEndMarker)
            break;
        Lozenge& bar = m_Lozenges[i];
        // The ribbon fills its own notes.
        if (note.m_curve && bar.m_IsPartOfCurve)
            continue;
        if (note.m_startTime < 0.0f)
            break;
        // Both ends are inclusive. When one note ends exactly where the next starts, the earlier
        // bar takes the frame if it is sung, because the loop returns after filling it.
        if (t < note.m_startTime || t > note.m_endTime)
            continue;
        if (!IsNoteBeingSungCorrectly())
        {
            // Breaks the current segment, so singing that resumes in this note opens a new one and
            // the missed stretch stays unfilled.
            m_lastFrameSungCorrectly = false;
            continue;
        }

        const float length = note.m_endTime - note.m_startTime;
        // A note without length counts as fully sung, which avoids dividing by zero.
        float fraction = length > 0.0f ? (t - note.m_startTime) / length : 1.0f;
        // Asked every frame: the time between the note's start and the first frame sung is credited to an early
        // singer as much as to a late one.
        const bool missedStart = FrameTimeMissedStart(note, bar.m_hitStart);
        const bool startHit = t - note.m_startTime < kEdgeWindow || missedStart;
        bool endHit = note.m_endTime - t < kEdgeWindow;
        if (FrameTimeMissedEnd(note, bar.m_hitEnd))
        {
            endHit = true;
            fraction = 1.0f;
        }
        if (startHit)
            bar.m_hitStart = true;
        if (endHit)
            bar.m_hitEnd = true;

        // These notes are drawn as a single sprite, so one correct frame lights the whole of it
        // and no segment is used.
        if (bar.m_isRap || bar.m_isSpoken)
        {
            bar.m_hitStart = true;
            bar.m_hitEnd = true;
            continue;
        }

        // Outer edges, caps included. For a body 68 wide centred on 150 they are 100 and 200, and
        // a fraction of 0.5 puts the fill at 150. The fill stops at 184, the body's right edge,
        // because the end cap is coloured through m_hitEnd.
        const float left = bar.m_screenPosx - 0.5f * bar.m_width - end_texture_half_width;
        const float right = bar.m_screenPosx + 0.5f * bar.m_width + end_texture_half_width;
        const float fill = left + fraction * (right - left);
        const float fillEnd = fill < right - end_texture_half_width ? fill : right - end_texture_half_width;

        // The note index is compared too, because m_lastFrameSungCorrectly can stay true across
        // the gap between two notes, and the old segment must not be stretched into the new bar.
        if (m_lastFrameSungCorrectly && m_lastNoteSung == i && m_currentSungQuad >= 0)
        {
            Lozenge& segment = m_SungLozenges[m_currentSungQuad];
            segment.m_width = fillEnd - segment.m_screenPosx;
        }
        else if (m_currentSungQuad < kMaxSungLozenges - 1)
        {
            Lozenge& segment = m_SungLozenges[++m_currentSungQuad];
            // A hit start snaps the segment to the body's left edge; a late entry begins where the
            // fill is now. The clamps below keep it inside the body, off both caps.
            float segmentLeft = startHit ? left + end_texture_half_width : fill;
            if (segmentLeft < left + end_texture_half_width)
                segmentLeft = left + end_texture_half_width;
            if (segmentLeft > right - end_texture_half_width)
                segmentLeft = right - end_texture_half_width;
            segment.m_screenPosx = segmentLeft;
            segment.m_screenPosy = bar.m_screenPosy;
            segment.m_height = bar.m_height;
            segment.m_width = fillEnd - segmentLeft;
        }
        else
        {
            // No segment left on this page: leave the newest one to the note it belongs to.
            m_lastFrameSungCorrectly = false;
            return;
        }
        Lozenge& newest = m_SungLozenges[m_currentSungQuad];
        // While the fill is still inside the left cap the width is negative: a fill at 110 with a
        // segment starting at 116 gives -6. It is held at 0 until the fill reaches the body.
        if (newest.m_width < 0.0f)
            newest.m_width = 0.0f;
        m_lastFrameSungCorrectly = true;
        m_lastNoteSung = i;
        return;
    }
}

// The ribbon is drawn first, then the bars, and the sung segments last so that they cover the bar
// bodies.
void LozengeManager::Render()
{
    const MainGameData& game = g_pDataStore->maingame;
    if (game.m_gameOver || !game.m_renderLozenges)
        return;
    const int index = ColourIndex(m_playerId);
    if (m_CurvedLozenge[0].IsActive())
        m_CurvedLozenge[0].Render();

    vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const Lozenge& bar : m_Lozenges)
    {
        if (bar.m_screenPosx < kEndOfSlots)
            break;
        if (bar.m_IsPartOfCurve)
            continue;
        if (bar.m_isRap || bar.m_isSpoken)
        {
            vantoGlSetTexture(bar.m_hitStart || bar.m_hitEnd ? m_rapTexFill[index] : m_rapTexBack);
            vantoGlDrawNonRotatableSpriteC(bar.m_screenPosx, bar.m_screenPosy, 0.0f, 32.0f, 32.0f);
            continue;
        }
        // Each cap is one half of the end texture and takes its colour from its own flag, so a bar
        // can show a hit start and a missed end. For a centre of 150 and a width of 68 the left
        // cap is centred on 108 and covers 100 to 116.
        const float half = 0.5f * bar.m_width;
        vantoGlSetTexture(bar.m_hitStart ? m_endFillTex[index] : m_endTex);
        vantoGlDrawNonRotatableSpriteCUV(bar.m_screenPosx - half - 0.5f * end_texture_half_width, bar.m_screenPosy,
                                         0.0f, end_texture_half_width, end_texture_height, 0.0f, 0.0f, 0.5f, 1.0f);
        vantoGlSetTexture(bar.m_hitEnd ? m_endFillTex[index] : m_endTex);
        vantoGlDrawNonRotatableSpriteCUV(bar.m_screenPosx + half + 0.5f * end_texture_half_width, bar.m_screenPosy,
                                         0.0f, end_texture_half_width, end_texture_height, 0.5f, 0.0f, 1.0f, 1.0f);
        vantoGlSetTexture(m_defaultTex);
        vantoGlDrawNonRotatableSpriteC(bar.m_screenPosx, bar.m_screenPosy, 0.0f, bar.m_width, bar.m_height);
    }

    vantoGlSetTexture(m_fillTex[index]);
    for (const Lozenge& segment : m_SungLozenges)
    {
        if (segment.m_screenPosx < kEndOfSlots)
            break;
        // A segment stores its left edge while the sprite call takes a centre, hence the added
        // half width.
        vantoGlDrawNonRotatableSpriteC(segment.m_screenPosx + 0.5f * segment.m_width, segment.m_screenPosy, 0.0f,
                                       segment.m_width, segment.m_height);
    }
}

// A zero vector means that the current page has no ribbon.
vantoMath::vector3 LozengeManager::GetForcedCaretCurvePos() const
{
    if (m_currentCurveId == -1)
        return vantoMath::vector3();
    return m_CurvedLozenge[m_currentCurveId].m_middleOfCurve;
}
