#pragma once

#include <string>

#include "main/game/logic/SungNoteHold.h"

class PitchDetection;
class PitchHistory;
class PlayerStats;
class ScoreKeeper;

namespace Audio
{
class NewMic;
}

namespace SongData
{
struct Note;
class Song;
} // namespace SongData

// One singer of the running song: chart, pitch detector, score keeper and statistics, and the
// singer's place in the chart. Created by ManagePlayersMechanic, updated once a frame by the song logic.
class Player
{
public:
    // Who holds the microphone on a page.
    enum PlayerMicHolder
    {
        PlayerMicHolder_NOP = 0,
        PlayerMicHolder_Player1 = 1,
        PlayerMicHolder_Player2 = 2,
        PlayerMicHolder_Together = 3,
        PlayerMicHolder_MAX = 4,
    };

    // The singer's working difficulty: the chosen level, or kAcademy in a lesson.
    enum Difficulty
    {
        kEasy = 0,
        kMedium = 1,
        kHard = 2,
        kAcademy = 3,
        kDifficultyCount = 4,
    };

    enum Catchup
    {
        kCatchupOff = 0,
        kCatchupMild = 1,
        kCatchupStrong = 2,
        kCatchupCount = 3,
    };

    static constexpr unsigned int kDefaultScoreTotal = 1250000;
    static constexpr unsigned int kMaxSpecialPages = 10;

    // The detector listens to the factory's microphone of the same number.
    explicit Player(unsigned int number);
    // Tools and tests feed the detector from a microphone of their own.
    Player(unsigned int number, Audio::NewMic* mic);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the chart; halfScore shares the total between the two singers of a duet.
    bool LoadSongData(const std::string& filename, bool halfScore);
    // Takes a chart that is already loaded (owned from now on) and prepares scoring as loading does.
    void SetSongData(SongData::Song* song, bool halfScore);
    void FindSpecialPages();
    void CalculateScorePerNote(unsigned int total);

    // Measures this frame's pitch against the melody note under the video clock.
    void Update();
    void Update(unsigned int midiNote);
    void UpdateCurrentlySungNote();

    const SongData::Note* GetCurrentNoteData(float t) const;
    const SongData::Note* GetCurrentHarmonyData(float t) const;

    void SetCurrentMicrophone(PlayerMicHolder holder);
    PlayerMicHolder GetCurrentMicrophone() const { return m_microphoneHolder; }
    bool GetMicHandoverEvent() const { return m_micHandoverEvent; }

    unsigned int GetPlayerNumber() const { return m_playerNumber; }
    SongData::Song* GetSongData() const { return m_songData; }
    PitchDetection* GetPitchDetector() const { return m_pitchDetector; }
    PitchHistory* GetPitchHistory() const { return m_pitchHistory; }
    ScoreKeeper* GetScoreKeeper() const { return m_scoreKeeper; }
    PlayerStats* GetStatistics() const { return m_stats; }
    unsigned int GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(unsigned int page) { m_currentPage = page; }
    unsigned int GetCurrentNote() const { return m_currentNote; }
    void SetCurrentNote(unsigned int note);
    float GetLenience() const { return m_lenience; }
    void SetLenience(float lenience) { m_lenience = lenience; }
    bool GetFirstFrame() const { return m_firstFrameOfNote; }
    void SetFirstFrame(bool first) { m_firstFrameOfNote = first; }
    int GetNotePerfect() const { return m_notePerfect; }
    void SetNotePerfect(int frames) { m_notePerfect = frames; }
    void SetHitPageMultiplier(bool hit) { m_hit_page_multiplier = hit; }
    void SetMissedPageMultiplier(bool missed) { m_missed_page_multiplier = missed; }
    float GetCurrentlySungNote() const { return m_sungNote.GetCurrentlySungNote(); }
    int& HitHistory() { return m_hitHistory; }
    Difficulty GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(Difficulty difficulty) { m_difficulty = difficulty; }
    Catchup GetCatchup() const { return m_catchup; }
    void SetCatchup(Catchup catchup) { m_catchup = catchup; }

    unsigned int m_scoreTotal; // normalised maximum to share out over the chart

private:
    PlayerStats* m_stats;
    unsigned int m_playerNumber;
    SongData::Song* m_songData;
    PitchDetection* m_pitchDetector;
    PitchHistory* m_pitchHistory;
    int m_hitHistory; // tolerance streak, 0..15
    ScoreKeeper* m_scoreKeeper;
    unsigned int m_currentPage;
    unsigned int m_currentNote;
    float m_lenience; // semitones
    bool m_hit_page_multiplier;
    bool m_missed_page_multiplier;
    SungNoteHold m_sungNote; // smoothed sung pitch and the hold of the last good one
    PlayerMicHolder m_microphoneHolder;
    bool m_micHandoverEvent;
    bool m_firstFrameOfNote;
    int m_notePerfect; // frames left of the perfect-start display
    Difficulty m_difficulty;
    Catchup m_catchup;
};

// The microphone delay the player has set, in seconds.
float MicrophoneDelaySeconds();
