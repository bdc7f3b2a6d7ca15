#pragma once

#include <initializer_list>

#include "Scorer.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"

// Small charts built in code, and a song set-up around them in a DataStore of the test's own.
namespace testcharts
{

struct TestNote
{
    int midi;
    float start;
    float end;
};

SongData::Note MakeNote(int midi, float start, float end);

// A page of melody notes followed by its end marker at `markerTime`.
SongData::Page MakePage(unsigned int id, std::initializer_list<TestNote> notes, float markerTime,
                        Player::PlayerMicHolder holder = Player::PlayerMicHolder_Player1);

// Ranges worked out as the chart loader does.
SongData::Song* MakeSong(std::initializer_list<SongData::Page> pages);

// Installs its own DataStore with one match of the given mode and difficulty, and takes it down again.
class SongSetUp
{
public:
    explicit SongSetUp(GameInitData::GameMode mode = GameInitData::kSingle,
                       GameInitData::DifficultyLevel difficulty = GameInitData::kMedium, unsigned int players = 1);
    ~SongSetUp();
    SongSetUp(const SongSetUp&) = delete;
    SongSetUp& operator=(const SongSetUp&) = delete;

    // A player in slot `number` listening to nothing, with the chart already loaded.
    Player* AddPlayer(unsigned int number, SongData::Song* song, bool halfScore = false);

    DataStore m_store;

private:
    DataStore* m_saved;
    scorer::SaveManagerScope m_saveManager;
};

} // namespace testcharts
