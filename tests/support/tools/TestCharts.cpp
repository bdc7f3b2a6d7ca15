/*
 * Builds small songs from literal notes and gives them a data store to be played in. MakeNote,
 * MakePage and MakeSong nest into a song, which AddPlayer hands to a player. SongSetUp points the
 * global g_pDataStore at its own store for its lifetime, so it must exist before code that reads
 * that global runs.
 */
#include "support/tools/TestCharts.h"

#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/ScoreKeeper.h"

#include "FrameFedMic.h"
#include "Scorer.h"

namespace testcharts
{

SongData::Note MakeNote(int midi, float start, float end)
{
    SongData::Note note;
    note.m_note = static_cast<signed char>(midi);
    note.m_startTime = start;
    note.m_endTime = end;
    return note;
}

SongData::Page MakePage(unsigned int id, std::initializer_list<TestNote> notes, float markerTime,
                        Player::PlayerMicHolder holder)
{
    SongData::Page page(id, holder);
    for (const TestNote& wanted : notes)
        page.m_notes.push_back(MakeNote(wanted.midi, wanted.start, wanted.end));
    // The marker is a note of 17 ms, about one frame at 60 Hz, that ends at markerTime: for 4.0 it
    // starts at 3.983.
    page.m_notes.push_back(MakeNote(SongData::kPageEndMarker, markerTime - 0.017f, markerTime));
    return page;
}

SongData::Song* MakeSong(std::initializer_list<SongData::Page> pages)
{
    SongData::Song* song = new SongData::Song();
    for (const SongData::Page& page : pages)
    {
        song->m_pages.push_back(page);
        // Worked out on the song's own copy, because the pages of the initializer list are const.
        song->m_pages.back().CalculateNoteRange();
    }
    return song;
}

SongSetUp::SongSetUp(GameInitData::GameMode mode, GameInitData::DifficultyLevel difficulty, unsigned int players)
    : m_saved(g_pDataStore)
{
    g_pDataStore = &m_store;
    GameInitData* match = m_store.matches.GetCurrentMatch();
    match->m_gameMode = mode;
    match->m_numPlayers = players;
    match->m_difficultyLevel[0] = difficulty;
    match->m_difficultyLevel[1] = difficulty;
    m_store.maingame.m_activePlayers = players;
    m_store.maingame.m_renderBonusDock = true;
    InitPitchTables();
    scorer::UseMicrophoneDelay(0);
}

SongSetUp::~SongSetUp()
{
    // Players go while this store is still the installed one; deleting an empty slot's null does
    // nothing.
    for (Player*& player : m_store.maingame.m_players)
    {
        delete player;
        player = nullptr;
    }
    g_pDataStore = m_saved;
}

Player* SongSetUp::AddPlayer(unsigned int number, SongData::Song* song, bool halfScore)
{
    // Microphones outlive their detectors, as the factory's do.
    static pitchscan::FrameFedMic* const mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
    // The number indexes two microphones, so it must be 0 or 1.
    Player* player = new Player(number, mics[number]);
    m_store.maingame.m_players[number] = player;
    player->m_scoreTotal = 1000000;
    player->SetSongData(song, halfScore);
    player->GetScoreKeeper()->InitBonusScore(song);
    player->SetFirstFrame(true);
    return player;
}

} // namespace testcharts
