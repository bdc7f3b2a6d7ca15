#pragma once

class Player;

// What page progress asks of the song it runs in: ending the song after the last page, and the
// academy's good and bad feedback tracks of the video.
class SongProgressEvents
{
public:
    virtual ~SongProgressEvents() = default;
    virtual void FinishGame() = 0;
    virtual void PlayGood() {}
    virtual void PlayBad() {}
};

// Moves each player through the chart once a frame: the note cursor, the judgement of passed
// notes (and academy phrases), page turns and the end of the song; and who holds the microphone:
// hand-over times of one-microphone duets and lessons, family mode's current and next singer, and
// the scripted steps of the academy's first topic. Works on the shared game state (g_pDataStore).
class PageProgress
{
public:
    explicit PageProgress(SongProgressEvents& song);

    // Once a frame per player at song clock `timer` (the video time).
    void DetermineCurrentPosition(Player* player, float timer);
    void GoToNextPage(Player* player);
    void UpdateMicHandoverInfo();
    void FamilyModeCalculateCurrentAndNextSingerName();
    void UpdateAcademyLogic();

    bool m_academyHasGivenBonusScore = false;
    bool m_playerOneIsOnBonusPage = false;
    bool m_playerTwoIsOnBonusPage = false;
    bool m_awaitingFamilyModePlayerHandover = false;

private:
    SongProgressEvents& m_song;
};
