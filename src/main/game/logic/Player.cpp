/*
 * Joins one singer's microphone, chart and score. SetSongData takes over a chart and derives from
 * it the detector's lowest note, the bonus page slots, the score per note and fresh statistics.
 * Each frame, Update looks up the note under the page and note cursor, gives its frequency to the
 * detector and passes an accepted sung note to the statistics. The cursor is not moved by Update,
 * so it must be kept in step with the song by the caller. Without a chart the detector still
 * listens, but no statistics are kept.
 */
#include "main/game/logic/Player.h"

#include <algorithm>

#include "base/vantoAssert.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/MidiInfo.h"
#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/PitchHistory.h"
#include "main/game/logic/PlayerStats.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
// The cursor's note when it lies inside the chart.
const SongData::Note* CursorNote(const SongData::Song* song, unsigned int page, unsigned int note)
{
    if (!song || page >= song->m_pages.size())
        return nullptr;
    const SongData::Page& current = song->m_pages[page];
    return note < current.m_notes.size() ? &current.m_notes[note] : nullptr;
}
} // namespace

float MicrophoneDelaySeconds()
{
    SaveGameProperty* property = SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kMicrophoneDelay);
    // The setting is in milliseconds: 120 gives 0.12.
    return static_cast<float>(static_cast<SaveGamePropertyInt*>(property)->m_value) / 1000.0f;
}

Player::Player(unsigned int number) : Player(number, nullptr) {}

Player::Player(unsigned int number, Audio::NewMic* mic)
    : m_scoreTotal(kDefaultScoreTotal), m_stats(nullptr), m_playerNumber(number), m_songData(nullptr),
      m_pitchDetector(mic ? new PitchDetection(mic, number) : new PitchDetection(number)),
      m_pitchHistory(new PitchHistory()), m_hitHistory(0), m_scoreKeeper(new ScoreKeeper(static_cast<int>(number))),
      m_currentPage(0), m_currentNote(0), m_lenience(0.0f), m_hit_page_multiplier(false),
      m_missed_page_multiplier(false), m_microphoneHolder(PlayerMicHolder_Player1), m_micHandoverEvent(false),
      m_firstFrameOfNote(false), m_notePerfect(0), m_difficulty(kEasy), m_catchup(kCatchupOff)
{
}

Player::~Player()
{
    delete m_scoreKeeper;
    delete m_pitchHistory;
    delete m_pitchDetector;
    delete m_songData;
    delete m_stats;
}

bool Player::LoadSongData(const std::string& filename, bool halfScore)
{
    SongData::Song* song = new SongData::Song();
    if (!SongData::SongLoader::Load(filename, song))
    {
        // The song is still owned here when loading fails, and the player's earlier chart stays in
        // place.
        delete song;
        return false;
    }
    SetSongData(song, halfScore);
    return true;
}

void Player::SetSongData(SongData::Song* song, bool halfScore)
{
    // The player owns the chart from here on, so the caller must not delete it or set the same one
    // twice.
    delete m_songData;
    m_songData = song;
    // The ranges come first, as GetLowestNote below depends on them.
    m_songData->UpdateRanges();
    m_pitchDetector->SetLowestChartNote(m_songData->GetLowestNote() + 1); // the range has a note either side
    FindSpecialPages();
    CalculateScorePerNote(halfScore ? m_scoreTotal / 2 : m_scoreTotal);
    // The old statistics were built on the chart just deleted, so they are replaced with it.
    delete m_stats;
    m_stats = new PlayerStats(this, m_songData);
}

void Player::FindSpecialPages()
{
    // Each player has a separate run of slots in one shared array; player 1's starts at index
    // kSpecialPagesPerPlayer.
    int* slots = g_pDataStore->maingame.m_specialPageID + m_playerNumber * MainGameData::kSpecialPagesPerPlayer;
    // Unused slots name no page: a zero there would make page 0 a bonus page.
    std::fill(slots, slots + MainGameData::kSpecialPagesPerPlayer, -1);
    unsigned int found = 0;
    for (const SongData::Page& page : m_songData->m_pages)
    {
        // Bonus pages beyond the limit are left out, in chart order.
        if (found >= kMaxSpecialPages)
            break;
        if (page.m_bonusPage)
            slots[found++] = static_cast<int>(page.m_id);
    }
}

void Player::CalculateScorePerNote(unsigned int total)
{
    const bool academy = g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kAcademy;
    unsigned int count = 0;
    float length = 0.0f;
    for (const SongData::Page& page : m_songData->m_pages)
    {
        if (academy && page.m_MicHolder != PlayerMicHolder_Player1)
            continue; // the teacher's pages carry no score
        for (const SongData::Note& note : page.m_notes)
        {
            // Page end markers, and anything numbered below them, add neither to the count nor to
            // the length the score is shared over.
            if (note.m_note > SongData::kPageEndMarker)
            {
                ++count;
                length += note.m_endTime - note.m_startTime;
            }
        }
    }
    m_scoreKeeper->InitScoreAndFlair(static_cast<int>(total), count, length);
}

void Player::Update()
{
    const SongData::Note* note = GetCurrentNoteData(g_pDataStore->video.m_videoTime);
    Update(note ? static_cast<unsigned int>(note->m_note) : 0u);
}

void Player::Update(unsigned int midiNote)
{
    // 0 means no note is due. The detector asserts a target above zero, so it gets 440 Hz instead.
    const float target = midiNote == 0 ? 440.0f : StaticSingleton<MidiInfo>::Instance().GetFrequency(midiNote);
    m_pitchDetector->Update(target);
    UpdateCurrentlySungNote();
}

void Player::UpdateCurrentlySungNote()
{
    // Reads the detector, so it has to run after the detector's own update for the frame.
    if (m_sungNote.Update(*m_pitchDetector) && m_stats)
        m_stats->Update(m_sungNote.m_lastGoodNote);
}

void Player::SetCurrentNote(unsigned int note)
{
    VANTO_ASSERT_MSG(note < 100, "currentNote < 100");
    m_currentNote = note;
}

const SongData::Note* Player::GetCurrentNoteData(float t) const
{
    // Looks back by the microphone delay, to the moment the sound now arriving was sung: at 10 s
    // with a 0.12 s delay, 9.88 s. Near the start it stops at 0, and the outer minimum keeps a
    // negative delay from looking ahead of the song.
    const float tm = std::min(std::max(t - MicrophoneDelaySeconds(), 0.0f), t);
    const SongData::Note* note = CursorNote(m_songData, m_currentPage, m_currentNote);
    // Both ends are exclusive, and just the cursor's note is tried: with a cursor left behind, the
    // result is null even while another note of the page is due.
    if (note && note->m_startTime < tm && tm < note->m_endTime && note->m_note != SongData::kPageEndMarker)
        return note;
    return nullptr;
}

const SongData::Note* Player::GetCurrentHarmonyData(float t) const
{
    if (!m_songData || m_currentPage >= m_songData->m_pages.size())
        return nullptr;
    // Unlike the main notes, harmonies have no cursor, so the page is searched and the first match
    // wins. The time is used as given, without the microphone delay.
    for (const SongData::Note& harmony : m_songData->m_pages[m_currentPage].m_harmonies)
    {
        if (harmony.m_startTime < t && t < harmony.m_endTime && harmony.m_note != SongData::kPageEndMarker)
            return &harmony;
    }
    return nullptr;
}

void Player::SetCurrentMicrophone(PlayerMicHolder holder)
{
    // The event lasts until the next call, so it is true just after a call that changed the
    // holder. PlayerMicHolder_NOP clears it and leaves the holder as it was.
    m_micHandoverEvent = false;
    if (holder != PlayerMicHolder_NOP && holder != m_microphoneHolder)
    {
        m_micHandoverEvent = true;
        m_microphoneHolder = holder;
    }
}
